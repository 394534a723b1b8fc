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

const QDateTime Agora(QDate(2024, 5, 10), QTime(9, 30, 15));

// The control codes written visibly, so that a golden file shows where
// each one goes.
QString visivel(const QStringList &linhas)
{
    QString t = linhas.join(u"\n"_s) + u"\n"_s;
    for (const auto &[codigo, nome] : {std::pair{12, "<FF>"}, std::pair{14, "<SO>"}, std::pair{15, "<SI>"},
                                       std::pair{18, "<DC2>"}, std::pair{27, "<ESC>"}})
        t.replace(QChar(codigo), QString::fromLatin1(nome));
    return t;
}

// Compares with data/<caso>/esperado.txt.
void conferir(const QString &caso, const QString &texto)
{
    vx::test::compareWithGolden(QStringLiteral(VX_OPTICAL_DATA) + u"/"_s + caso + u"/esperado.txt"_s, texto.toUtf8());
}

PedidoParaImprimir pedido()
{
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
    t.totalGeral = DinheiroInvariante("235");
    return t;
}

TEST(ImpressaoOticaTest, OitentaColunasDoPedido)
{
    PedidoParaImprimir p = pedido();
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
        PedidoParaImprimir p = pedido();
        p.pdesc = DinheiroInvariante(c.pdesc);
        p.itens[1].preco = DinheiroInvariante(c.precoB);
        p.itens[1].precven = DinheiroInvariante(c.listaB);
        const QStringList l = Linhas80(p, tela(false), Agora);
        const QString esperado = QString(95, u' ') + u".:: Obrigado e Volte Sempre ::.   ***** "_s
                                 + QString::fromLatin1(c.impresso) + u" *****"_s;
        EXPECT_TRUE(l.contains(esperado)) << c.nome << "\n" << l.join(u"\n"_s).toStdString();
        // The second row prints its own price and total.
        const QString preco = QString::fromLatin1(c.precoB) + u",00"_s;
        const QString linhaB = u"01 0000106       1   UN  ARMACAO METAL                                                 "
                               "   0,2 ZEISS           "_s
                               + preco.rightJustified(10) + u"   "_s + preco.rightJustified(13);
        EXPECT_TRUE(l.contains(linhaB)) << c.nome << "\n" << l.join(u"\n"_s).toStdString();
    }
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
    conferir(u"separacao"_s, visivel(TextoDaSeparacao(folhas(), true).split(u"\r\n"_s)));
    // Without separation sheets only the requisition prints.
    const QString so = TextoDaSeparacao(folhas(), false);
    EXPECT_FALSE(so.contains(u"SEPARACAO / VENDAS"_s));
    EXPECT_TRUE(so.contains(u"REQUISICAO P/LOJA: LOJA3"_s));
    // Everything of the selling store taken at once: nothing at all.
    DadosDasFolhas d = folhas();
    d.linhas[0].entimed = u"S"_s;
    EXPECT_TRUE(TextoDaSeparacao(d, true).isEmpty());
    conferir(u"imediata"_s, visivel(TextoDaEntregaImediata(d).split(u"\r\n"_s)));
}

