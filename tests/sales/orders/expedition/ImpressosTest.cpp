/*
 * Checks the printed papers of the expedition: the loading list, the labels and the quick load
 * list as plain lines, the orders for delivery, the manifest and the return document as PDF. Plain
 * lines are compared whole with golden files, while a PDF goes through pdftotext and is searched
 * for phrases. The cases on ImpressosTest read their data from the database, mostly from the load
 * that carga() saves. The others build their input in memory and need no session.
 */
#include "core/db/Session.h"
#include "tests/support/GoldenFolder.h"
#include "core/report/Renderer.h"
#include "core/util/Error.h"
#include "sales/orders/expedition/BaixaDeEntregas.h"
#include "sales/orders/expedition/CargasDeEntrega.h"
#include "sales/orders/expedition/PortariaDeCargas.h"
#include "sales/reports/ImpressosDaExpedicao.h"
#include "sales/reports/RelatoriosDaExpedicao.h"
#include "tests/sales/orders/expedition/ExpedicaoFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::expedicao;
using namespace vx::sales::relatorios;

// An empty string stands for a program that did not start or did not end within 60 seconds.
// Neither the exit code nor the error output is looked at, so a machine without pdftotext shows up
// as missing phrases with an empty text printed beside them.
QString programOutput(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The printed lines as the golden files keep them: one per line, control
// characters written as "<15>".
QString legivel(const QStringList &linhas)
{
    QString r;
    for (const QString &l : linhas) {
        // The code is written in decimal, so character 20 becomes "<20>" and a line break inside a
        // line becomes "<10>" instead of splitting it in the golden file.
        for (QChar c : l)
            r += c.unicode() < 32 ? u"<%1>"_s.arg(int(c.unicode())) : QString(c);
        // The last line gets its line feed too, so a golden file of a non-empty print ends with
        // one, and an empty list gives an empty text.
        r += u'\n';
    }
    return r;
}

void compararComODourado(const QString &caso, const QStringList &linhas)
{
    const QString obtido = legivel(linhas);
    // The artifact is written before the comparison, so that the text obtained is there to be
    // looked at when the golden file differs. The case name serves twice: as the artifact's name
    // and as the folder that holds esperado.txt.
    writeArtifact(u"expedition"_s, caso + u".txt"_s, obtido.toUtf8());
    compareWithGolden(QStringLiteral(VX_EXPEDITION_DATA "/%1/esperado.txt").arg(caso), obtido.toUtf8());
}

class ImpressosTest : public ExpedicaoTest
{
protected:
    // A load of three orders: 800 with two lines at two locations, 801 with
    // a long description, 802 back from an earlier load with one line not
    // separated on this one; an immediate line never travels.
    int carga()
    {
        // The values of a line are product, quantity, price, store and the immediate flag. Where
        // the store is left out the line belongs to store 1.
        pedido(800, 1, "E", {{10, "2.5", "10"}, {20, "3", "5", 2}, {30, "1", "1", 1, "S"}});
        pedido(801, 1, "E", {{20, "1234.125", "1", 2}});
        pedido(802, 1, "E", {{10, "4", "10"}});
        // Sixty characters of description and a ten-digit code put long values into the printed
        // columns.
        db().command(u"UPDATE t_itsven SET deitem_iv = 'PORCELANATO ACETINADO RETIFICADO 60X60 CAIXA COM 2,16 M2 BEG', "
                     "cditem_iv = 1234567890 WHERE nrven_iv = 801"_s);
        db().command(u"UPDATE t_itsven SET marca_iv = 'CERAMICA PORTINARI D' WHERE nrven_iv = 801"_s);
        // Only order 800 gets a delivery address here. The manifest test looks for this street and
        // also for one that is not set in this method.
        db().command(u"INSERT INTO t_endent (nrven, cdemp, ende, complem, bair, cep, cida, uf, pref) VALUES "
                     "(800, 1, 'AV BATEL', 'SALA 3', 'BATEL', '80420-000', 'CURITIBA', 'PR', 'EM FRENTE AO SHOPPING')"_s);
        // The orders must already exist when the load is saved, since it names them only by number
        // and company.
        CargaParaGravar c;
        c.cabecalho = {1, u"ABC1D23"_s, money("37.5"), money("1289.13"), 5000, 1, 4, 2, u"OBS"_s, u"14:30"_s,
                       u"EXPEDICAO"_s, agora};
        c.pedidos = {{800, 1}, {801, 1}, {802, 1}};
        c.quemConfirma = u"CARLOS"_s;
        c.agora = agora;
        const int cdrom = GravarCarga(db(), c);
        // 802 came back before: its separation on this load covers one of its four.
        db().command(u"INSERT INTO t_romret (empret, nrven_v, empven, data, cdrom) VALUES (1, 802, 1, '2026-05-01', 1)"_s);
        // The row is found by the number of the load, so this has to come after GravarCarga. One
        // of the four units is separated, which leaves three that are not.
        db().command(u"UPDATE t_itsep SET qtdesep = 1 WHERE nrven = 802 AND nrrom = ?"_s, {cdrom});
        return cdrom;
    }
};

TEST_P(ImpressosTest, TheLoadingListInTwoSectionsByteForByte)
{
    compararComODourado(u"listagem_tres_pedidos"_s, LinhasDaListagemDeEmbarque(db(), carga(), 1));
}

TEST_P(ImpressosTest, AnEmptyLoadPrintsTheEmptyListAndNoLabels)
{
    db().command(u"INSERT INTO t_romfre (cdrom, cdemp, confer, motoris) VALUES (77, 1, 1, 4)"_s);
    // A load without orders still prints four lines: three empty ones and a last one with nothing
    // but control character 20. The labels, on the other hand, give no line at all.
    EXPECT_EQ(LinhasDaListagemDeEmbarque(db(), 77, 1), (QStringList{QString(), QString(), QString(), QString(QChar(20))}));
    EXPECT_TRUE(LinhasDasEtiquetas(db(), 77, 1).isEmpty());
}

TEST_P(ImpressosTest, TheLabelsCarryTheCustomersRegisteredAddress)
{
    const int cdrom = carga();
    // The departure gets a fixed moment, because a golden file can only match a text that is the
    // same on each run.
    db().command(u"UPDATE t_romfre SET dtsaida = '2026-05-05 07:15:00' WHERE cdrom = ?"_s, {cdrom});
    compararComODourado(u"etiquetas_tres_pedidos"_s, LinhasDasEtiquetas(db(), cdrom, 1));
}

TEST(ListaDaCargaRapida, TheDriversWholeNameAndTheGoods)
{
    // The two goods differ in width on purpose of the layout: a code of two digits against one of
    // seven, a long description against a short one, and a whole quantity against 1500.5.
    const QList<MercadoriaDaCarga> m{{10, u"CIMENTO CP II 50KG SACO DE PAPEL KRAFT"_s, *Currency::parseInvariant(u"12"_s), {}},
                                     {1234567, u"AREIA"_s, *Currency::parseInvariant(u"1500.5"_s), {}}};
    compararComODourado(u"carga_rapida"_s, LinhasDaCargaRapida(42, u"JOSE DA SILVA MOTORISTA"_s, QTime(14, 30, 15), m));
}

TEST(QuantidadeSemZeros, FormatsLikeTheLayout)
{
    const struct
    {
        // A whole number loses its comma altogether ("3"), a fraction keeps just the digits it
        // needs, down to "0,0001", and thousands are parted by points, as in "1.234,125".
        const char *valor, *texto;
    } casos[] = {{"2.5", "2,5"}, {"3", "3"}, {"1234.125", "1.234,125"}, {"0.0001", "0,0001"}, {"1000000", "1.000.000"}};
    for (const auto &c : casos)
        EXPECT_EQ(QuantidadeSemZeros(*Currency::parseInvariant(QString::fromLatin1(c.valor))), QString::fromLatin1(c.texto));
}

// "PEDIDOS PARA ENTREGA" of the assembly: each order with the neighbourhood
// of its own address, else the customer's, and the sum in the ".00" form
// of the shop (decimal comma, no thousands separator).
TEST(PedidosParaEntrega, EachOrderWithItsNeighbourhoodAndTheSumWithTheDecimalComma)
{
    PedidoDaCarga a;
    a.chave = {820, 1};
    a.emissao = QDateTime(QDate(2026, 5, 2), QTime(9, 0));
    a.prazo = QDateTime(QDate(2026, 5, 6), QTime());
    a.nota = 4711;
    a.cliente = u"MARIA SILVA"_s;
    a.total = *Currency::parseInvariant(u"1234.56"_s);
    a.doCliente.bairro = u"CENTRO"_s;
    a.proprio.bairro = u"BATEL"_s;
    // The copy keeps the customer's neighbourhood, CENTRO. Once its own is cleared further down,
    // CENTRO is what the row of order 821 has to show, while order 820 shows BATEL.
    PedidoDaCarga b = a;
    b.chave = {821, 2};
    b.nota = 0;
    b.cliente = u"JOAO SOUZA"_s;
    b.total = *Currency::parseInvariant(u"10"_s);
    b.proprio.bairro.clear();
    // The logo path leads to no file, so the document must come out without the picture.
    const report::Document d =
        PedidosParaEntrega({a, b}, QDateTime(QDate(2026, 5, 4), QTime(14, 30, 15)), u"/nao/existe/logo.bmp"_s);
    const QString pdf = writeArtifact(u"expedition"_s, u"pedidos_para_entrega.pdf"_s, report::pdfBytes(d));
    // With -layout the words of a row stay side by side as on the page, and the final "-" sends
    // the text to standard output, where programOutput reads it.
    const QString t = programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // The two number forms differ: the row prints 1234.56 as "1.234,56", but the sum 1234.56 + 10
    // prints as "1244,56", without the thousands point.
    for (const QString &esperado :
         {u"PEDIDOS PARA ENTREGA"_s, u"Data / Hora 04/05/2026 14:30:15"_s, u"Emp"_s, u"Pedido"_s, u"Bairro"_s, u"Nota"_s,
          u"Entrega"_s, u"MARIA SILVA"_s, u"BATEL"_s, u"4711"_s, u"1.234,56"_s, u"06/05/2026"_s, u"JOAO SOUZA"_s,
          u"CENTRO"_s, u"Total de Pedidos 2"_s, u"1244,56"_s})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(u"1244.56"_s)) << t.toStdString();
}

