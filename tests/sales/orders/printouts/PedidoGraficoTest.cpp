// The graphic second copies of a recorded order: the layout a print mode
// chooses, the order page, the two copies side by side, the service order
// with its receipt and the exchange form, each a PDF read back by pdftotext.

#include "tests/sales/orders/printouts/PedidoDeTeste.h"

#include "core/db/Session.h"
#include "sales/orders/printouts/PedidoGrafico.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace vx::sales::impressos;

namespace vx::test {
namespace {

// The -layout switch keeps the cells of a printed row on one text line, which the tests rely on
// when they look for a line ending in "0,00 0,00" or for sixty characters in a row. The final "-"
// sends the text to standard output, from where programOutput returns it.
QString textoDoPdf(const QString &pdf)
{
    return programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
}

// "Pages:" and "Page size:" of pdfinfo.
QString paginasETamanho(const QString &pdf)
{
    // Page count and paper are folded into one string so that a single comparison checks both. A
    // one-page letter file gives "Pages: 1 | Page size: 612 x 792 pts (letter)"; simplified()
    // removes the padding pdfinfo puts after each label.
    const QString info = programOutput(u"pdfinfo"_s, {pdf});
    QStringList r;
    for (const QString &l : info.split(u'\n'))
        if (l.startsWith(u"Pages:"_s) || l.startsWith(u"Page size:"_s))
            r << l.simplified();
    return r.join(u" | "_s);
}

// Counts occurrences in the whole text, across pages and columns. That is how a test tells one
// copy from two: contains() would pass in both cases.
qsizetype vezes(const QString &texto, const QString &trecho)
{
    return texto.count(trecho);
}

// Works on the order recorded by the base fixture, whose number is m_pedido. What a test writes to
// that order must be in the database before the order is read, because the data handed to
// GravarPedidoGrafico is a finished snapshot.
class PedidoGraficoTest : public PedidoDeTeste
{
protected:
    // Pads to six digits, so order 1 is looked for as "000001"; a longer number stays whole.
    QString numero() const { return QString::number(m_pedido).rightJustified(6, u'0'); }
    // Adds one title to the recorded order. The amount is a string with a decimal point, the due
    // date is dd/MM/yyyy, and the customer is fixed at 55.
    void titulo(int seq, const QString &vencimento, const char *valor, const char *status, int empresa = 1)
    {
        // The title number is 700 plus the company, 701 for company 1 and 702 for company 2, so
        // titles of two companies can share a sequence number. NRVEN is the same order number for
        // both, which leaves CODEMP as what tells them apart.
        db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, VALTIT, VENTIT, STATIT, NRVEN) "
                     "VALUES (?, ?, ?, 55, ?, ?, ?, ?)"_s,
                     {empresa, 700 + empresa, seq, QString::fromLatin1(valor), QDateTime(QDate::fromString(vencimento, u"dd/MM/yyyy"_s), QTime(0, 0)),
                      QString::fromLatin1(status), m_pedido});
    }
};