PedidoDoRelatorio folha(int itensAMais = 0)
{
    PedidoDoRelatorio p;
    p.nrven = 42;
    p.cdemp = 1;
    p.cdcli = 50;
    p.emissao = QDateTime(QDate(2024, 5, 2), QTime(14, 5));
    p.deemp = u"OTICA CENTRAL"_s;
    p.endemp = u"RUA A 100"_s;
    p.baiemp = u"CENTRO"_s;
    p.cidemp = u"CAMPINAS"_s;
    p.estemp = u"SP"_s;
    p.fonemp = u"1933334444"_s;
    p.decli = u"MARIA DA SILVA"_s;
    p.endcli = u"RUA DAS FLORES"_s;
    p.numcli = u"10"_s;
    p.baicli = u"JARDIM"_s;
    p.cidcli = u"SAO PAULO"_s;
    p.estcli = u"MG"_s;
    p.prefcli = u"PERTO DA PRACA"_s;
    p.fonecli = u"1122223333"_s;
    p.inscRg = u"12.345.678-9"_s;
    p.cnpj = u"12345678901"_s;
    p.deven = u"ANA VENDEDORA"_s;
    p.defpg = u"30/60 DIAS"_s;
    p.detpg = u"CARTAO"_s;
    p.obsven = u"ENTREGAR A TARDE"_s;
    p.pdesc = DinheiroInvariante("10");
    p.totpro = DinheiroInvariante("120");
    p.vdesc = DinheiroInvariante("20");
    p.totven = DinheiroInvariante("100");
    p.acresc = DinheiroInvariante("10");
    p.entrada = DinheiroInvariante("30");
    PedidoDoRelatorio::Item a;
    a.cdemp = 1;
    a.cditem = 101;
    a.descricao = u"LENTE MULTIFOCAL"_s;
    a.unidade = u"UN"_s;
    a.marca = u"ZEISS"_s;
    a.obs = u"OD +1,25"_s;
    a.quantidade = DinheiroInvariante("1.5");
    a.preco = DinheiroInvariante("100");
    a.perdes = DinheiroInvariante("5");
    PedidoDoRelatorio::Item b;
    b.cdemp = 3;
    b.cditem = 106;
    b.descricao = u"ARMACAO METAL"_s;
    b.unidade = u"PC"_s;
    b.marca = u"HOYA"_s;
    b.quantidade = DinheiroInvariante("1");
    b.preco = DinheiroInvariante("25");
    PedidoDoRelatorio::Item zero = b;
    zero.cditem = 107;
    zero.descricao = u"ESTOJO"_s;
    zero.quantidade = Currency();
    p.itens = {a, b, zero};
    for (int k = 0; k < itensAMais; ++k) {
        PedidoDoRelatorio::Item x = b;
        x.cditem = 500 + k;
        p.itens << x;
    }
    return p;
}

ReceitaOtica receita()
{
    ReceitaOtica r;
    r.doutor = u"DR. OLHO"_s;
    r.obs = u"USO CONTINUO"_s;
    r.valores[0] = {DinheiroInvariante("1.25"), DinheiroInvariante("-0.5"), DinheiroInvariante("90"),
                    DinheiroInvariante("31"), DinheiroInvariante("2")};
    r.valores[1][0] = DinheiroInvariante("1.75");
    r.valores[2][0] = DinheiroInvariante("2.5");
    r.valores[3][1] = DinheiroInvariante("-0.75");
    return r;
}

// The page of the PDF as pdftotext lays it out.
QStringList paginaEmTexto(const report::Document &doc, int pagina)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"folha.pdf"_s);
    report::writePdf(doc, pdf);
    QProcess p;
    p.start(QStandardPaths::findExecutable(u"pdftotext"_s),
            {u"-layout"_s, u"-f"_s, QString::number(pagina), u"-l"_s, QString::number(pagina), pdf, u"-"_s});
    EXPECT_TRUE(p.waitForFinished(60000));
    QStringList linhas;
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    return linhas;
}

// Each expected line is found, in order, as a line holding its words in
// that order; the first one missing is reported with the page.
::testing::AssertionResult LinhasEmOrdem(const QStringList &pagina, const std::vector<QStringList> &esperadas)
{
    qsizetype de = 0;
    for (const QStringList &palavras : esperadas) {
        bool achou = false;
        for (qsizetype l = de; l < pagina.size() && !achou; ++l) {
            qsizetype pos = 0;
            bool todas = true;
            for (const QString &w : palavras) {
                pos = pagina.at(l).indexOf(w, pos);
                if (pos < 0) {
                    todas = false;
                    break;
                }
                pos += w.size();
            }
            if (todas) {
                achou = true;
                de = l + 1;
            }
        }
        if (!achou)
            return ::testing::AssertionFailure() << "no line [" << palavras.join(u" | ").toStdString()
                                                 << "] after line " << de << " of:\n"
                                                 << pagina.join(u'\n').toStdString();
    }
    return ::testing::AssertionSuccess();
}

class RelatorioOticoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        cab.titulo = u"Espelho Pedido Nº "_s;
        cab.impressao = QDateTime(QDate(2024, 5, 10), QTime(9, 30, 15));
        cab.separador = u"JOSE SEPARADOR"_s;
        cab.conferente = u"PAULO CONFERENTE"_s;
    }
    CabecalhoDoRelatorio cab;
};