TEST_P(ImpressosTest, TheManifestAndTheReturnDocumentAsPdf)
{
    const int cdrom = carga();
    // Only order 801 gets a vehicle row, which is why the heading of the references may appear
    // once in the whole manifest.
    db().command(u"INSERT INTO t_veiculos (numdoc, empdoc, td, modelo, marcaveic, anofab, placa, cidorig, uforig, ciddest, ufdest) "
                 "VALUES (801, 1, 'V', 'GOL', 'VW', '2019', 'QWE1R23', 'CURITIBA', 'PR', 'JOINVILLE', 'SC')"_s);
    const RomaneioNaPortaria r = *LerRomaneio(db(), cdrom, 1);
    const QList<PedidoDoRomaneio> pedidos = PedidosDoRomaneio(db(), cdrom, 1);
    // The manifest receives no session; it asks for the references of an order through this
    // callback, which reads them from the fixture's database.
    const report::Document manifesto = ManifestoDoRomaneio(
        u"LOJA CENTRO LTDA"_s, r, pedidos, [this](const ChaveDoPedido &p) { return ReferenciasDoPedido(db(), p); },
        agora);
    const QString pdf = writeArtifact(u"expedition"_s, u"manifesto.pdf"_s, report::pdfBytes(manifesto));
    const QString t = programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // The load number is looked for with zeros in front up to six digits, so load 5 would be
    // "000005". The return document further down shows the same number without them.
    for (const QString &esperado :
         {u"ROMANEIO DE ENTREGAS"_s, u"%1"_s.arg(cdrom, 6, 10, QLatin1Char('0')), u"MOTORISTA: JOSE MOTORISTA"_s,
          u"CAMINHAO BAU BRANCO"_s, u"CONFERENTE: CARLOS"_s, u"AV BATEL 10"_s, u"BAIRRO: BATEL"_s, u"RUA DAS FLORES"_s,
          u"REFERENTE A:"_s, u"QWE1R23"_s, u"JOINVILLE SC"_s, u"QTDE PEDIDOS: 3"_s, u"TOTAL CARGA 1.289,13"_s,
          u"KM DE ENTRADA:"_s, u"EMISSÃO: 04/05/2026 14:30:15"_s, u"BOLETO 30 DIAS"_s})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    EXPECT_EQ(t.count(u"REFERENTE A:"_s), 1);
    // The references' heading carries its column titles above the lines.
    const QRegularExpression titulos(u"REFERENTE A:\\s+Modelo\\s+Marca\\s+Ano\\s+Placa\\s+De:\\s+Para:"_s);
    // The gaps are matched as any run of blanks, because pdftotext fills the space between columns
    // with a number of blanks that depends on the layout.
    EXPECT_TRUE(titulos.match(t).hasMatch()) << t.toStdString();
    EXPECT_TRUE(QRegularExpression(u"GOL\\s+VW\\s+2019\\s+QWE1R23\\s+CURITIBA PR\\s+JOINVILLE SC"_s).match(t).hasMatch())
        << t.toStdString();

    ContextoDaBaixa c{1, u"BAIXADOR"_s, false, agora};
    // The return is recorded after the manifest was read from the same load, so that its "QTDE
    // PEDIDOS: 3" is counted with order 800 still on it.
    const PedidoParaRetorno ret = RetornarPedido(db(), {800, cdrom, 2, u"CLIENTE AUSENTE"_s, u"LIGAR ANTES"_s, {}}, c);
    const report::Document doc = DocumentoDeRetorno(ret, u"002 - DEPOSITO"_s, u"BAIXADOR"_s,
                                                    {u"CLIENTE AUSENTE"_s, u"LIGAR ANTES"_s, QString()});
    const QString pdf2 = writeArtifact(u"expedition"_s, u"retorno.pdf"_s, report::pdfBytes(doc));
    const QString t2 = programOutput(u"pdftotext"_s, {u"-layout"_s, pdf2, u"-"_s});
    // The quantity is expected with two decimals here, "2,50", where QuantidadeSemZeros would give
    // "2,5".
    for (const QString &esperado :
         {u"Documento de Retorno de Entrega"_s, u"Pedido: 800"_s, u"Para empresa: 002 - DEPOSITO"_s,
          u"Romaneio: %1"_s.arg(cdrom), u"CLIENTE AUSENTE"_s, u"CIMENTO CP II 50KG"_s, u"AREIA MEDIA M3"_s, u"2,50"_s,
          u"Declaro ter recebido os materiais do pedido acima em perfeito estado"_s})
        EXPECT_TRUE(t2.contains(esperado)) << esperado.toStdString() << "\n" << t2.toStdString();
}

// Cases written with TEST_P run only once their suite is instantiated. Those written with TEST do
// not depend on it.
VX_DB_TEST_SUITE(ImpressosTest);

} // namespace
} // namespace vx::test