TEST(LayoutDaSegundaVia, ThePrintModeChoosesTheLayout)
{
    // The mode text has to match as a whole: "MODO GRÁFICO A4" begins like a graphic mode and
    // still gives no layout. The service order flag changes the result only for "MODO GRÁFICO";
    // two columns stays two columns with it or without it.
    const struct
    {
        QString modo;
        bool os;
        // An empty optional means that the mode has no graphic second copy, as for a text mode or
        // a mode never set.
        std::optional<LayoutDoPedido> esperado;
    } casos[] = {
        {u"MODO GRÁFICO"_s, false, LayoutDoPedido::Pedido},
        {u"MODO GRÁFICO"_s, true, LayoutDoPedido::OrdemDeServico},
        {u"MODO GRÁFICO 2 COLUNAS"_s, false, LayoutDoPedido::DuasColunas},
        {u"MODO GRÁFICO 2 COLUNAS"_s, true, LayoutDoPedido::DuasColunas},
        {u"MODO GRÁFICO A4"_s, false, std::nullopt},
        {u"MODO TEXTO 80 cols"_s, true, std::nullopt},
        {QString(), false, std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LayoutDaSegundaVia(c.modo, c.os), c.esperado) << c.modo.toStdString() << " " << c.os;
}

TEST_P(PedidoGraficoTest, DueDatesAreTheOrdersTitlesElseThePlanOfItsPaymentForm)
{
    // No title: the 30/60/90 plan over 524,70 from the issue date, the last the rest.
    DadosDoPedidoGrafico d = LerSegundaViaGrafica(db(), ambiente(ModoGrafico), m_pedido, 1);
    // The order has no title yet, so this counts the three rows of the payment form's plan.
    EXPECT_EQ(d.titulos, 3);
    ASSERT_EQ(d.relatorio.vencimentos.size(), 3);
    // Issued on 25/03/2024, the order has its first share thirty days later, on 24/04/2024.
    EXPECT_EQ(d.relatorio.vencimentos.at(0).data, QDate(2024, 4, 24));
    EXPECT_EQ(d.relatorio.vencimentos.at(0).valor.toString(2), u"174,88"_s);
    // The last share is what the others leave: 524,70 less twice 174,88 is 174,94. Giving it the
    // same cut amount as the others would lose six cents of the total.
    EXPECT_EQ(d.relatorio.vencimentos.at(2).valor.toString(2), u"174,94"_s);

    // Twelve titles of the order (written out of order), a cancelled one and
    // one of another company under the same number: twelve counted, the first
    // ten in due order shown.
    for (int k = 12; k >= 1; --k)
        titulo(k, QDate(2024, 4, 1).addMonths(k - 1).toString(u"dd/MM/yyyy"_s), k == 11 ? "11.11" : "40.00", "A");
    // Due before all the titles written in the loop, so a cancelled title that slipped through
    // would show up as the first date as well as in the count.
    titulo(13, u"01/03/2024"_s, "999.00", "C");
    // Also due before the loop's titles, with the order's number but company 2. It fails the count
    // and the first date if the reading goes by order number alone.
    titulo(1, u"02/03/2024"_s, "888.00", "A", 2);
    d = LerSegundaViaGrafica(db(), ambiente(ModoGrafico), m_pedido, 1);
    // The counter holds all the titles found, while the list stops at ten. The two are meant to
    // differ, so neither can be derived from the other.
    EXPECT_EQ(d.titulos, 12);
    ASSERT_EQ(d.relatorio.vencimentos.size(), 10);
    EXPECT_EQ(d.relatorio.vencimentos.first().data, QDate(2024, 4, 1));
    // Title k falls due k - 1 months after 01/04/2024, so the tenth is due on 01/01/2025. The
    // insertion ran from twelve down to one, which means this date is last only if the titles were
    // sorted.
    EXPECT_EQ(d.relatorio.vencimentos.last().data, QDate(2025, 1, 1));

    const QString texto = textoDoPdf(GravarPedidoGrafico(d, LayoutDoPedido::Pedido));
    for (const QString &esperado : {u"Vencimentos"_s, u"01/04/2024"_s, u"01/01/2025"_s, u"40,00"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // Each text belongs to one title that must stay off the page: the eleventh by date and by its
    // own amount 11,11, the twelfth by date, the cancelled one and the other company's by amount.
    for (const QString &ausente : {u"01/02/2025"_s, u"01/03/2025"_s, u"11,11"_s, u"999,00"_s, u"888,00"_s})
        EXPECT_FALSE(texto.contains(ausente)) << ausente.toStdString();
}

// Without titles the due dates come from the payment form's plan: each
// share of the total rounded to thousandths and then cut to cents, the last
// one the rest, ten at most shown and every row counted.
TEST_P(PedidoGraficoTest, ProjectedDueDatesFollowThePlanOfThePaymentForm)
{
    // With a total of 100 each percentage reads directly as an amount, which makes the rounding
    // visible in the expected values.
    db().command(u"UPDATE T_VENDAS SET TOTVEN_V = 100 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
    // The issue date is read from the row, so the expected slots can be written as days after it
    // and do not depend on the fixture's date.
    const QDate emissao =
        db().scalar(u"SELECT EMISVEN_V FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido}).toDateTime().date();
    struct Parcela
    {
        int dias;
        const char *percentual;
    };
    // In the thousandths case, 10.0096 becomes 10.010 and then 10,01, where cutting at once would
    // give 10,00; 10.0055 still ends at 10,00. The last share is 100 - 10,00 - 10,01 = 79,99, not
    // its own 79,98. In the twelve-row case the tenth slot is 8,33 because the rest, 8,37, belongs
    // to the twelfth row, which is not shown.
    const struct
    {
        const char *nome;
        QList<Parcela> plano;
        // The number of plan rows, not of slots shown: twelve rows count twelve although ten are
        // listed.
        int titulos;
        QStringList esperado; // "days after issue: amount" of each slot shown
    } casos[] = {
        {"cash: the whole total on its day", {{0, "100"}}, 1, {u"0: 100,00"_s}},
        {"thousandths rounded, then cut",
         {{15, "10.0055"}, {45, "10.0096"}, {75, "79.9849"}},
         3,
         {u"15: 10,00"_s, u"45: 10,01"_s, u"75: 79,99"_s}},
        {"twelve rows: ten shown, the tenth its own share",
         {{30, "8.33"}, {60, "8.33"}, {90, "8.33"}, {120, "8.33"}, {150, "8.33"}, {180, "8.33"},
          {210, "8.33"}, {240, "8.33"}, {270, "8.33"}, {300, "8.33"}, {330, "8.33"}, {360, "8.37"}},
         12,
         {u"30: 8,33"_s, u"60: 8,33"_s, u"90: 8,33"_s, u"120: 8,33"_s, u"150: 8,33"_s, u"180: 8,33"_s,
          u"210: 8,33"_s, u"240: 8,33"_s, u"270: 8,33"_s, u"300: 8,33"_s}},
        {"no plan rows", {}, 0, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // All cases rewrite the plan of payment form 7, so the rows of the case before have to go
        // first; otherwise their shares would mix with the new ones.
        db().command(u"DELETE FROM T_FPGTO2 WHERE CDFPGTO = 7"_s);
        // Restarts for each case and is raised before use, so the rows are numbered from 1 in the
        // order the case lists them.
        int seq = 0;
        for (const Parcela &p : c.plano)
            db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (7, ?, ?, ?)"_s,
                         {p.dias, QString::fromLatin1(p.percentual), ++seq});
        const DadosDoPedidoGrafico d = LerSegundaViaGrafica(db(), ambiente(ModoGrafico), m_pedido, 1);
        EXPECT_EQ(d.titulos, c.titulos);
        QStringList obtido;
        for (const Vencimento &v : d.relatorio.vencimentos)
            obtido << u"%1: %2"_s.arg(emissao.daysTo(v.data)).arg(v.valor.toString(2, true));
        // Comparing the joined texts as a list checks number, order, day and amount of the slots
        // at once. The case without plan rows must give an empty list.
        EXPECT_EQ(obtido, c.esperado);
        const QString texto = textoDoPdf(GravarPedidoGrafico(d, LayoutDoPedido::Pedido));
        // The heading goes with the counter: an order with no titles and no plan rows prints no
        // "Vencimentos" band at all.
        EXPECT_EQ(texto.contains(u"Vencimentos"_s), c.titulos > 0) << texto.toStdString();
        // Only the thousandths case has three rows, so its amounts are the ones looked up again on
        // the page.
        if (c.plano.size() == 3)
            for (const QString &valor : {u"10,00"_s, u"10,01"_s, u"79,99"_s})
                EXPECT_TRUE(texto.contains(valor)) << valor.toStdString() << "\n" << texto.toStdString();
    }
}

// The notes in three lines of sixty, cut at 180; cash handed over puts the
// change line in place of the third.
TEST_P(PedidoGraficoTest, NotesAreCutAtOneHundredEightyAndCashTakesTheThirdLine)
{
    // Three different letters make the blocks distinguishable, and sixty in a row are found only
    // if a line is neither wrapped nor cut before its end.
    const QString um = QString(60, u'A'), dois = QString(60, u'B'), tres = QString(60, u'C');
    // "FIMDONOTA" starts at character 181, the first one beyond the cut. Cash is set to zero in
    // the same statement, so that the third line is free for the note.
    db().command(u"UPDATE T_VENDAS SET OBSVEN_V = ?, VLRPGDINH = 0 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s,
                 {um + dois + tres + u"FIMDONOTA"_s, m_pedido});
    QString texto = textoDoPdf(GravarPedidoGrafico(LerSegundaViaGrafica(db(), ambiente(ModoGrafico), m_pedido, 1),
                                                   LayoutDoPedido::Pedido));
    for (const QString &l : {um, dois, tres})
        EXPECT_TRUE(texto.contains(l)) << l.left(1).toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"FIMDONOTA"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Troco para"_s));
    // The note stays as it was; only the cash changes, so the difference between the two pages
    // comes from the change line.
    db().command(u"UPDATE T_VENDAS SET VLRPGDINH = 1234.5 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
    texto = textoDoPdf(GravarPedidoGrafico(LerSegundaViaGrafica(db(), ambiente(ModoGrafico), m_pedido, 1),
                                           LayoutDoPedido::Pedido));
    EXPECT_TRUE(texto.contains(um) && texto.contains(dois)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(tres)) << texto.toStdString();
    // The line shows the cash handed over, 1234.5 as "1.234,50", and not the change that results
    // from it.
    EXPECT_TRUE(texto.contains(u"Troco para: R$ 1.234,50"_s)) << texto.toStdString();
}

// The raw materials of a composite item: on the page, in italics under the
// note, when the company prints them on the sales order; left out, with no
// note, when it does not.
TEST_P(PedidoGraficoTest, RawMaterialsFollowTheCompanysSetting)
{
    for (const QString &imprime : {u"S"_s, u"N"_s}) {
        SCOPED_TRACE(imprime.toStdString());
        AmbienteDeImpressao a = ambiente(ModoGrafico);
        a.impmpnopv = imprime;
        const QString texto =
            textoDoPdf(GravarPedidoGrafico(LerSegundaViaGrafica(db(), a, m_pedido, 1), LayoutDoPedido::Pedido));
        // One flag drives the material lines and the note, since the two must appear and disappear
        // together. The hammer is an ordinary product and is expected under both settings.
        const bool com = imprime == u"S"_s;
        EXPECT_EQ(texto.contains(u"DOBRADICA REFORCADA"_s), com) << texto.toStdString();
        EXPECT_EQ(texto.contains(u"PARAFUSO 5/16"_s), com);
        EXPECT_EQ(texto.contains(u"P.S.: * Em itálico estão as matérias primas utilizadas na composição dos produtos"_s), com);
        EXPECT_TRUE(texto.contains(u"MARTELO UNHA 27MM"_s));
        QStringList materias;
        for (const QString &l : texto.split(u'\n'))
            if (l.contains(u"DOBRADICA REFORCADA"_s))
                materias << l.simplified();
        // Stops the test before materias[0] is read from an empty list, and also catches a
        // material listed twice.
        ASSERT_EQ(materias.size(), com ? 1 : 0);
        if (com)
            EXPECT_TRUE(materias[0].endsWith(u"0,00 0,00"_s)) << "a raw material without its price: " << materias[0].toStdString();
    }
}

// The reprint from the consultation lists a raw material at no price, also
// where the terminal shows raw-material prices on the order it prints.
TEST_P(PedidoGraficoTest, ReprintedRawMaterialsGoWithoutTheirPriceWhateverTheTerminalShows)
{
    for (const QString &mostraPreco : {u"S"_s, u"N"_s}) {
        SCOPED_TRACE(mostraPreco.toStdString());
        AmbienteDeImpressao a = ambiente(ModoGrafico);
        a.impmpnopv = u"S"_s;
        // The one setting that varies. The expectations below do not look at it, which is the
        // point: both rounds must give the same zero prices.
        a.verprcmp = mostraPreco;
        const DadosDoPedidoGrafico d = LerSegundaViaGrafica(db(), a, m_pedido, 1);
        int materias = 0;
        // Checks the data before the page. Materials must carry exactly zero and the other items a
        // price above zero, so a reader that blanked all prices would fail too.
        for (const Registro &i : d.relatorio.itens) {
            if (i.sim("MP")) {
                ++materias;
                EXPECT_EQ(i.m("PRECPRA_IV"), Currency()) << i.t("DEITEM_IV").toStdString();
            } else {
                EXPECT_GT(i.m("PRECPRA_IV"), Currency()) << i.t("DEITEM_IV").toStdString();
            }
        }
        // Without a raw material in the order, the zero-price check above would never run and the
        // test would pass on nothing.
        EXPECT_GT(materias, 0);
        const QString texto = textoDoPdf(GravarPedidoGrafico(d, LayoutDoPedido::Pedido));
        QStringList linhas;
        for (const QString &l : texto.split(u'\n'))
            if (l.contains(u"DOBRADICA REFORCADA"_s))
                linhas << l.simplified();
        ASSERT_EQ(linhas.size(), 1) << texto.toStdString();
        EXPECT_TRUE(linhas[0].endsWith(u"0,00 0,00"_s)) << linhas[0].toStdString();
    }
}

// "Itens:" on the reprint sums the quantities of the lines it lists, in
// thousands and two decimals: the raw materials only where the company
// lists them, a returned line never.
TEST_P(PedidoGraficoTest, TheItemsCountSumsTheListedLinesQuantities)
{
    const QVariantList pedido{m_pedido};
    // Quantities of two sizes make the sum tell what went into it: quarters come from raw
    // materials, 1234.5 from products. A line whose MP is null falls to the ELSE branch and counts
    // as a product.
    db().command(u"UPDATE T_ITSVEN SET QTDESOL_IV = CASE WHEN MP = 'S' THEN 0.25 ELSE 1234.5 END WHERE NRVEN_IV = ?"_s,
                 pedido);
    // Counts the lines of company 1 that are not returned, a null ST being taken as 'S'. The last
    // condition is filled in for products or for raw materials.
    const QString contar = u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = 1 AND COALESCE(ST, 'S') = 'S' "
                           "AND %1"_s;
    const int produtos = db().scalar(contar.arg(u"COALESCE(MP, 'N') <> 'S'"_s), pedido).toInt();
    const int materias = db().scalar(contar.arg(u"MP = 'S'"_s), pedido).toInt();
    // Both kinds must be present, or the difference between the two settings could not be seen.
    ASSERT_GT(produtos, 0);
    ASSERT_GT(materias, 0);
    // A returned line of the same order is not counted.
    const int devolvidas = db().command(
        u"UPDATE T_ITSVEN SET ST = 'E' WHERE REGISTRO = (SELECT MAX(REGISTRO) FROM T_ITSVEN WHERE NRVEN_IV = ? "
        "AND EMPVEN = 1 AND COALESCE(ST, 'S') = 'S' AND COALESCE(MP, 'N') <> 'S')"_s,
        pedido);
    // The subquery picks a single product by its highest REGISTRO, so exactly one line changes to
    // 'E'.
    ASSERT_EQ(devolvidas, 1);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (const QString &imprime : {u"S"_s, u"N"_s}) {
        SCOPED_TRACE(imprime.toStdString());
        AmbienteDeImpressao a = ambiente(ModoGrafico);
        a.impmpnopv = imprime;
        // The products were counted before one was returned, hence the minus one. With three
        // products and two materials, for instance, it is 2 × 1234.5 + 0.5 = 2469.5, expected as
        // "2.469,50"; with the materials off, "2.469,00".
        const double soma = (produtos - 1) * 1234.5 + (imprime == u"S"_s ? materias * 0.25 : 0.0);
        const QString texto =
            textoDoPdf(GravarPedidoGrafico(LerSegundaViaGrafica(db(), a, m_pedido, 1), LayoutDoPedido::Pedido));
        // Takes everything up to the next blank, so separators and decimals are compared as
        // printed.
        const QRegularExpressionMatch m = QRegularExpression(u"Itens: (\\S+)"_s).match(texto);
        ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
        EXPECT_EQ(m.captured(1), brasil.toString(soma, 'f', 2));
        EXPECT_TRUE(m.captured(1).contains(u'.')) << "the thousands separator";
    }
}

TEST_P(PedidoGraficoTest, TheAddressFollowsTheOrdersReference)
{
    // The same customer has one piece of equipment under company 1 and one under company 2. Both
    // have an empty reference point.
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, NUMERO_SERIAL, ENDERECO_INST, COMPLEMENTO_INST, BAIRRO_INST, "
                 "NUMERO_INST, PONTO_REFERENCA_INST) VALUES (55, 1, 'SN-77', 'AV DAS TURBINAS', 'SALA 2', 'DISTRITO', "
                 "'900', ''), (55, 2, 'SN-78', 'RUA DE OUTRA LOJA', '', 'X', '1', '')"_s);
    // A null reference and a blank one differ: null gives street and complement, blanks give the
    // street alone. SN-77 brings street, complement and district of the equipment while the
    // customer's reference point stays. SN-78 belongs to company 2, so the customer's own address
    // is kept.
    const struct
    {
        const char *referencia; // nullptr: no reference at all
        QString endereco, bairro, referenciaDoLocal;
    } casos[] = {
        {nullptr, u"RUA DAS PALMEIRAS APTO 12"_s, u"BATEL"_s, u"PERTO DA IGREJA"_s},
        {"  ", u"RUA DAS PALMEIRAS"_s, u"BATEL"_s, u"PERTO DA IGREJA"_s},
        {"SN-77", u"AV DAS TURBINAS  SALA 2"_s, u"DISTRITO"_s, u"PERTO DA IGREJA"_s},
        {"SN-78", u"RUA DAS PALMEIRAS APTO 12"_s, u"BATEL"_s, u"PERTO DA IGREJA"_s},
    };
    for (const auto &c : casos) {
        // The null is bound as a string-typed null, which keeps it apart from the blank text of
        // the next case.
        db().command(u"UPDATE T_VENDAS SET NRPEDCLI_V = ? WHERE NRVEN_V = ? AND CDEMP_V = 1"_s,
                     {c.referencia ? QVariant(QString::fromLatin1(c.referencia)) : QVariant(QMetaType(QMetaType::QString)),
                      m_pedido});
        const Registro cliente = LerSegundaViaGrafica(db(), ambiente(ModoGrafico), m_pedido, 1).relatorio.pedido.cliente;
        const std::string caso = c.referencia ? c.referencia : "(null)";
        EXPECT_EQ(cliente.t("ENDCLI"), c.endereco) << caso;
        EXPECT_EQ(cliente.t("BAICLI"), c.bairro) << caso;
        EXPECT_EQ(cliente.t("PREFCLI"), c.referenciaDoLocal) << caso;
    }
}

TEST_P(PedidoGraficoTest, EachLayoutPrintsTheMarkedOrderOnItsPaper)
{
    // Two vehicles carry the order's number; the row with TD 'O' belongs to another kind of
    // document and must not reach the page.
    db().command(u"INSERT INTO T_VEICULOS (PLACA, MODELO, MARCAVEIC, ANOFAB, CIDORIG, UFORIG, CIDDEST, UFDEST, NUMDOC, "
                 "EMPDOC, TD) VALUES ('ABC1D23', 'CARGO 816', 'FORD', '2019', 'CURITIBA', 'PR', 'JOINVILLE', 'SC', ?, 1, "
                 "'V'), ('ZZZ0000', 'OUTRO', 'X', '1', 'A', 'B', 'C', 'D', ?, 1, 'O')"_s,
                 {m_pedido, m_pedido});
    // Read once for the three layouts, so what differs between the pages comes from the layout and
    // not from the data.
    const DadosDoPedidoGrafico d = LerSegundaViaGrafica(db(), ambiente(ModoGrafico), m_pedido, 1);
    const QString n = numero();
    const struct
    {
        LayoutDoPedido layout;
        QString papel;
        QStringList presentes;
        QStringList ausentes;
        QString contado; // a text each copy prints once
        // Two columns put both copies on one letter page, so its mark is expected twice with a
        // page count of one. The receipt text is also expected twice, over two A4 pages.
        qsizetype copias;
    } casos[] = {
        {LayoutDoPedido::Pedido,
         u"Pages: 1 | Page size: 612 x 792 pts (letter)"_s,
         {u"Pedido Nº"_s, n, u"RE-IMPRESSÃO !.."_s, u"JOSE DA SILVA"_s, u"123.456.789-09"_s, u"MARTELO UNHA 27MM"_s,
          u"CABO FIBRA"_s, u"71,00"_s, u"REFERENTE A:"_s, u"CARGO 816"_s, u"ABC1D23"_s, u"JOINVILLE/SC"_s,
          u"TOTAL DOS ITENS:"_s, u"529,60"_s, u"4,90"_s, u"524,70"_s, u"LIGAR ANTES DE ENTREGAR"_s,
          u"Troco para: R$ 429,70"_s, u"Vencimentos"_s,
          u"P.S.: * Em itálico estão as matérias primas utilizadas na composição dos produtos"_s,
          u"Saída: ____/____/______"_s},
         {u"ZZZ0000"_s, u"RECIBO"_s},
         u"Total do Pedido:"_s,
         1},
        {LayoutDoPedido::DuasColunas,
         u"Pages: 1 | Page size: 612 x 792 pts (letter)"_s,
         {n, u"MARTELO UNHA 27MM"_s, u"EMBRULHAR"_s, u"TOTAL DOS DESCONTOS:"_s, u"Assinatura do Cliente:"_s},
         {u"Vencimentos"_s},
         u"RE-IMPRESSÃO !.."_s,
         2},
        {LayoutDoPedido::OrdemDeServico,
         u"Pages: 2 | Page size: 595 x 842 pts (A4)"_s,
         {u"Ordem de Serviço:"_s, n, u"Técnico:"_s, u"CABO FIBRA"_s, u"SUB TOTAL:"_s, u"RECIBO:"_s,
          u"PAGAMENTO DA ORDEM DE SERVIÇO DE N.: "_s + QString::number(m_pedido), u"123.456.789-09"_s,
          u"QUINHENTOS E VINTE E QUATRO REAIS"_s, u"SETENTA CENTAVOS"_s},
         {u"Vencimentos"_s},
         u"Recebemos de :"_s,
         2},
    };
    for (const auto &c : casos) {
        const QString pdf = GravarPedidoGrafico(d, c.layout);
        EXPECT_EQ(paginasETamanho(pdf), c.papel) << int(c.layout) << " " << paginasETamanho(pdf).toStdString();
        const QString texto = textoDoPdf(pdf);
        for (const QString &p : c.presentes)
            EXPECT_TRUE(texto.contains(p)) << int(c.layout) << ": " << p.toStdString() << "\n" << texto.toStdString();
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(texto.contains(a)) << int(c.layout) << ": " << a.toStdString();
        // A half-drawn second copy would still pass the checks above, because those are satisfied
        // by a single occurrence.
        EXPECT_EQ(vezes(texto, c.contado), c.copias) << int(c.layout) << "\n" << texto.toStdString();
    }
}

TEST_P(PedidoGraficoTest, AnOrderWithoutDueDatesOrVehiclesLeavesTheirBandsOut)
{
    DadosDoPedidoGrafico d = LerSegundaViaGrafica(db(), ambiente(ModoGrafico), m_pedido, 1);
    // List and counter are emptied together, as the reader leaves them when an order has neither
    // titles nor plan rows.
    d.relatorio.vencimentos.clear();
    d.titulos = 0;
    const QString texto = textoDoPdf(GravarPedidoGrafico(d, LayoutDoPedido::Pedido));
    EXPECT_FALSE(texto.contains(u"Vencimentos"_s)) << texto.toStdString();
    // This test adds no vehicle to the order, so the band that names one has nothing to show.
    EXPECT_FALSE(texto.contains(u"REFERENTE A:"_s));
    EXPECT_TRUE(texto.contains(u"MARTELO UNHA 27MM"_s));
    // The board's copy: no due dates, its own mark.
    const DadosDoPedidoGrafico quadro =
        PedidoGraficoDoQuadro(db(), LerReimpressaoDoPedido(db(), ambiente(ModoGrafico), m_pedido, 1));
    EXPECT_EQ(quadro.titulos, 0);
    EXPECT_TRUE(quadro.relatorio.vencimentos.isEmpty());
    const QString doQuadro = textoDoPdf(GravarPedidoGrafico(quadro, LayoutDoPedido::DuasColunas));
    // One mark for each of the two copies that stand side by side.
    EXPECT_EQ(vezes(doQuadro, u"RE-IMPRESSÃO !.."_s), 2) << doQuadro.toStdString();
}

// The TEST_P bodies above run only for a suite that is instantiated, so a database fixture needs
// this line as well as its tests.
VX_DB_TEST_SUITE(PedidoGraficoTest);

} // namespace
} // namespace vx::test