// The prescription layout read back whole: header, customer, both lens
// tables, item columns (each line's own discount), the note line, and the
// summary with what is left to pay (100 + 10 − 30).
TEST_F(RelatorioOticoTest, ComReceitaLidoInteiro)
{
    const QStringList p = paginaEmTexto(RelatorioDoPedidoOtico(folha(), cab, receita())->build(), 1);
    EXPECT_TRUE(LinhasEmOrdem(
        p, {
               {u"OTICA CENTRAL"_s, u"Espelho Pedido Nº 000042"_s},
               {u"Página: 1"_s},
               {u"Emissão: 10/05/2024 09:30:15"_s},
               {u"Cliente"_s, u"000050 - MARIA DA SILVA"_s},
               {u"Endereço"_s, u"RUA DAS FLORES"_s, u"N*:"_s, u"10"_s},
               {u"Bairro"_s, u"JARDIM"_s, u"UF:"_s, u"MG"_s, u"Fone:"_s, u"1122223333"_s},
               {u"Cidade:"_s, u"SAO PAULO"_s, u"RG/IE:"_s, u"12.345.678-9"_s, u"CNPJ/CPF:"_s, u"12345678901"_s},
               {u"PERTO DA PRACA"_s, u"Saída: ____/____/______"_s},
               {u"Emissão:"_s, u"02/05/2024"_s, u"Vendedor:"_s, u"ANA VENDEDORA"_s},
               {u".:: Dados da Receita ::."_s},
               // pdftotext reads the spaced captions "D N P", "A C O", "O D" and "O E" closed up.
               {u"LONGE"_s, u"ESFÉRICO"_s, u"CILINDRICO"_s, u"EIXO"_s, u"DNP"_s, u"ACO"_s},
               {u"OD"_s, u"1,25"_s, u"-0,50"_s, u"90,00"_s, u"31,00"_s, u"2,00"_s},
               {u"OE"_s, u"1,75"_s, u"0,00"_s},
               {u"PERTO"_s, u"ESFÉRICO"_s, u"ACO"_s},
               {u"OD"_s, u"2,50"_s},
               {u"OE"_s, u"0,00"_s, u"-0,75"_s},
               {u"Dr."_s, u"DR. OLHO"_s},
               {u"OBS:"_s, u"USO CONTINUO"_s},
               {u"ITEM"_s, u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"FABRICANTE"_s, u"QTDE"_s, u"VALOR"_s, u"% Desc"_s,
                u"TOTAL"_s, u"EMP"_s},
               {u"1"_s, u"000101"_s, u"LENTE MULTIFOCAL"_s, u"UN"_s, u"ZEISS"_s, u"1,50"_s, u"100,00"_s, u"5,00"_s,
                u"150,00"_s, u"01"_s},
               {u"OD +1,25"_s},
               {u"2"_s, u"000106"_s, u"ARMACAO METAL"_s, u"PC"_s, u"HOYA"_s, u"1,00"_s, u"25,00"_s, u"0,00"_s,
                u"25,00"_s, u"03"_s},
               {u"OBS:"_s, u"ENTREGAR A TARDE"_s, u"TOTAL:"_s, u"120,00"_s},
               {u"DESCONTOS:"_s, u"20,00"_s},
               {u"FORMA DE PAGTO:"_s, u"30/60 DIAS"_s, u"ACRESCIMO"_s, u"10,00"_s},
               {u"PAGAMENTO EM:"_s, u"CARTAO"_s, u"TOTAL A PAGAR:"_s, u"110,00"_s},
               {u"ENTRADA:"_s, u"30,00"_s},
               {u"REST. A PAGAR:"_s, u"80,00"_s},
               {u"JOSE SEPARADOR"_s, u"PAULO CONFERENTE"_s},
               {u"Ass. do Cliente"_s, u"Ass. do Vendedor"_s},
           }));
    EXPECT_FALSE(p.join(u'\n').contains(u"000107"_s)) << "a line of no quantity was printed";
    EXPECT_FALSE(p.join(u'\n').contains(u"Pagamento:"_s));
}

// A quote's sheet: the signature lines and their captions emptied.
TEST_F(RelatorioOticoTest, OrcamentoSemAssinaturas)
{
    cab.titulo = u"Orçamento Nº "_s;
    cab.separador = cab.conferente = cab.assCliente = cab.assVendedor = QString();
    const QString p = paginaEmTexto(RelatorioDoPedidoOtico(folha(), cab, receita())->build(), 1).join(u'\n');
    EXPECT_TRUE(p.contains(u"Orçamento Nº 000042"_s)) << p.toStdString();
    for (const QString &fora : {u"Ass. do"_s, u"____________"_s, u"JOSE SEPARADOR"_s})
        EXPECT_FALSE(p.contains(fora)) << fora.toStdString();
    cab.separador = cab.conferente = CabecalhoDoRelatorio::Linha;
    EXPECT_TRUE(paginaEmTexto(RelatorioDoPedidoOtico(folha(), cab, receita())->build(), 1)
                    .join(u'\n')
                    .contains(u"_________________________"_s))
        << "the separator's line by default";
}

