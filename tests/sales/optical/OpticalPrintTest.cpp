/*
 * Checks what the optical sales module prints: the 80 and 40 column order texts, the separation,
 * requisition and immediate delivery sheets, and the order report as PDF. pedido(), tela() and
 * folhas() build fixed data, and a test changes only the fields it is about. The text layouts pass
 * through visivel() and conferir() to be compared with golden files, with direct checks on a few
 * lines besides. The PDF has no golden file: it is written to a temporary folder, turned back into
 * text by an external tool and searched for expected phrases.
 */
#include "sales/optical/FolhasDaLoja.h"
#include "tests/support/DinheiroDeTeste.h"
#include "tests/support/GoldenFolder.h"
#include "sales/optical/ImpressaoOtica.h"
#include "sales/optical/RelatorioOtico.h"

#include "core/report/Renderer.h"
#include "core/report/Report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace vx;
using namespace vx::sales::otica;
using vx::test::DinheiroInvariante;

namespace {

// Handed to the layouts in place of the clock, so that the dates in the golden files stay the same
// from run to run.
const QDateTime Agora(QDate(2024, 5, 10), QTime(9, 30, 15));

// The control codes written visibly, so that a golden file shows where
// each one goes.
QString visivel(const QStringList &linhas)
{
    // The lines come without line ends, so these are added here, one after the last line too. A
    // layout that ends in an empty string therefore leaves a blank line at the end of the golden
    // text.
    QString t = linhas.join(u"\n"_s) + u"\n"_s;
    for (const auto &[codigo, nome] : {std::pair{12, "<FF>"}, std::pair{14, "<SO>"}, std::pair{15, "<SI>"},
                                       std::pair{18, "<DC2>"}, std::pair{27, "<ESC>"}})
        t.replace(QChar(codigo), QString::fromLatin1(nome));
    return t;
}

// Compares with data/<caso>/esperado.txt.
void conferir(const QString &caso, const QString &texto)
{
    // VX_OPTICAL_DATA has to be a string literal, because QStringLiteral takes nothing else.
    vx::test::compareWithGolden(QStringLiteral(VX_OPTICAL_DATA) + u"/"_s + caso + u"/esperado.txt"_s, texto.toUtf8());
}

PedidoParaImprimir pedido()
{
    // The amounts agree with each other and must be changed together: 1,5 x 100 + 1 x 100 = 250 of
    // products, 10 % of that is the discount of 25, and 250 - 25 = 225 is totven. The surcharge of
    // 10 and the entrada of 30 are not inside totven.
    PedidoParaImprimir p;
    p.nrven = 42;
    p.cdemp = 1;
    p.tpent = u"E"_s;
    p.cdcli = 50;
    p.decli = u"MARIA DA SILVA"_s;
    p.deven = u"ANA VENDEDORA DO TURNO DA MANHA"_s;
    p.detpg = u"CARTAO"_s;
    p.defpg = u"30/60 DIAS"_s;
    p.pdesc = DinheiroInvariante("10");
    p.totpro = DinheiroInvariante("250");
    p.vdesc = DinheiroInvariante("25");
    p.acresc = DinheiroInvariante("10");
    p.entrada = DinheiroInvariante("30");
    p.totven = DinheiroInvariante("225");
    p.deemp = u"OTICA CENTRAL"_s;
    p.fonemp = u"1133334444"_s;
    p.saltarPagPed = u"S"_s;
    p.endent = u"RUA DAS FLORES"_s;
    p.numcli = u"10"_s;
    p.baient = u"JARDIM"_s;
    p.cident = u"SAO PAULO"_s;
    p.estent = u"SP"_s;
    p.fonecli = u"1122223333"_s;
    p.celcli = u"11999990000"_s;
    p.cnpj = u"12345678901"_s;
    p.obsDoPedido = u"ENTREGAR A TARDE"_s;
    PedidoParaImprimir::Item a;
    a.cdemp = 1;
    a.cditem = 101;
    a.quantidade = DinheiroInvariante("1.5");
    a.pesobr = DinheiroInvariante("0.2");
    a.preco = DinheiroInvariante("100");
    a.precven = DinheiroInvariante("100");
    a.unidade = u"UN"_s;
    a.descricao = u"LENTE MULTIFOCAL ANTIRREFLEXO COM FILTRO AZUL E TRATAMENTO HIDROFOBICO X"_s;
    a.marca = u"ZEISS"_s;
    a.obs = u"  OD +1,25"_s;
    // The second row starts as a copy and keeps the company, unit, brand, weight and both prices
    // of the first; a field added above shows up in both rows.
    PedidoParaImprimir::Item b = a;
    b.cditem = 106;
    b.quantidade = DinheiroInvariante("1");
    b.descricao = u"ARMACAO METAL"_s;
    b.obs.clear();
    p.itens = {a, b};
    return p;
}

TelaDaImpressao tela(bool orcamento)
{
    TelaDaImpressao t;
    t.orcamento = orcamento;
    t.prazo = u"003 - 30/60 DIAS"_s;
    t.observacao = u"ENTREGAR A TARDE"_s;
    t.tipoDePagamento = u"CARTAO"_s;
    t.foneDoVendedor = u"2020"_s;
    t.mensagemFinal = MensagemFinal(QString());
    t.entregarAte = QDate(2024, 5, 13);
    // The order's 225 plus the surcharge of 10; the entrada is not taken off here.
    t.totalGeral = DinheiroInvariante("235");
    return t;
}

TEST(ImpressaoOticaTest, OitentaColunasDoPedido)
{
    PedidoParaImprimir p = pedido();
    // The two titles add up to the 225 of totven. pedido() itself leaves the list empty.
    p.titulos = {{u"1"_s, QDate(2024, 6, 10), QDate(2024, 5, 10), DinheiroInvariante("112.5")},
                 {u"2"_s, QDate(2024, 7, 10), QDate(2024, 5, 10), DinheiroInvariante("112.5")}};
    conferir(u"pedido_80"_s, visivel(Linhas80(p, tela(false), Agora)));
}

TEST(ImpressaoOticaTest, OitentaColunasDoOrcamentoSemTitulos)
{
    PedidoParaImprimir p = pedido();
    p.saltarPagPed = u"N"_s;
    p.pdesc = Currency();
    const QStringList l = Linhas80(p, tela(true), Agora);
    // Position counts as well as text: the heading is the fourth line, led by control code 14,
    // with the order number padded to six digits.
    EXPECT_EQ(l.at(3), QString(QChar(14)) + u"O R C A M E N T O: 000042"_s);
    EXPECT_TRUE(l.join(u"\n"_s).contains(u"***** 0,00 *****"_s));
    EXPECT_EQ(l.last(), QString()) << "no form feed without SaltarPagPed";
    EXPECT_TRUE(l.contains(u"Obrigado e volte sempre!"_s));
    conferir(u"orcamento_80"_s, visivel(l));
}

// The discount between the asterisks: list price against the charged price
// less the order's discount, over rows whose prices differ.
TEST(ImpressaoOticaTest, PercentualDeDescontoEntreOsAsteriscos)
{
    struct Caso
    {
        const char *nome;
        const char *pdesc, *precoB, *listaB;
        const char *impresso;
    } casos[] = {
        // list 150 + 120 = 270; charged (150 + 80) x 0.9 = 207.
        {"list above charged, with the order's discount", "10", "80", "120", "23,33"},
        // list 150 + 80 = 230; charged 230.
        {"charged at the list price", "0", "80", "80", "0,00"},
        // list 150 + 80 = 230; charged 150 + 120 = 270: nothing negative.
        {"charged above the list prints zero", "0", "120", "80", "0,00"},
    };
    for (const Caso &c : casos) {
        // The first row stays at 150 on both sides; the second has quantity 1, so its two prices
        // go straight into the sums. The first case then gives (270 - 207) / 270 = 23,33 %.
        PedidoParaImprimir p = pedido();
        p.pdesc = DinheiroInvariante(c.pdesc);
        p.itens[1].preco = DinheiroInvariante(c.precoB);
        p.itens[1].precven = DinheiroInvariante(c.listaB);
        const QStringList l = Linhas80(p, tela(false), Agora);
        // contains() on a QStringList compares whole lines, so the 95 spaces fix the column and
        // nothing may follow the last asterisk.
        const QString esperado = QString(95, u' ') + u".:: Obrigado e Volte Sempre ::.   ***** "_s
                                 + QString::fromLatin1(c.impresso) + u" *****"_s;
        EXPECT_TRUE(l.contains(esperado)) << c.nome << "\n" << l.join(u"\n"_s).toStdString();
        // The second row prints its own price and total.
        const QString preco = QString::fromLatin1(c.precoB) + u",00"_s;
        // Price and total are right-aligned in 10 and 13 characters; with quantity 1 both show the
        // same figure.
        const QString linhaB = u"01 0000106       1   UN  ARMACAO METAL                                                 "
                               "   0,2 ZEISS           "_s
                               + preco.rightJustified(10) + u"   "_s + preco.rightJustified(13);
        EXPECT_TRUE(l.contains(linhaB)) << c.nome << "\n" << l.join(u"\n"_s).toStdString();
    }
    // Without a list price in either row the percentage would divide by zero, so zero has to come
    // back instead.
    PedidoParaImprimir semLista = pedido();
    for (PedidoParaImprimir::Item &i : semLista.itens)
        i.precven = Currency();
    EXPECT_EQ(PercentualDeDesconto(semLista), Currency()) << "no list value: zero";
}

TEST(ImpressaoOticaTest, QuarentaColunas)
{
    conferir(u"pedido_40"_s, visivel(Linhas40(pedido(), tela(false), Agora)));
}

DadosDasFolhas folhas()
{
    // The first row belongs to the selling store (cdemp equals empresa) and goes on the separation
    // sheet; the second comes from store 3 and goes on a requisition headed by its apelido.
    DadosDasFolhas d;
    d.nrven = 42;
    d.empresa = 1;
    d.entrega = u"ENTREGAR"_s;
    d.vendedor = u"ANA"_s;
    d.titulo = u"MARIA DA SILVA"_s;
    d.cdcli = 50;
    d.endent = u"RUA DAS FLORES 10"_s;
    d.baient = u"JARDIM"_s;
    d.cident = u"SAO PAULO"_s;
    d.estent = u"SP"_s;
    d.fonecli = u"1122223333"_s;
    d.celcli = u"11999990000"_s;
    d.data = Agora;
    d.terminal = u"CAIXA1"_s;
    DadosDasFolhas::Linha l;
    l.cdemp = 1;
    l.cditem = 101;
    l.descricao = QString(70, u'L');
    l.marca = u"ZEISS"_s;
    l.unidade = u"UN"_s;
    l.endest = u"PRAT-01"_s;
    l.entimed = u"N"_s;
    l.quantidade = l.quantidadeDoItem = DinheiroInvariante("1.5");
    l.obs = u"ZEISS ZX-123 "_s;
    DadosDasFolhas::Linha r = l;
    r.cdemp = 3;
    r.cditem = 102;
    r.descricao = u"LENTE MONOFOCAL"_s;
    r.obs.clear();
    r.quantidade = r.quantidadeDoItem = DinheiroInvariante("2");
    r.apelido = u"LOJA3"_s;
    r.endemp = u"RUA B"_s;
    r.baiemp = u"BAIRRO B"_s;
    r.fonemp = u"1155556666"_s;
    d.linhas = {l, r};
    return d;
}

TEST(FolhasDaLojaTest, SeparacaoERequisicao)
{
    // The sheets use CR LF line ends, so the text is split on them; otherwise a CR would stay at
    // the end of each line in the golden file.
    conferir(u"separacao"_s, visivel(TextoDaSeparacao(folhas(), true).split(u"\r\n"_s)));
    // Without separation sheets only the requisition prints.
    const QString so = TextoDaSeparacao(folhas(), false);
    EXPECT_FALSE(so.contains(u"SEPARACAO / VENDAS"_s));
    EXPECT_TRUE(so.contains(u"REQUISICAO P/LOJA: LOJA3"_s));
    // Everything of the selling store taken at once: nothing at all.
    DadosDasFolhas d = folhas();
    // Only the selling store's row is marked; store 3's row still says "N", copied from the first
    // in folhas(). The text is empty all the same, so the requisition goes too.
    d.linhas[0].entimed = u"S"_s;
    EXPECT_TRUE(TextoDaSeparacao(d, true).isEmpty());
    conferir(u"imediata"_s, visivel(TextoDaEntregaImediata(d).split(u"\r\n"_s)));
}

// The two letter-size layouts as PDF, read back by pdftotext.
TEST(RelatorioOticoTest, LayoutsEmPdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    CabecalhoDoRelatorio cab;
    cab.titulo = u"Pedido Nº "_s;
    cab.emissao = cab.impressao = Agora;
    ReceitaOtica receita;
    receita.doutor = u"DR. OLHO"_s;
    receita.valores[0][0] = DinheiroInvariante("1.25");
    receita.valores[3][1] = DinheiroInvariante("-0.5");
    // One order goes through both layouts; passing a receita or std::nullopt selects which.
    for (const bool comReceita : {false, true}) {
        const auto r = RelatorioDoPedidoOtico(pedido(), cab,
                                              comReceita ? std::optional<ReceitaOtica>(receita) : std::nullopt);
        const QString pdf = dir.filePath(comReceita ? u"com.pdf"_s : u"sem.pdf"_s);
        report::writePdf(r->build(), pdf);
        QProcess p;
        // The last "-" sends the text to standard output. If the tool cannot start,
        // waitForFinished returns false and the test stops.
        p.start(pdftotext, {u"-layout"_s, pdf, u"-"_s});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(texto.contains(u"Pedido Nº 000042"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"MARIA DA SILVA"_s));
        EXPECT_EQ(texto.contains(u"Dados da Receita"_s), comReceita) << texto.toStdString();
        EXPECT_EQ(texto.contains(u"DR. OLHO"_s), comReceita);
        // 225 + 10 − 30.
        EXPECT_TRUE(texto.contains(u"205,00"_s)) << texto.toStdString();
        // The layouts spell this label differently, so its capitals tell which one was printed.
        EXPECT_TRUE(texto.contains(comReceita ? u"REST. A PAGAR:"_s : u"Rest. A Pagar:"_s));
        if (comReceita)
            EXPECT_TRUE(texto.contains(u"1,25"_s) && texto.contains(u"-0,50"_s));
        else
            EXPECT_TRUE(texto.contains(u"123.456.789-01"_s));
    }
}

} // namespace
