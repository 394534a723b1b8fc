// The order slips of a recorded order, against golden files, and the reprint
// entry with its print counter.

#include "tests/sales/orders/printouts/PedidoDeTeste.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "sales/orders/printouts/ImpressaoDaPreVenda.h"
#include "sales/orders/printouts/ImpressaoDoPedido.h"
#include "sales/orders/printouts/RelatorioDoPedido.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"
#include "core/report/DisplayList.h"
#include "core/report/Report.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace vx::sales::impressos;

namespace vx::test {
namespace {

class PedidoTest : public PedidoDeTeste
{
protected:
    // Reads the order anew at each call. An UPDATE shows only in a copy taken after it; a
    // PedidoGravado already held keeps its old values.
    PedidoGravado pedido() { return LerPedidoGravado(db(), m_pedido, 1); }
};

TEST_P(PedidoTest, SlipsMatchTheirGoldenFiles)
{
    // One reading serves all four slips. The lambdas below hold it by reference, so it has to
    // outlive the loop that calls them.
    const PedidoGravado p = pedido();
    struct Caso
    {
        const char *pasta;
        // Wraps functions of different shapes behind one signature: the pre-sale takes no flag,
        // while the three order slips take one, here false.
        std::function<QStringList(const AmbienteDeImpressao &)> linhas;
        QString modo;
    };
    const QList<Caso> casos{
        {"pedido40_normal", [&](const AmbienteDeImpressao &a) { return LinhasDoPedido40Normal(p, a, false); }, Modo40},
        {"pedido40_condensado", [&](const AmbienteDeImpressao &a) { return LinhasDoPedido40Condensado(p, a, false); },
         Modo40},
        {"pedido80", [&](const AmbienteDeImpressao &a) { return LinhasDoPedido80(p, a, false); }, Modo80},
        {"prevenda80", [&](const AmbienteDeImpressao &a) { return LinhasDaPreVenda80(p, a); }, Modo80},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pasta);
        // The lines are turned into bytes before the comparison, so printer control codes and the
        // encoding of each character count, not just the readable text.
        CompararComOuro(QString::fromLatin1(c.pasta), bytesDasLinhas(c.linhas(ambiente(c.modo))));
    }
}

TEST_P(PedidoTest, AnotherCompanysOrderOfTheSameNumberAddsNoAddressOrPayment)
{
    const PedidoGravado p = pedido();
    // Order numbers repeat between companies. Address and payments must be picked by company as
    // well as by number, or the other shop's rows would join in.
    EXPECT_EQ(p.endereco.t("ENDE"), u"AV SETE DE SETEMBRO 3000 BLOCO B"_s);
    // Exactly two: a payment taken from the other company would make it three. It also protects
    // the two at() calls that follow.
    ASSERT_EQ(p.pagamentos.size(), 2);
    EXPECT_EQ(p.pagamentos.at(0).t("DETPG"), u"Dinheiro"_s);
    EXPECT_EQ(p.pagamentos.at(1).t("DETPG"), u"Cartao de credito"_s);
    // Repeats the check on the printed text, which would also show a foreign row that reached the
    // slip by some other field.
    const QString slip = LinhasDoPedido40Normal(p, ambiente(Modo40), false).join(u'\n');
    EXPECT_FALSE(slip.contains(u"OUTRA LOJA"_s));
    EXPECT_FALSE(slip.contains(u"OUTRO NOME"_s));
    EXPECT_FALSE(slip.contains(u"999,00"_s));
}

// The reprint of the counter and the other screens: what the dialog got and
// what the order row holds afterwards.
TEST_P(PedidoTest, ReprintCountsOnlyAConfirmedPrint)
{
    // Starts the counter from a known value, since all the numbers below are counted from zero.
    db().command(u"UPDATE T_VENDAS SET QTDIMPRES = 0 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
    // Asks the database at each call, so it gives what was stored and not what the print function
    // reports.
    const auto qtdimpres = [&] {
        return db().scalar(u"SELECT QTDIMPRES FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido}).toInt();
    };
    QList<QStringList> impressos;
    QStringList titulos, avisos;
    // Held by reference in the dialog below, so changing it changes the answer of the next dialog
    // without building a new one.
    bool imprimir = false;
    Destinos d;
    // Stands in for the print dialog: keeps the lines and the title it was given, and returns
    // whether the user printed.
    d.dialogo = [&](const QStringList &l, const QString &t) {
        impressos << l;
        titulos << t;
        return imprimir;
    };
    d.aviso = [&](const QString &m) { avisos << m; };

    // Cancelled: nothing stored.
    EXPECT_FALSE(SegundaViaPed(db(), ambiente(Modo40), m_pedido, 1, d));
    // The slip was built and shown, yet the counter stays at zero: showing is not printing.
    EXPECT_EQ(qtdimpres(), 0);
    ASSERT_EQ(impressos.size(), 1);
    // A counter of zero means a first print, which carries no print number.
    EXPECT_FALSE(impressos.last().join(u'\n').contains(u"IMPRESSAO NR"_s));
    EXPECT_EQ(titulos.last(), u"Impressão Pedido Nº %1"_s.arg(m_pedido));

    // Printed: 1 stored, the status date the server's now.
    db().command(u"UPDATE T_VENDAS SET DTSTAT_V = NULL WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
    imprimir = true;
    // The same call as before with the other answer, so the stored count and date can come only
    // from the confirmation.
    EXPECT_TRUE(SegundaViaPed(db(), ambiente(Modo40), m_pedido, 1, d));
    EXPECT_EQ(qtdimpres(), 1);
    EXPECT_FALSE(db().scalar(u"SELECT DTSTAT_V FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido}).isNull());

    // The reprint says so, and asked by the negative number it is an unblocked order.
    EXPECT_TRUE(SegundaViaPed(db(), ambiente(Modo40), -m_pedido, 1, d));
    const QString reimpresso = impressos.last().join(u'\n');
    // The slip is made before the counter is raised: one print is stored, so this one calls itself
    // number 2, and 2 is stored once it is confirmed.
    EXPECT_TRUE(reimpresso.contains(u"*** IMPRESSAO NR: 2 ***"_s));
    EXPECT_TRUE(reimpresso.contains(u"ENTREGA SOMENTE C/ GERENCIA *REIMPRESSAO*"_s));
    EXPECT_TRUE(reimpresso.contains(u"PEDIDO %1 DESBLOQUEADO POR CAIXA1"_s.arg(m_pedido)));
    EXPECT_EQ(qtdimpres(), 2);

    // Another station reprints while this one's dialog is open: both prints
    // count.
    d.dialogo = [&](const QStringList &l, const QString &t) {
        impressos << l;
        titulos << t;
        db().command(u"UPDATE T_VENDAS SET QTDIMPRES = QTDIMPRES + 1 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
        return true;
    };
    EXPECT_TRUE(SegundaViaPed(db(), ambiente(Modo40), m_pedido, 1, d));
    EXPECT_TRUE(impressos.last().join(u'\n').contains(u"*** IMPRESSAO NR: 3 ***"_s));
    // Two were stored, the other station adds one during the dialog and this print adds one: 4.
    // Storing the slip's own number, 3, would have lost the other print.
    EXPECT_EQ(qtdimpres(), 4);
    // Drops the slip of this interlude, so that the list holds three again: the cancelled one, the
    // first print and the reprint. The sizes checked below count on that.
    impressos.removeLast();
    titulos.removeLast();
    // Puts back the dialog that prints nothing into the database; the one above would go on
    // raising the counter.
    d.dialogo = [&](const QStringList &l, const QString &t) {
        impressos << l;
        titulos << t;
        return imprimir;
    };

    // The graphic mode prints nothing; an order that does not exist is told, in 40 columns.
    EXPECT_FALSE(SegundaViaPed(db(), ambiente(ModoGrafico), m_pedido, 1, d));
    // Still three, so the graphic mode did not even open the dialog.
    EXPECT_EQ(impressos.size(), 3);
    EXPECT_FALSE(SegundaViaPed(db(), ambiente(Modo40), m_pedido + 100, 1, d));
    // One notice in all, given for the unknown order. The graphic mode was refused without a word.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.first(), u"O pedido %1 não foi encontrado."_s.arg(m_pedido + 100));
    EXPECT_EQ(impressos.size(), 3);

    // The station that prints condensed gets the condensed slip; in 80 columns a failure reaches the caller.
    AmbienteDeImpressao condensado = ambiente(Modo40);
    // The mode stays at 40 columns; this flag of the station alone selects the condensed slip.
    condensado.condensado = true;
    EXPECT_TRUE(SegundaViaPed(db(), condensado, m_pedido, 1, d));
    EXPECT_EQ(impressos.last().value(0), u"</zera>"_s);
    // The two widths report an unknown order differently: 40 columns tells the user and returns
    // false, 80 columns throws. A caller of the 80-column path has to catch the error, and the
    // count of notices stays at one.
    EXPECT_THROW(SegundaViaPed(db(), ambiente(Modo80), m_pedido + 100, 1, d), Error);
    EXPECT_EQ(avisos.size(), 1);
}

// The pet and vehicle blocks of the slips, by the logged company's kind.
TEST_P(PedidoTest, PetAndVehicleBlocksFollowTheCompanysKind)
{
    // One table serves pets and vehicles. In the first row PLACA holds the pet's name, MODELO the
    // breed, MARCAVEIC the person responsible, IDCHASSI the notes and DATANASC the birthday. The
    // second has the same document number under TD 'O'.
    db().command(u"INSERT INTO T_VEICULOS (PLACA, MODELO, MARCAVEIC, IDCHASSI, DATANASC, NUMDOC, EMPDOC, TD) VALUES "
                 "('Rex', 'Labrador', 'Jose', 'Alergico a frango; banho sem perfume e tosa baixa no verao', "
                 "'2020-05-17', ?, 1, 'V'), ('QUOTE', 'X', 'Y', '', NULL, ?, 1, 'O')"_s,
                 {m_pedido, m_pedido});
    const PedidoGravado p = pedido();
    // Prints the order already read under another company kind. Only the settings change between
    // the calls, so a block that appears or vanishes does so because of tipoemp or pedcados.
    const auto linhas = [&](const char *tipoemp, const char *pedcados, bool oitenta) {
        AmbienteDeImpressao a = ambiente(oitenta ? Modo80 : Modo40);
        a.tipoemp = QString::fromLatin1(tipoemp);
        a.pedcados = QString::fromLatin1(pedcados);
        return oitenta ? LinhasDoPedido80(p, a, false) : LinhasDoPedido40Normal(p, a, false);
    };
    const QStringList pet40 = linhas("03", "N", false);
    EXPECT_TRUE(pet40.contains(u"<n>DADOS E OBSERVACOES DO PET: "_s));
    EXPECT_TRUE(pet40.contains(u"<n></ce>Nome: REX</N>"_s));
    EXPECT_TRUE(pet40.contains(u"<n>Raca: LABRADOR                              </N>"_s));
    // The notes are cut after 35 characters, even inside a word: "PERFUM" ends this line and the
    // "E" left over opens the next. With the label of five characters the line is 40 wide.
    EXPECT_TRUE(pet40.contains(u"<n>Obs: ALERGICO A FRANGO; BANHO SEM PERFUM</N>"_s));
    // The second line is indented by the five characters of "Obs: " and padded: 23 characters of
    // text and 12 blanks make 35 again.
    EXPECT_TRUE(pet40.contains(u"<n>     E E TOSA BAIXA NO VERAO            </N>"_s));
    EXPECT_TRUE(pet40.contains(u"<n>Aniversario: 17/05/2020"_s + QString(12, u' ') + u"</N>"_s));
    // The same row read as a vehicle: the name printed for the pet now stands as the plate.
    const QStringList veiculo40 = linhas("05", "N", false);
    EXPECT_TRUE(veiculo40.contains(u"<n>DADOS DO VEICULO: "_s));
    EXPECT_TRUE(veiculo40.contains(u"<n>Placa: REX</N>"_s));
    EXPECT_FALSE(veiculo40.join(u'\n').contains(u"QUOTE"_s)) << "a quote's vehicle of the same number";
    // A company of another kind that also has pedcados off gets no block, although the order has
    // the row.
    EXPECT_FALSE(linhas("01", "N", false).join(u'\n').contains(u"DADOS"_s));
    const QStringList pet80 = linhas("03", "S", true);
    EXPECT_TRUE(pet80.contains(u"DADOS E OBSERVACOES DO PET: "_s));
    EXPECT_TRUE(pet80.contains(u"Resp: JOSE                              "_s));
    // With pedcados on, a company of kind "01" gets a heading of its own and no breed line.
    const QStringList obs80 = linhas("01", "S", true);
    EXPECT_TRUE(obs80.contains(u"OBSERVACOES: "_s));
    EXPECT_FALSE(obs80.join(u'\n').contains(u"Raca:"_s));
}

// The order screen's printout after recording: the pre-sale text without a
// question in 80 columns, the graphic report after "Sim" otherwise.
// The order report's boxes and pallets: a product without a box size is one
// box a unit (its weight counts by them), one without a pallet size one
// pallet a unit, as the representative's page of an order counts them; both
// as the report prints them.
TEST_P(PedidoTest, BoxesAndPalletsOfTheReportFollowTheProductsSizes)
{
    // Lives to the end of the test, so it covers each report written and read back inside the
    // loop.
    ScopedHome home;
    // Sizes divide the quantity and a part box counts as a full one: 6 units in boxes of 4 make 2
    // boxes, 6 on pallets of 10 make 1 pallet, 25 on pallets of 10 make 3. A null or zero size is
    // not divided by; each unit then counts as one.
    const struct
    {
        const char *regra;
        QVariant qtde, embalagem, pallet;
        qint64 caixas, pallets;
    } casos[] = {
        {"no sizes: a box and a pallet a unit", u"6"_s, QVariant(), QVariant(), 6, 6},
        {"zero sizes: the same", u"6"_s, u"0"_s, u"0"_s, 6, 6},
        {"boxes of four, pallets of ten", u"6"_s, u"4"_s, u"10"_s, 2, 1},
        {"a box size only", u"6"_s, u"3"_s, QVariant(), 2, 6},
        {"a pallet size only", u"25"_s, QVariant(), u"10"_s, 25, 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        // Every product of the order without sizes but the hammer's.
        db().command(u"UPDATE T_ITENS SET QTEMBITEM = NULL, QTDEPALLET = NULL"_s);
        // Must follow the statement that clears all sizes, which would wipe these values too. It
        // also undoes what the case before had set.
        db().command(u"UPDATE T_ITENS SET QTEMBITEM = ?, QTDEPALLET = ? WHERE CDITEM = 10 AND CDEMP = 1"_s,
                     {c.embalagem, c.pallet});
        db().command(u"UPDATE T_ITSVEN SET QTDESOL_IV = ? WHERE NRVEN_IV = ? AND EMPVEN = 1 AND CDITEM_IV = 10"_s,
                     {c.qtde, m_pedido});
        const DadosDoRelatorioDoPedido d = LerRelatorioDoPedido(db(), ambiente(ModoGrafico), m_pedido, 1);
        // The report's totals cover the whole order, so the other products' share is added up
        // separately and the expectation becomes the hammer's count plus theirs.
        qint64 caixas = 0, pallets = 0, outrasCaixas = 0;
        bool achou = false;
        for (const Registro &i : d.itens) {
            caixas += i.i("CAIXA");
            pallets += i.i("PALLET");
            if (i.i("CDITEM_IV") != 10) {
                // No sizes: as many pallets as boxes, one a unit.
                outrasCaixas += i.i("CAIXA");
                EXPECT_GT(i.i("PALLET"), 0) << i.t("DEITEM_IV").toStdString();
                EXPECT_EQ(i.i("PALLET"), i.i("CAIXA")) << i.t("DEITEM_IV").toStdString();
                continue;
            }
            achou = true;
            EXPECT_EQ(i.i("CAIXA"), c.caixas);
            EXPECT_EQ(i.i("PALLET"), c.pallets);
        }
        // If product 10 were not among the items, its two checks in the loop would be skipped
        // unnoticed.
        ASSERT_TRUE(achou);
        EXPECT_EQ(caixas, c.caixas + outrasCaixas);
        // The other products have no sizes, so their boxes and pallets are the same number and one
        // sum serves for both totals.
        EXPECT_EQ(pallets, c.pallets + outrasCaixas);
        QFile f(GravarRelatorioDoPedido(d));
        QProcess texto;
        texto.start(u"pdftotext"_s, {u"-layout"_s, f.fileName(), u"-"_s});
        // Gives false when pdftotext cannot start or takes over thirty seconds, so the test stops
        // here and does not compare an empty text.
        ASSERT_TRUE(texto.waitForFinished(30000));
        const QString pdf = QString::fromUtf8(texto.readAllStandardOutput());
        // Looks for the totals on the page itself, which ties the counts calculated from the items
        // to what is printed.
        EXPECT_TRUE(pdf.contains(u"Caixas: %1"_s.arg(c.caixas + outrasCaixas))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(u"Pallets: %1"_s.arg(c.pallets + outrasCaixas))) << pdf.toStdString();
    }
}

TEST_P(PedidoTest, OrderScreenPrintoutCountsTheTextAndWritesTheGraphicReport)
{
    ScopedHome home;
    db().command(u"UPDATE T_VENDAS SET QTDIMPRES = 0 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
    const auto qtdimpres = [&] {
        return db().scalar(u"SELECT QTDIMPRES FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido}).toInt();
    };
    // Two separate answers, both held by reference: this one for the print dialog of the text,
    // responder for the yes or no question before a graphic report.
    bool imprimir = false;
    QStringList perguntas, titulos, abertos;
    bool responder = false;
    Destinos d;
    d.dialogo = [&](const QStringList &, const QString &t) {
        titulos << t;
        return imprimir;
    };
    d.pergunta = [&](const QString &p) {
        perguntas << p;
        return responder;
    };
    // Records each path to be opened, so the tests can tell that a report was shown once and that
    // it is the file returned.
    d.abrir = [&](const QString &a) { abertos << a; };

    // An operation other than "I" takes no text path, and it opens no dialog either: the titles
    // checked further down come from the two "I" calls alone.
    EXPECT_FALSE(imprimePedido(db(), ambiente(Modo80), u"X"_s, m_pedido, 0, d).textual);
    // The text is chosen and its dialog opens, but the answer is no: textual is true while
    // imprimiu is false, and nothing is counted.
    ResultadoDaImpressao r = imprimePedido(db(), ambiente(Modo80), u"I"_s, m_pedido, 0, d);
    EXPECT_TRUE(r.textual);
    EXPECT_FALSE(r.imprimiu);
    EXPECT_EQ(qtdimpres(), 0);
    imprimir = true;
    // The count returned by the cancelled call is handed on, as the number of prints so far; it
    // comes back as 1 after the confirmation and the table agrees.
    r = imprimePedido(db(), ambiente(Modo80), u"I"_s, m_pedido, r.qtdeimp, d);
    EXPECT_TRUE(r.imprimiu);
    EXPECT_EQ(r.qtdeimp, 1);
    EXPECT_EQ(qtdimpres(), 1);
    // Two dialogs, one cancelled and one confirmed, both titled as a pre-sale.
    EXPECT_EQ(titulos, QStringList(2, u"Impressão Pré-Venda Nº %1"_s.arg(m_pedido)));
    EXPECT_TRUE(perguntas.isEmpty());

    // Graphic mode: asked; "Não" writes nothing, "Sim" the report.
    r = imprimePedido(db(), ambiente(ModoGrafico), u"I"_s, m_pedido, 1, d);
    // The question comes once, and with "Não" the path of the report comes back empty.
    EXPECT_EQ(perguntas, QStringList{u"Nº %1\r\rDeseja imprimir o pedido?"_s.arg(m_pedido)});
    EXPECT_TRUE(r.relatorio.isEmpty());
    responder = true;
    r = imprimePedido(db(), ambiente(ModoGrafico), u"I"_s, m_pedido, 1, d);
    ASSERT_FALSE(r.relatorio.isEmpty());
    // The file that is opened is the one the result names, and it is opened once for both graphic
    // calls, the refused one having opened none.
    EXPECT_EQ(abertos, QStringList{r.relatorio});
    // Writing the graphic report leaves the counter alone; the 1 is still that of the text print.
    EXPECT_EQ(qtdimpres(), 1);
    QProcess texto;
    texto.start(u"pdftotext"_s, {u"-layout"_s, r.relatorio, u"-"_s});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString pdf = QString::fromUtf8(texto.readAllStandardOutput());
    // The due dates on the page follow the plan: 24/04/2024 is thirty days after the issue, two
    // shares are 174,88 and the last is 174,94.
    for (const QString &esperado : {u"PRÉ-VENDA Nº"_s, u"MARTELO UNHA 27MM"_s, u"DOBRADICA REFORCADA"_s, u"524,70"_s,
                                    u"Vencimentos"_s, u"24/04/2024"_s, u"174,88"_s, u"174,94"_s,
                                    u"Troco para: R$ 429,70"_s, u"JOSE DA SILVA"_s, u"123.456.789-09"_s})
        EXPECT_TRUE(pdf.contains(esperado)) << esperado.toStdString() << "\n" << pdf.toStdString();
    // A mode with no pre-sale text of its own (40 columns, or none set in a
    // new shop) asks too, and "Sim" gives the graphic order to see or keep.
    for (const QString &modo : {Modo40, QString()}) {
        // The lists are emptied in each round so that the comparisons below can demand exactly one
        // question and one opened file.
        perguntas.clear();
        abertos.clear();
        titulos.clear();
        r = imprimePedido(db(), ambiente(modo), u"I"_s, m_pedido, 1, d);
        EXPECT_EQ(perguntas, QStringList{u"Nº %1\r\rDeseja imprimir o pedido?"_s.arg(m_pedido)}) << modo.toStdString();
        EXPECT_TRUE(titulos.isEmpty()) << "no text printout";
        ASSERT_FALSE(r.relatorio.isEmpty()) << "mode \"" << modo.toStdString() << "\" gave nothing";
        EXPECT_EQ(abertos, QStringList{r.relatorio});
        QProcess leitura;
        leitura.start(u"pdftotext"_s, {u"-layout"_s, r.relatorio, u"-"_s});
        ASSERT_TRUE(leitura.waitForFinished(30000));
        EXPECT_TRUE(QString::fromUtf8(leitura.readAllStandardOutput()).contains(u"MARTELO UNHA 27MM"_s));
    }
    // A company with representatives: asked in every mode, even the one that
    // prints text without a question, then the representative's page, its
    // due dates from the issue date or, with "Considerar data de entrega",
    // from the delivery date (issued 25/03/2024, to deliver 05/04/2024,
    // the form's 30, 60 and 90 days).
    db().command(u"UPDATE T_VENDAS SET PRZENT_V = ? WHERE NRVEN_V = ? AND CDEMP_V = 1"_s,
                 {QDateTime(QDate(2024, 4, 5), QTime(0, 0)), m_pedido});
    // Counted from the issue on 25/03/2024 the plan gives 24/04, 24/05 and 23/06; counted from the
    // delivery on 05/04/2024 it gives 05/05, 04/06 and 04/07. The two sets share no date, so a
    // wrong base shows at once.
    const struct
    {
        QString modo;
        bool pelaEntrega;
        QStringList vencimentos;
    } casos[] = {
        {ModoGrafico, false, {u"24/04/2024"_s, u"24/05/2024"_s, u"23/06/2024"_s}},
        {Modo80, true, {u"05/05/2024"_s, u"04/06/2024"_s, u"04/07/2024"_s}},
        {ModoGrafico2Colunas, true, {u"05/05/2024"_s, u"04/06/2024"_s, u"04/07/2024"_s}},
    };
    for (const auto &c : casos) {
        // A fresh copy of the settings for each mode, in which represn is the only field changed.
        AmbienteDeImpressao representante = ambiente(c.modo);
        representante.represn = u"S"_s;
        perguntas.clear();
        abertos.clear();
        titulos.clear();
        // The last argument chooses the base of the due dates: false counts from the issue, true
        // from the delivery date set above.
        r = imprimePedido(db(), representante, u"I"_s, m_pedido, 1, d, false, c.pelaEntrega);
        EXPECT_EQ(perguntas, QStringList{u"Nº %1\r\rDeseja imprimir o pedido?"_s.arg(m_pedido)}) << c.modo.toStdString();
        // The 80-column mode printed its text without asking earlier in this test; with
        // representatives it asks and leaves the text out.
        EXPECT_TRUE(titulos.isEmpty()) << "no text printout";
        ASSERT_FALSE(r.relatorio.isEmpty()) << c.modo.toStdString();
        EXPECT_EQ(abertos, QStringList{r.relatorio});
        QProcess pagina;
        pagina.start(u"pdftotext"_s, {u"-layout"_s, r.relatorio, u"-"_s});
        ASSERT_TRUE(pagina.waitForFinished(30000));
        const QString rep = QString::fromUtf8(pagina.readAllStandardOutput());
        EXPECT_TRUE(rep.contains(u"PRÉ-VENDA Nº"_s)) << rep.toStdString();
        EXPECT_TRUE(rep.contains(u"MARTELO UNHA 27MM"_s)) << rep.toStdString();
        for (const QString &v : c.vencimentos)
            EXPECT_TRUE(rep.contains(v)) << c.modo.toStdString() << " " << v.toStdString() << "\n" << rep.toStdString();
        EXPECT_EQ(qtdimpres(), 1) << "the representative's page counts no print";
    }
    AmbienteDeImpressao representante = ambiente(ModoGrafico);
    representante.represn = u"S"_s;
    responder = false;
    abertos.clear();
    // Delivery dates on and "Não" answered: the refusal holds for the representative's page too,
    // so no path is returned.
    EXPECT_TRUE(imprimePedido(db(), representante, u"I"_s, m_pedido, 1, d, false, true).relatorio.isEmpty());
    EXPECT_TRUE(abertos.isEmpty()) << "\"Não\" shows nothing";
}

// The order screen's graphic printouts after "Sim": the customer's address
// by the order's reference, read back from the page (the customer lives at
// RUA DAS PALMEIRAS 50, APTO 12, BATEL; the equipment SN-77 stands at AV DAS
// TURBINAS 900, GALPAO B, DISTRITO; SN-79 has no installation street).
TEST_P(PedidoTest, OrderScreenPrintoutTakesTheAddressByTheOrdersReference)
{
    ScopedHome home;
    // The customer is read from the order, so that the equipment added below surely belongs to
    // him.
    const qint64 cdcli = db().scalar(u"SELECT CDCLI_V FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido})
                             .toLongLong();
    // The equipment rows are stored under EMPCLI 1, and the order's customer company has to agree
    // with them for the serial to be found.
    db().command(u"UPDATE T_VENDAS SET EMPCLI = 1 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, NUMERO_SERIAL, ENDERECO_INST, COMPLEMENTO_INST, BAIRRO_INST, "
                 "NUMERO_INST, PONTO_REFERENCA_INST) VALUES (?, 1, 'SN-77', 'AV DAS TURBINAS', 'GALPAO B', 'DISTRITO', "
                 "'900', 'PORTARIA 2'), (?, 1, 'SN-79', NULL, 'FUNDOS', 'VILA FABRIL', '12', '')"_s,
                 {cdcli, cdcli});
    Destinos d;
    // Answers yes to every question, so each call below goes on to write its report.
    d.pergunta = [](const QString &) { return true; };
    // SN-79 mixes two sources: it has no street, so the customer's street and complement stay,
    // while number 12 and district VILA FABRIL come from the equipment. "PROP41" finds no
    // equipment and changes nothing. The blanks around " SN-77 " do not prevent the match, but a
    // reference of blanks alone drops the complement.
    const struct
    {
        const char *regra;
        QVariant referencia;
        QString endereco, numero, bairro;
    } casos[] = {
        {"no reference: street and complement", QVariant(QMetaType(QMetaType::QString)), u"RUA DAS PALMEIRAS APTO 12"_s,
         u"50"_s, u"BATEL"_s},
        {"a blank reference: the street alone", u"   "_s, u"RUA DAS PALMEIRAS"_s, u"50"_s, u"BATEL"_s},
        {"a quote's number names no equipment", u"PROP41"_s, u"RUA DAS PALMEIRAS APTO 12"_s, u"50"_s, u"BATEL"_s},
        {"an equipment's serial, typed with blanks", u" SN-77 "_s, u"AV DAS TURBINAS  GALPAO B"_s, u"900"_s,
         u"DISTRITO"_s},
        {"an equipment without a street", u"SN-79"_s, u"RUA DAS PALMEIRAS APTO 12"_s, u"12"_s, u"VILA FABRIL"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"UPDATE T_VENDAS SET NRPEDCLI_V = ? WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {c.referencia, m_pedido});
        // Read again for each case, because EnderecoPelaReferencia writes the address into this
        // copy; reusing it would carry one case's address into the next.
        PedidoGravado p = pedido();
        EnderecoPelaReferencia(db(), p);
        EXPECT_EQ(p.cliente.t("ENDCLI"), c.endereco);
        EXPECT_EQ(p.cliente.t("NUMCLI"), c.numero);
        EXPECT_EQ(p.cliente.t("BAICLI"), c.bairro);
        // Both graphic modes have to show the address worked out above, so no layout may read the
        // customer's row on its own.
        for (const QString &modo : {ModoGrafico, ModoGrafico2Colunas}) {
            const ResultadoDaImpressao r = imprimePedido(db(), ambiente(modo), u"I"_s, m_pedido, 1, d);
            ASSERT_FALSE(r.relatorio.isEmpty()) << modo.toStdString();
            QProcess texto;
            texto.start(u"pdftotext"_s, {r.relatorio, u"-"_s});
            ASSERT_TRUE(texto.waitForFinished(30000));
            // All runs of blanks become one, line breaks included, so an address wrapped over two
            // lines is still found. The expected text goes through the same step, since street and
            // complement of the equipment are joined by two blanks.
            const QString pdf = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
            EXPECT_TRUE(pdf.contains(c.endereco.simplified())) << modo.toStdString() << "\n" << pdf.toStdString();
            EXPECT_TRUE(pdf.contains(c.bairro)) << modo.toStdString() << "\n" << pdf.toStdString();
            if (c.endereco != u"RUA DAS PALMEIRAS APTO 12"_s) {
                // When the address was replaced or cut to the street, the customer's complement
                // must not survive anywhere else on the page.
                EXPECT_FALSE(pdf.contains(u"APTO 12"_s)) << modo.toStdString() << "\n" << pdf.toStdString();
            }
        }
    }
}

// A representative company's order just recorded, its "PRÉ-VENDA" page after
// "Sim": the raw materials by the logged company's settings (listed at 0,00,
// listed with their prices, or left out), the weight with two decimals, each
// tax note by what the screen's percentage edit holds (the recorded values
// disagree on purpose), the customer's address by the order's reference and
// the total with the delivery fee.
TEST_P(PedidoTest, RepresentativesOrderPageFollowsTheScreenAndTheRawMaterialSettings)
{
    ScopedHome home;
    // The recorded tax discounts contradict the screen: PIS has a value of 3.10 while its note
    // must stay away, and IPI has zero while its note must print. A page that read the row would
    // fail both ways. The fee of 5 goes into the printed total.
    db().command(u"UPDATE T_VENDAS SET EMPCLI = 1, NRPEDCLI_V = NULL, PDESCIPI_V = 0, DESCIPI_V = 0, PDESCPIS_V = 0, "
                 "DESCPIS_V = 3.10, PDESCCOFINS_V = 0, DESCCOFINS_V = 0, VLR_ACRESC = 5 WHERE NRVEN_V = ? AND "
                 "CDEMP_V = 1"_s,
                 {m_pedido});
    // Two edits hold a percentage, one is empty and one is "0,00". The last two count alike: two
    // notes are printed below and two are not.
    const TelaDoOrcamento edits{u"2,00"_s, u""_s, u"0,00"_s, u"1,50"_s};
    Destinos d;
    d.pergunta = [](const QString &) { return true; };
    // Gives the first line that holds the description, with its blanks reduced, or an empty string
    // when there is none. The empty result stands for "not listed".
    const auto linhaDe = [](const QString &pagina, const QString &descricao) {
        for (const QString &l : pagina.split(u'\n'))
            if (l.contains(descricao))
                return l.simplified();
        return QString();
    };
    const struct
    {
        const char *caso;
        QString modo, impmpnopv, verprcmp;
        QString dobradica; // the raw material's line from its description on; empty: not listed
        // Leaving out the raw materials takes 15 units off each figure, 23 down to 8, so boxes,
        // pallets and quantity follow the lines that are listed.
        QString contagem;  // boxes and the total quantity
    } casos[] = {
        {"raw materials listed without prices", ModoGrafico, u"S"_s, u"N"_s, u"DOBRADICA REFORCADA UN 3 0,00 0,00"_s,
         u"Qtde de Caixa ou Itens: 23 Quantidade de Pallet: 23 Itens: 23,00"_s},
        {"raw materials listed with prices", ModoGrafico2Colunas, u"S"_s, u"S"_s, u"DOBRADICA REFORCADA UN 3 15,00 45,00"_s,
         u"Qtde de Caixa ou Itens: 23 Quantidade de Pallet: 23 Itens: 23,00"_s},
        {"raw materials left out", Modo80, u"N"_s, u"S"_s, QString(),
         u"Qtde de Caixa ou Itens: 8 Quantidade de Pallet: 8 Itens: 8,00"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        AmbienteDeImpressao a = ambiente(c.modo);
        a.represn = u"S"_s;
        a.impmpnopv = c.impmpnopv;
        a.verprcmp = c.verprcmp;
        // The two flags stay false, so the due dates count from the issue; the screen's edits come
        // last.
        const ResultadoDaImpressao r = imprimePedido(db(), a, u"I"_s, m_pedido, 1, d, false, false, edits);
        ASSERT_FALSE(r.relatorio.isEmpty());
        const QString pagina = programOutput(u"pdftotext"_s, {u"-layout"_s, r.relatorio, u"-"_s});
        ASSERT_TRUE(pagina.contains(u"PRÉ-VENDA Nº"_s)) << pagina.toStdString();
        const QString dobradica = linhaDe(pagina, u"DOBRADICA REFORCADA"_s);
        if (c.dobradica.isEmpty()) {
            EXPECT_TRUE(dobradica.isEmpty()) << pagina.toStdString();
            EXPECT_FALSE(pagina.contains(u"PARAFUSO 5/16"_s)) << pagina.toStdString();
        } else {
            // Compares from the description on, which leaves out whatever the row prints before
            // it. With prices, 3 units at 15,00 make 45,00; without, both columns are 0,00.
            EXPECT_TRUE(dobradica.endsWith(c.dobradica)) << dobradica.toStdString();
            EXPECT_TRUE(pagina.contains(u"PARAFUSO 5/16"_s)) << pagina.toStdString();
        }
        // The product's line is the same in all cases, 2 × 35,50 = 71,00: the raw-material
        // settings do not touch ordinary products.
        EXPECT_TRUE(linhaDe(pagina, u"MARTELO UNHA 27MM"_s).endsWith(u"MARTELO UNHA 27MM UN 2 35,50 71,00"_s))
            << pagina.toStdString();
        // The whole line is compared, so the weight must have exactly two decimals. It stays at
        // 62,50 also when the materials are left out, unlike the counts beside it.
        EXPECT_EQ(linhaDe(pagina, u"Peso Total do Pedido:"_s), u"Peso Total do Pedido: 62,50 "_s + c.contagem);
        EXPECT_TRUE(pagina.contains(u"Desc. IPI:"_s)) << pagina.toStdString();
        EXPECT_FALSE(pagina.contains(u"Desc. ICMS:"_s)) << pagina.toStdString();
        EXPECT_FALSE(pagina.contains(u"Desc. PIS:"_s)) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(u"Desc COFINS:"_s)) << pagina.toStdString();
        EXPECT_TRUE(pagina.simplified().contains(u"Endereço: RUA DAS PALMEIRAS APTO 12 No: 50"_s))
            << pagina.toStdString();
        // The total with the delivery fee of 5,00; the due dates over the order's own total.
        EXPECT_TRUE(QRegularExpression(u"(^|\n) *Total do Pedido: +529,70 *(\n|$)"_s).match(pagina).hasMatch())
            << pagina.toStdString();
        // The first share is still the one of 524,70, so the fee raises the printed total and
        // leaves the instalments as they were.
        EXPECT_TRUE(pagina.contains(u"174,88"_s)) << pagina.toStdString();
        EXPECT_FALSE(pagina.contains(u"176,55"_s)) << pagina.toStdString();
    }
}

// Every print mode after "Sim", for a company with and without
// representatives, read back whole: which pages the one file holds, each
// with its paper (the representative's page on A4, the order's layouts on
// letter) and the marks of its layout.
TEST_P(PedidoTest, EachPrintModeWritesItsPagesForCompaniesWithAndWithoutRepresentatives)
{
    ScopedHome home;
    Destinos d;
    d.pergunta = [](const QString &) { return true; };
    // One text for each layout, found on that page and not on the others. The cases use the same
    // three as presences and as absences, so a page too many fails as surely as one that did not
    // come.
    const QString representante = u"Dados da Obra:"_s, duasColunas = u"TOTAL DOS DESCONTOS:"_s,
                  pedidoGrafico = u"Total dos produtos:"_s;
    // A company with representatives gets their page in each mode; only the two-column mode adds
    // the order behind it. Without representatives, an unset mode gives the same order page as the
    // graphic one.
    const struct
    {
        const char *caso;
        QString modo, represn;
        QStringList papeis; // each page's size, in order
        QStringList presentes, ausentes;
    } casos[] = {
        {"graphic, representatives: their page alone", ModoGrafico, u"S"_s, {u"A4"_s}, {representante},
         {duasColunas, pedidoGrafico}},
        {"two columns, representatives: their page, then the two-column order", ModoGrafico2Colunas, u"S"_s,
         {u"A4"_s, u"letter"_s}, {representante, duasColunas, u"MARTELO UNHA 27MM"_s}, {pedidoGrafico}},
        {"80 columns, representatives: their page alone", Modo80, u"S"_s, {u"A4"_s}, {representante},
         {duasColunas, pedidoGrafico}},
        {"40 columns, representatives: their page alone", Modo40, u"S"_s, {u"A4"_s}, {representante},
         {duasColunas, pedidoGrafico}},
        {"graphic: the order", ModoGrafico, u"N"_s, {u"A4"_s}, {pedidoGrafico}, {representante, duasColunas}},
        {"two columns: the two-column order", ModoGrafico2Colunas, u"N"_s, {u"letter"_s}, {duasColunas},
         {representante, pedidoGrafico}},
        {"no mode set: the order", QString(), u"N"_s, {u"A4"_s}, {pedidoGrafico}, {representante, duasColunas}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        AmbienteDeImpressao a = ambiente(c.modo);
        a.represn = c.represn;
        QStringList abertos;
        // Set anew in each round because the function refers to this round's list, which ends with
        // the round.
        d.abrir = [&abertos](const QString &arquivo) { abertos << arquivo; };
        const ResultadoDaImpressao r = imprimePedido(db(), a, u"I"_s, m_pedido, 1, d);
        ASSERT_FALSE(r.relatorio.isEmpty());
        EXPECT_EQ(abertos, QStringList{r.relatorio}) << "one file, opened once";
        QStringList papeis;
        // Asked for a page range, pdfinfo gives a size line for each page and not one for the
        // document. The range runs to nine, more than any case expects, so a surplus page would be
        // listed too.
        const QString info = programOutput(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"9"_s, r.relatorio});
        // The multiline option lets ^ match at each line. A line such as "Page 1 size: 612 x 792
        // pts (letter)" yields "letter".
        const QRegularExpression tamanho(u"^Page +\\d+ size: +[0-9.]+ x [0-9.]+ pts \\((\\w+)\\)"_s,
                                         QRegularExpression::MultilineOption);
        for (auto m = tamanho.globalMatch(info); m.hasNext();)
            papeis << m.next().captured(1);
        // Compares number, order and paper of the pages in one step.
        EXPECT_EQ(papeis, c.papeis) << info.toStdString();
        const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, r.relatorio, u"-"_s});
        for (const QString &p : c.presentes)
            EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
        for (const QString &p : c.ausentes)
            EXPECT_FALSE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
        if (c.papeis.size() == 2) {
            // The representative's page comes first, the order after it.
            EXPECT_LT(texto.indexOf(representante), texto.indexOf(duasColunas)) << texto.toStdString();
        }
    }
}

TEST_P(PedidoTest, TheBoardsSecondCopyIsMarkedAndTakesTheEquipmentsAddress)
{
    // Builds the report in memory and joins the texts of its pages, so no PDF is written. The bar
    // between them keeps two neighbouring texts from forming a match together.
    const auto textos = [](const DadosDoRelatorioDoPedido &d) {
        const report::Document doc = RelatorioDoPedido(d)->build();
        QStringList t;
        for (const report::DisplayPage &p : doc.pages)
            t << p.texts();
        return t.join(u'|');
    };
    const qint64 cdcli = db().scalar(u"SELECT CDCLI_V FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido})
                             .toLongLong();
    // EMPCLI is set along with the reference, since the equipment is looked up within the
    // customer's company.
    db().command(u"UPDATE T_VENDAS SET NRPEDCLI_V = 'SN-77', EMPCLI = 1 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s,
                 {m_pedido});
    // No complement is given for SN-77, which is why the street is expected bare below. SN-78 has
    // the same customer under company 2.
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, NUMERO_SERIAL, ENDERECO_INST, BAIRRO_INST, NUMERO_INST, "
                 "PONTO_REFERENCA_INST) VALUES (?, 1, 'SN-77', 'AV DAS TURBINAS', 'DISTRITO', '900', 'GALPAO 3'), "
                 "(?, 2, 'SN-78', 'RUA DE OUTRA LOJA', 'X', '1', '')"_s,
                 {cdcli, cdcli});
    const DadosDoRelatorioDoPedido d = LerReimpressaoDoPedido(db(), ambiente(ModoGrafico), m_pedido, 1);
    EXPECT_EQ(d.pedido.cliente.t("ENDCLI"), u"AV DAS TURBINAS"_s);
    // The equipment's reference point takes the place of the customer's along with the street.
    EXPECT_EQ(d.pedido.cliente.t("PREFCLI"), u"GALPAO 3"_s);
    const QString impresso = textos(d);
    EXPECT_TRUE(impresso.contains(u"RE-IMPRESSÃO !.."_s)) << impresso.toStdString();
    // Street, number and district are joined into one text on this report, in the form "street,
    // number - district".
    EXPECT_TRUE(impresso.contains(u"AV DAS TURBINAS, 900 - DISTRITO"_s)) << impresso.toStdString();
    // A reference naming no equipment of this customer's company: an empty address.
    db().command(u"UPDATE T_VENDAS SET NRPEDCLI_V = 'SN-78' WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
    const DadosDoRelatorioDoPedido vazio = LerReimpressaoDoPedido(db(), ambiente(ModoGrafico), m_pedido, 1);
    // This reading leaves the address empty for a reference that finds nothing. The readers behind
    // the graphic second copy and the order screen keep the customer's own address in the same
    // situation, so the two rules must not be merged.
    EXPECT_TRUE(vazio.pedido.cliente.t("ENDCLI").isEmpty());
    EXPECT_TRUE(vazio.pedido.cliente.t("BAICLI").isEmpty());
    // Without a reference, the customer's own address and no equipment.
    db().command(u"UPDATE T_VENDAS SET NRPEDCLI_V = NULL WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
    // The plain reading of the order takes no notice of the reference, which makes it the measure
    // for the customer's own street.
    EXPECT_EQ(LerReimpressaoDoPedido(db(), ambiente(ModoGrafico), m_pedido, 1).pedido.cliente.t("ENDCLI"),
              pedido().cliente.t("ENDCLI"));
    // The manufacturing order of the production board: its number in eight digits, no reprint mark.
    const QString fabricacao = textos(LerOrdemDeFabricacao(db(), ambiente(ModoGrafico), m_pedido, 1));
    EXPECT_TRUE(fabricacao.contains(u"ORDEM DE FABRICAÇÃO Nº"_s)) << fabricacao.toStdString();
    // Order 1 appears as 00000001 here, two digits more than on the order slips.
    EXPECT_TRUE(fabricacao.contains(QString::number(m_pedido).rightJustified(8, u'0'))) << fabricacao.toStdString();
    EXPECT_FALSE(fabricacao.contains(u"RE-IMPRESSÃO"_s));
    // The manufacturing order has a title of its own in place of the pre-sale's, though both go
    // through the same report builder.
    EXPECT_FALSE(fabricacao.contains(u"PRÉ-VENDA Nº"_s));
}

TEST_P(PedidoTest, DueDatesOfTheReportTakeTheRestOnTheLastAndShowTen)
{
    // From here on the test works on this copy alone: VencimentosDoPedido takes the changed values
    // from memory, and the database keeps its own.
    PedidoGravado p = pedido();
    p.venda.definir("TOTVEN_V", u"100"_s);
    QList<Vencimento> v = VencimentosDoPedido(p);
    ASSERT_EQ(v.size(), 3);
    EXPECT_EQ(v.at(0).valor.toString(2), u"33,33"_s);
    EXPECT_EQ(v.at(1).valor.toString(2), u"33,33"_s);
    // Two shares of 33,33 leave 33,34 of the 100, so the three add up to the total again.
    EXPECT_EQ(v.at(2).valor.toString(2), u"33,34"_s);
    // Ninety days after the issue on 25/03/2024.
    EXPECT_EQ(v.at(2).data, QDate(2024, 6, 23));
    // Twelve instalments of 8.33 %: ten are shown, none of them the rest.
    p.parcelas.clear();
    // Twelve shares of 8.33 come to 99.96, so the twelfth would be 8,37. It lies beyond the ten
    // shown, and each visible share has to be its own 8,33.
    for (int k = 1; k <= 12; ++k) {
        Registro r;
        r.definir("PERCPARC", u"8.33"_s);
        r.definir("DIASVENCTO", 30 * k);
        p.parcelas << r;
    }
    v = VencimentosDoPedido(p);
    // The list is cut after the rest has been assigned to the real last row. Cutting first would
    // make the tenth take it: 100 less nine times 8,33 is 25,03.
    ASSERT_EQ(v.size(), 10);
    for (const Vencimento &x : v)
        EXPECT_EQ(x.valor.toString(2), u"8,33"_s);
}

// The pre-sale's closing lines: the discount release the checks granted, in
// double width after the closing message, and the form feed of a company
// that asks for one.
TEST_P(PedidoTest, PreSaleEndsWithTheDiscountReleaseAndTheCompanysFeed)
{
    // The order is the same in all cases; only the two settings below vary.
    const PedidoGravado p = pedido();
    // Serves as the anchor: what follows this line is the end of the slip that the cases describe.
    const QString mensagem = u"Quem usa o Vendrix, atende mais rápido!"_s;
    const struct
    {
        const char *regra;
        QString liberacao, tporcemp;
        // The release adds a line and does not use up a blank one: eleven blanks follow with it or
        // without it. The feed takes the place of the last blank, so ten blanks and the feed make
        // eleven again.
        QStringList fim; // the lines after the closing message
    } casos[] = {
        {"a release prints its line", u"DESCONTO LIBERADO POR SUP1"_s, u"N"_s,
         QStringList{SO + u"DESCONTO LIBERADO POR SUP1"_s} + QStringList(11, QString())},
        {"no release, no line", QString(), u"N"_s, QStringList(11, QString())},
        {"the company's feed ends the page", u"DESCONTO LIBERADO POR 7"_s, u"S"_s,
         QStringList{SO + u"DESCONTO LIBERADO POR 7"_s} + QStringList(10, QString()) + QStringList{FF}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        AmbienteDeImpressao a = ambiente(Modo80);
        // The release text travels in this field and is printed as it stands; an empty one prints
        // no line.
        a.descricaoAnterior = c.liberacao;
        a.tporcemp = c.tporcemp;
        const QStringList l = LinhasDaPreVenda80(p, a);
        const qsizetype i = l.indexOf(mensagem);
        // Without the message the index would be -1, and mid() would then compare the slip from
        // its start.
        ASSERT_GE(i, 0) << l.join(u'\n').toStdString();
        // Compares everything up to the end of the slip, so an extra blank line fails as well.
        EXPECT_EQ(l.mid(i + 1), c.fim);
    }
}

// Each price rule of an item line on distinct prices (list 40,00 against
// 35,50 practised), the address each delivery kind takes, the walk-in
// consumer without phones, the goods handed over at once and the approval
// notice.
TEST_P(PedidoTest, PreSaleLinesFollowThePriceAddressAndDeliveryRules)
{
    // The blocks below share one order and run in sequence: each UPDATE stays in force for the
    // blocks after it unless it is undone. Moving a block can change the delivery kind, the prices
    // or the address that the next one expects.
    Session &s = db();
    // List and practised price were not told apart by the slip's usual data; 40,00 against 35,50
    // shows which of them each column takes.
    s.command(u"UPDATE T_ITSVEN SET PRECVEN_IV = 40 WHERE NRVEN_IV = ? AND EMPVEN = 1 AND CDITEM_IV = 10"_s, {m_pedido});
    // The customer gets a delivery address different from his own in each field. It comes into
    // play only in the block that removes the order's own delivery address.
    s.command(u"UPDATE T_CLI SET ENDENT = 'RUA DA ENTREGA 9', BAIENT = 'AGUA VERDE', COMENT = 'CASA 2', "
              "CEPENT = '80240000', CIDENT = 'ARAUCARIA', ESTENT = 'PR' WHERE CDCLI = 55"_s);
    // Reads the order again on each call, so it sees the statements run just before it, and
    // applies the block's settings to a fresh copy.
    const auto linhas = [&](const std::function<void(AmbienteDeImpressao &)> &ajuste) {
        AmbienteDeImpressao a = ambiente(Modo80);
        ajuste(a);
        return LinhasDaPreVenda80(pedido(), a);
    };
    // Looks for whole lines, not parts of them, so each column's width and position is checked
    // with its content. The expected "000001" also ties the blocks to an order recorded as number
    // 1.
    const auto esperar = [](const QStringList &l, const QStringList &presentes, const QStringList &ausentes) {
        for (const QString &x : presentes)
            EXPECT_TRUE(l.contains(x)) << x.toStdString() << "\n" << l.join(u'\n').toStdString();
        for (const QString &x : ausentes)
            EXPECT_FALSE(l.contains(x)) << x.toStdString();
    };
    {
        SCOPED_TRACE("list and practised prices shown, no weight; the discount over the list prices");
        const QStringList l = linhas([](AmbienteDeImpressao &a) { a.mostraprcdesc = u"S"_s; });
        esperar(l,
                {SI + u"EMP CODIGO     QTDE  UN    DESCRICAO                                              MARCA               PRECO         Prc.C/Desc     TOTAL"_s,
                 u"01 0000010       2   UN  MARTELO UNHA 27MM                                        TRAMONTINA           40,00         35,50           71,00"_s},
                {});
        // 2 × 40,00 − 71,00 + 4,90 of the saw over a list of 538,60.
        EXPECT_TRUE(l.join(u'\n').contains(u".:: Vendrix ::.   ***** 2,58 *****"_s)) << l.join(u'\n').toStdString();
    }
    {
        SCOPED_TRACE("priced raw materials: the kit at 0,00, its raw materials with their prices, in italics");
        const QStringList l = linhas([](AmbienteDeImpressao &a) { a.verprcmp = u"S"_s; });
        // With priced materials the kit itself goes to 0,00, otherwise its value would be shown
        // twice. The material's line, 3 × 15,00 = 45,00, lies between the two codes that switch
        // italics on and off.
        esperar(l,
                {u"01 0000020       1   KT  KIT PORTAO                                                         0 PROPRIA               0,00            0,00"_s,
                 ESC + u"401 0000021       3   UN  DOBRADICA REFORCADA                                                0 PAPAIZ               15,00           45,00"_s + ESC + u'5'},
                {});
    }
    {
        SCOPED_TRACE("raw materials left out when the company does not list them");
        const QStringList l = linhas([](AmbienteDeImpressao &a) { a.impmpnopv = u"N"_s; });
        EXPECT_FALSE(l.join(u'\n').contains(u"DOBRADICA"_s));
        // The kit remains: leaving out the materials removes the parts, not the composite product
        // they belong to.
        EXPECT_TRUE(l.join(u'\n').contains(u"KIT PORTAO"_s));
    }
    // The same line serves two blocks, once between the double-strike codes and once plain: 3 ×
    // 32,90 = 98,70.
    const QString cimento =
        u"01 0000030       3   SC  CIMENTO CP II 50KG                                               150 VOTORAN              32,90           98,70"_s;
    const QString jaEntregue = ESC + u'4' + QString(30, u' ') + u"MERCADORIA JA ENTREGUE"_s + QString(29, u' ') + ESC + u'5';
    {
        SCOPED_TRACE("goods handed over at once: double strike, the notice and the wider serial line");
        const QStringList l = linhas([](AmbienteDeImpressao &a) { a.destimed = u"S"_s; });
        // Finds the cement's line with the codes that start and end double strike. The notice and
        // the serial line are then checked by their distance from it, so they must follow it
        // directly.
        const qsizetype i = l.indexOf(ESC + u'G' + cimento + ESC + u'H');
        ASSERT_GE(i, 0) << l.join(u'\n').toStdString();
        EXPECT_EQ(l.at(i + 1), jaEntregue);
        EXPECT_EQ(l.at(i + 2), ESC + u'4' + QString(25, u' ') + ESC + u'5');
    }
    {
        SCOPED_TRACE("an immediate order prints the same goods plain");
        // The kind of delivery changes while destimed stays "S", which shows that both have to
        // agree before goods are marked as handed over.
        s.command(u"UPDATE T_VENDAS SET TPENT = 'I' WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
        const QStringList l = linhas([](AmbienteDeImpressao &a) { a.destimed = u"S"_s; });
        esperar(l, {cimento, SO + u"PRE-VENDA: 000001 - IMEDIATA"_s}, {jaEntregue});
    }
    {
        SCOPED_TRACE("a kind that is not a delivery takes the customer's own address and reference");
        // From here the order is one the customer collects. The delivery address it was recorded
        // with is still in its table and has to be passed over.
        s.command(u"UPDATE T_VENDAS SET TPENT = 'V' WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
        const QStringList l = linhas([](AmbienteDeImpressao &) {});
        esperar(l,
                {SO + u"PRE-VENDA: 000001 - VEM BUSCAR"_s,
                 u"ENDERECO : RUA DAS PALMEIRAS, BATEL                       CELULAR: 988887777"_s,
                 u"COMPLEMENTO: APTO 12"_s,
                 u"CIDADE   : CURITIBA/PR  FONE: 999887766, 988776655            CEP: 80420000"_s,
                 u"PONT REF : PERTO DA IGREJA"_s},
                {u"COMPLEMENTO: FUNDOS"_s});
    }
    {
        SCOPED_TRACE("the walk-in consumer: no address, no phones of his; the seller's extension stays");
        // Customer 55 is the order's own, so naming his code as the consumer's turns this order
        // into a walk-in sale. The labels still print, with nothing after them but the separators;
        // the seller's number is not his and stays.
        const QStringList l = linhas([](AmbienteDeImpressao &a) { a.codcons = 55; });
        esperar(l,
                {u"ENDERECO : , "_s + QString(45, u' ') + u"CELULAR: 988887777"_s,
                 u"CIDADE   : /  FONE: , "_s + QString(32, u' ') + u"        CEP: "_s},
                {u"COMPLEMENTO: APTO 12"_s});
    }
    {
        SCOPED_TRACE("the mobile line is the seller's extension: none for a seller without one");
        // Blanks count as no extension. The second expected line uses the customer's own second
        // phone, which must not fill the gap.
        s.command(u"UPDATE T_VENDE SET RAMAL = '  ' WHERE CDVEN = 3"_s);
        const QStringList l = linhas([](AmbienteDeImpressao &) {});
        esperar(l, {u"ENDERECO : RUA DAS PALMEIRAS, BATEL                       CELULAR: "_s},
                {u"ENDERECO : RUA DAS PALMEIRAS, BATEL                       CELULAR: 988776655"_s});
        // Put back because the block after this one expects the seller's number again.
        s.command(u"UPDATE T_VENDE SET RAMAL = '988887777' WHERE CDVEN = 3"_s);
    }
    {
        SCOPED_TRACE("a delivery without its own address takes the customer's delivery address");
        s.command(u"UPDATE T_VENDAS SET TPENT = 'D' WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
        // Removes the order's own delivery address, so the one stored with the customer is what
        // remains to be used. The reference point still comes from his main address.
        s.command(u"DELETE FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = 1"_s, {m_pedido});
        const QStringList l = linhas([](AmbienteDeImpressao &) {});
        esperar(l,
                {SO + u"PRE-VENDA: 000001 - DELIVERY"_s,
                 u"ENDERECO : RUA DA ENTREGA 9, AGUA VERDE                   CELULAR: 988887777"_s,
                 u"COMPLEMENTO: CASA 2"_s,
                 u"CIDADE   : ARAUCARIA/PR  FONE: 999887766, 988776655           CEP: 80240000"_s,
                 u"PONT REF : PERTO DA IGREJA"_s},
                {});
    }
    // Two decimals at least and up to four when the weight has them: 3 is "3,00", 62.5 is "62,50",
    // 1.2345 stays whole. The text is padded to eight characters, so the columns after it do not
    // move.
    for (const auto &[peso, texto] : {std::pair{"1.2345", "1,2345  "}, std::pair{"62.5", "62,50   "}, std::pair{"3", "3,00    "}}) {
        SCOPED_TRACE("the weight as the screen's total weight shows it: " + std::string(peso));
        s.command(u"UPDATE T_VENDAS SET PESOVOL_V = ? WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {QString::fromLatin1(peso), m_pedido});
        const QStringList l = linhas([](AmbienteDeImpressao &) {});
        EXPECT_TRUE(l.contains(u"PESO: "_s + QString::fromLatin1(texto)
                               + u" SUB-TOTAL: 529,60    DESC: 4,90                 TOTAL: 524,70"_s))
            << l.join(u'\n').toStdString();
    }
    {
        SCOPED_TRACE("no trade name: the company's name; no instalments: no titles; nothing listed: 0,00 %");
        // A trade name of blanks is treated as none, so the heading falls back to the company's
        // name.
        s.command(u"UPDATE T_EMP SET FANTEMP = '  ' WHERE CDEMP = 1"_s);
        // Without plan rows there is nothing to list, and the heading "TITULOS" goes with them.
        s.command(u"DELETE FROM T_FPGTO2 WHERE CDFPGTO = 7"_s);
        // With all prices at zero the list total is zero too, and the discount has nothing to be
        // divided by; the slip must say 0,00.
        s.command(u"UPDATE T_ITSVEN SET PRECVEN_IV = 0, PRECPRA_IV = 0 WHERE NRVEN_IV = ? AND EMPVEN = 1"_s, {m_pedido});
        const QStringList l = linhas([](AmbienteDeImpressao &) {});
        EXPECT_EQ(l.value(0), DC2 + u"LOJA CENTRO MATERIAIS LTDA FONE: 33334444             DATA: 25/03/2024 10:30:00"_s);
        const QString texto = l.join(u'\n');
        EXPECT_FALSE(texto.contains(u"TITULOS"_s));
        EXPECT_TRUE(texto.contains(u".:: Vendrix ::.   ***** 0,00 *****"_s)) << texto.toStdString();
    }
    const QString cautela = ESC + u"GATENCAO: TODA CAUTELA SERA FATURADA ANTES DO FIM DE CADA MES!!!"_s + ESC + u'H';
    // Only "7" brings the notice, the code of the payment form whose plan was deleted above.
    // Another code and an empty one leave it out, so an unset company setting never warns.
    for (const auto &[codigo, avisa] : {std::pair{u"7"_s, true}, std::pair{u"8"_s, false}, std::pair{QString(), false}}) {
        SCOPED_TRACE(codigo.toStdString());
        const QStringList l = linhas([&](AmbienteDeImpressao &a) { a.codcautela = codigo; });
        const qsizetype i = l.indexOf(cautela);
        EXPECT_EQ(i >= 0, avisa);
        if (i >= 0) {
            // Two blank lines come before the notice and the dashed rule right after it, which
            // places it in the slip and not just somewhere on it.
            EXPECT_EQ(l.at(i - 1), QString());
            EXPECT_EQ(l.at(i - 2), QString());
            EXPECT_EQ(l.at(i + 1), DC2 + u"-  -  -  -  -  -  -  -  -  -  -  --  -  --  -  --  -  --  -  --  -  --  -  --  -"_s);
        }
    }
}

// The customer's document on the order report: its digits in the person
// mask up to 11 stored characters, in the company mask above; the result
// ends with the digits.
TEST(DocumentoDoClienteDoPedido, TheMaskGoesByTheStoredLength)
{
    // The mask ends where the digits end, without a dangling sign: nine digits give "123.456.789"
    // and no hyphen. One character more than eleven switches to the company mask, so twelve digits
    // give "12.345.678/9012". A text with no digits gives an empty result, not bare punctuation.
    const struct
    {
        const char *regra, *texto, *esperado;
    } casos[] = {
        {"empty", "", ""},
        {"no digits", "  ISENTO ", ""},
        {"a person's eleven digits", "12345678909", "123.456.789-09"},
        {"a company's fourteen digits", "12345678000195", "12.345.678/0001-95"},
        {"short: ends with the digits", "123456789", "123.456.789"},
        {"twelve characters: the company mask", "123456789012", "12.345.678/9012"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DocumentoDoCliente(QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado)) << c.regra;
}

// Instantiates the database tests of PedidoTest. The document test just above is a plain TEST and
// runs without it.
VX_DB_TEST_SUITE(PedidoTest);

} // namespace
} // namespace vx::test