// The layout without prescription read back whole: the company's address in
// the title, its own column order and captions, the formatted CPF.
TEST_F(RelatorioOticoTest, SemReceitaLidoInteiro)
{
    const QStringList p = paginaEmTexto(RelatorioDoPedidoOtico(folha(), cab, std::nullopt)->build(), 1);
    EXPECT_TRUE(LinhasEmOrdem(
        p, {
               {u"OTICA CENTRAL"_s, u"Pedido Nº 000042"_s},
               {u"RUA A 100"_s, u"Página: 1"_s},
               {u"CENTRO"_s, u"Emissão:"_s, u"02/05/2024"_s},
               {u"CAMPINAS - SP"_s, u"Vendedor:"_s, u"ANA VENDEDORA"_s},
               {u"Fone:"_s, u"1933334444"_s, u"Pagamento:"_s, u"30/60 DIAS"_s},
               {u"Em:"_s, u"CARTAO"_s},
               {u"Cliente"_s, u"000050 - MARIA DA SILVA"_s},
               {u"Endereço"_s, u"RUA DAS FLORES"_s, u"N*:"_s, u"10"_s},
               {u"Bairro"_s, u"JARDIM"_s, u"UF:"_s, u"MG"_s, u"Fone:"_s, u"1122223333"_s},
               {u"Cidade:"_s, u"SAO PAULO"_s, u"RG/IE:"_s, u"12.345.678-9"_s, u"CNPJ/CPF:"_s, u"123.456.789-01"_s},
               {u"PERTO DA PRACA"_s, u"Saída: ____/____/______"_s},
               {u"ITEM"_s, u"QTDE"_s, u"UND"_s, u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"FABRICANTE"_s, u"PREÇO"_s, u"Desc%"_s,
                u"TOTAL"_s},
               {u"1"_s, u"1,50"_s, u"UN"_s, u"000101"_s, u"LENTE MULTIFOCAL"_s, u"ZEISS"_s, u"100,00"_s, u"5,00"_s,
                u"150,00"_s},
               {u"2"_s, u"1,00"_s, u"PC"_s, u"000106"_s, u"ARMACAO METAL"_s, u"HOYA"_s, u"25,00"_s, u"0,00"_s,
                u"25,00"_s},
               {u"OBS:"_s, u"ENTREGAR A TARDE"_s, u"TOTAL:"_s, u"120,00"_s},
               {u"DESCONTOS:"_s, u"20,00"_s},
               {u"ACRESCIMENTO:"_s, u"10,00"_s},
               {u"Total do Pedido:"_s, u"110,00"_s},
               {u"Entrada:"_s, u"30,00"_s},
               {u"Rest. A Pagar:"_s, u"80,00"_s},
               {u"Assinatura do Cliente"_s, u"Assinatura do Vendedor"_s, u"Sistema Vendrix"_s},
           }));
    const QString t = p.join(u'\n');
    for (const QString &fora : {u"Dados da Receita"_s, u"EMP"_s, u"Ass. do"_s, u"OD +1,25"_s, u"000107"_s,
                                u"Espelho"_s})
        EXPECT_FALSE(t.contains(fora)) << fora.toStdString();
}

// On the second page the prescription layout repeats its whole header; the
// other repeats its column titles only, its title staying on the first.
TEST_F(RelatorioOticoTest, OQueCadaPaginaRepete)
{
    const QString com = paginaEmTexto(RelatorioDoPedidoOtico(folha(60), cab, receita())->build(), 2).join(u'\n');
    for (const QString &w : {u"Espelho Pedido Nº 000042"_s, u"Página: 2"_s, u"MARIA DA SILVA"_s, u"Dados da Receita"_s,
                             u"FABRICANTE"_s})
        EXPECT_TRUE(com.contains(w)) << w.toStdString() << "\n" << com.toStdString();
    const QString sem = paginaEmTexto(RelatorioDoPedidoOtico(folha(60), cab, std::nullopt)->build(), 2).join(u'\n');
    EXPECT_TRUE(sem.contains(u"PREÇO"_s) && sem.contains(u"Desc%"_s)) << sem.toStdString();
    for (const QString &w : {u"Pedido Nº"_s, u"RUA A 100"_s, u"MARIA DA SILVA"_s})
        EXPECT_FALSE(sem.contains(w)) << w.toStdString();
}

} // namespace
