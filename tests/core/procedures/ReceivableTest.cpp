/*
 * Runs the procedures that create titles from a sale, an invoice or manual entry against a test
 * database, then reads T_REC back to check amounts, due dates, notes and owners. In the sale and
 * invoice tests, sale() stores a header and its number feeds the procedure's arguments. The title
 * number the procedure returns is the key with which titles() fetches the rows. Writes share one
 * transaction on db(), committed before the rows are checked. Expected dates follow either the
 * fixture's clock or the base date passed in, depending on the case.
 */
#include "core/db/Session.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SaleProcedures.h"
#include "tests/core/procedures/ProcedureFixture.h"

using namespace vx;
using namespace vx::procedures;

namespace {

class ReceivableTest : public test::ProcedureTest
{
protected:
    // Filled by position from the SELECT in titles(), so fields and columns must keep the same
    // order.
    struct Title
    {
        int nrtit, seqtit;
        Currency value;
        QDate due;
        QString note;
        int customer;
        int owner;
    };
    QList<Title> titles(int nrtit)
    {
        QList<Title> r;
        // The order by SEQTIT makes index 0 the first instalment, which the tests rely on when
        // they look for the cent, the tax or the rest.
        QSqlQuery q = db().exec(QStringLiteral("SELECT NRTIT, SEQTIT, VALTIT, VENTIT, OBSTIT, CODCLI, CODEMP FROM T_REC "
                                               "WHERE NRTIT = ? ORDER BY SEQTIT"),
                                {nrtit});
        while (q.next())
            r << Title{q.value(0).toInt(), q.value(1).toInt(), Currency::fromVariant(q.value(2)), dateOf(q.value(3)),
                       q.value(4).toString(), q.value(5).toInt(), q.value(6).toInt()};
        q.finish();
        return r;
    }
    int sale(const char *total, const char *orderNumber = "OC-77", int cdemp = 1)
    {
        Parameters h = saleHeader(total);
        // Setting a key that is already present replaces its value, so these win over the
        // fixture's header.
        h("nrpedcli_v", orderNumber)("cdemp_v", cdemp);
        return stpCabVenda(db(), h, m_clock);
    }
    // cdfpg picks the term: 7 has three instalments, 8 a single one on day 0, and 99 none. cdtpg 2
    // brings the card fee and its operator.
    Parameters bySale(int nrven, int cdtpg, int cdfpg = 7)
    {
        return {{"cdemp", 1},   {"nrven", nrven}, {"cdcli", 5},     {"cdven", 3},     {"cdtpg", cdtpg},
                {"cdfpg", cdfpg}, {"PORTADOR", 2}, {"empcli", 1},   {"empven", 1},    {"obstit", "VENDA"},
                {"database", QDateTime(QDate(2024, 1, 31), QTime(0, 0))}};
    }
};

TEST_P(ReceivableTest, FeeGoesToOneDecimalAndTheCardOperatorIsTheCustomer)
{
    Transaction tx(db());
    // The 100.00 is split into 33.34, 33.33 and 33.33 before the fee of 2.5 % is taken from each.
    const int nrtit = stp_insTitPorVend(db(), bySale(sale("100.00"), 2));
    tx.commit();
    const QList<Title> t = titles(nrtit);
    ASSERT_EQ(t.size(), 3);
    // 33.34 × 0.975 = 32.5065 → 32.5; 33.33 × 0.975 = 32.49675 → 32.5.
    EXPECT_EQ(t[0].value, money("32.5"));
    EXPECT_EQ(t[1].value, money("32.5"));
    EXPECT_EQ(t[2].value, money("32.5"));
    for (const Title &x : t) {
        // The arguments name customer 5; the titles must carry the operator's code instead.
        EXPECT_EQ(x.customer, 900);
        EXPECT_EQ(x.note, QStringLiteral("VENDA REF O.C.: OC-77"));
    }
}

TEST_P(ReceivableTest, TitlesNumberTableWideAndKeepTheNoteWithoutOrderNumber)
{
    Transaction tx(db());
    // Belongs to no sale here, which shows that numbering looks at the whole table: the next title
    // must be 42.
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, VALTIT) VALUES (41, 1, 5)"));
    const int first = stp_insTitPorVend(db(), bySale(sale("10", ""), 1, 8));
    const int second = stp_insTitPorVend(db(), bySale(sale("20", "  "), 1, 8));
    tx.commit();
    EXPECT_EQ(first, 42) << "goes on from the highest existing title";
    EXPECT_EQ(second, 43);
    ASSERT_EQ(titles(first).size(), 1);
    EXPECT_EQ(titles(first)[0].note, QStringLiteral("VENDA"));
    EXPECT_EQ(titles(first)[0].value, money("10"));
    // Day 0 of the term, emission 25 March, due day 10: 25 − 10 ≥ 10 → 10 April.
    EXPECT_EQ(titles(first)[0].due, QDate(2024, 4, 10));
}

TEST_P(ReceivableTest, RepresentativeCompanyGetsItsCommissionFromTheBaseDate)
{
    db().command(QStringLiteral("UPDATE T_EMP SET REPRESN = 'S' WHERE CDEMP = 2"));
    Transaction tx(db());
    const int nrven = sale("1000.00", "OC-1", 2);
    Parameters in = bySale(nrven, 1);
    // For a representative company cdemp carries the commission rate, 7.5, and the title's owner
    // comes from empven. Customer 6 has no fixed due day, so the dates show the bare 30 and 90
    // days from the base date.
    in("cdemp", "7.5")("empven", 2)("cdcli", 6);
    const int nrtit = stp_insTitPorVend(db(), in);
    tx.commit();
    const QList<Title> t = titles(nrtit);
    ASSERT_EQ(t.size(), 3);
    // 7.5 % of 1000.00 = 75.00 → 25.00 each; no fixed due day; base 31 January.
    EXPECT_EQ(t[0].value, money("25"));
    EXPECT_EQ(t[0].owner, 2);
    EXPECT_EQ(t[0].due, QDate(2024, 3, 1));
    EXPECT_EQ(t[2].due, QDate(2024, 4, 30));
}

TEST_P(ReceivableTest, TermWithoutInstalmentsOrUnknownSaleIsRefusedWithoutTitles)
{
    Transaction tx(db());
    const int nrven = sale("100");
    // Term 99 has no instalments to bill.
    EXPECT_THROW(stp_insTitPorVend(db(), bySale(nrven, 1, 99)), Error);
    EXPECT_THROW(stp_insTitPorVend(db(), bySale(nrven + 1, 1)), Error);
    // Commits on purpose: a title written before the refusal would then show in the count, while a
    // rollback would hide it.
    tx.commit();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC")), 0);
}

TEST_P(ReceivableTest, InvoiceTitlesCarryTheTaxSubstitutionOnTheFirst)
{
    Transaction tx(db());
    // The sale's 90 differs from the invoice's 100.00, so the amounts below prove that the invoice
    // total is what gets split.
    const int nrven = sale("90", "PEDIDO-LONGO-DEMAIS-123");
    const int nrtit =
        stp_insTitPorNF(db(),
                        {{"cdtpg", 1}, {"cdfpg", 7}, {"cdcli", 5}, {"cdemp", 1}, {"nrven", nrven}, {"cdven", 3},
                         {"numnf", 1234}, {"icmsub", "4.10"}, {"totnf", "100.00"}, {"portador", 1},
                         {"obstit", QString(60, u'N')}, {"empcli", 1}, {"empven", 1}, {"modnf", 55}, {"empnf", 1},
                         {"codnf", 9}, {"serieNF", "1"}},
                        m_clock);
    tx.commit();
    const QList<Title> t = titles(nrtit);
    ASSERT_EQ(t.size(), 3);
    // First instalment 33.34 plus the 4.10 of tax; without a fee the cents stay.
    EXPECT_EQ(t[0].value, money("37.44"));
    EXPECT_EQ(t[1].value, money("33.33"));
    // Order number cut to 15 characters; the note makes room for it in 60.
    EXPECT_EQ(t[0].note.size(), 60);
    // The joining text and 10 characters of order number take 21, which leaves 39 of the 60 N.
    EXPECT_TRUE(t[0].note.endsWith(QStringLiteral(" REF O.C.: PEDIDO-LON")))
        << qPrintable(t[0].note) << " (the header keeps 10 characters of the order number)";
    EXPECT_EQ(t[0].due, QDate(2024, 5, 10));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE GERADOPOR = 'NF' AND NUMNF = '1234'")), 3);
}

TEST_P(ReceivableTest, HandEnteredTitleLastInstalmentTakesTheRest)
{
    Transaction tx(db());
    // ValTit is the amount of one instalment and origval the whole debt: two of 30.00 leave 40.00
    // for the last. Due dates step by Intervalo, so the third falls 90 days after 31 January, on
    // 30 April.
    const Parameters in{{"Parcelas", 3}, {"Intervalo", 30}, {"DtReg", QDateTime(QDate(2024, 1, 31), QTime(15, 20))},
                        {"Codemp", 1},   {"CodCli", 5},     {"ValTit", "30.00"}, {"origval", "100.00"},
                        {"StaTit", "A"}, {"geradopor", "MA"}, {"ObsTit", "ENTRADA MANUAL"}};
    const int nrtit = stp_InsTitRec(db(), in);
    Parameters none = in;
    none("Parcelas", 0);
    // No instalments gives title number 0 here, not an Error as with a sale's term.
    EXPECT_EQ(stp_InsTitRec(db(), none), 0);
    tx.commit();
    const QList<Title> t = titles(nrtit);
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].value, money("30"));
    EXPECT_EQ(t[1].value, money("30"));
    EXPECT_EQ(t[2].value, money("40"));
    EXPECT_EQ(t[0].due, QDate(2024, 3, 1));
    EXPECT_EQ(t[2].due, QDate(2024, 4, 30));
    // The rows also carry their own title number in OLDNRTIT, compared as text.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE OLDNRTIT = ? AND GERADOPOR = 'MA'"),
                      {QString::number(nrtit)}),
              3);
}

} // namespace

// A TEST_P body runs only for the parameters of an instantiation, which this supplies.
VX_DB_TEST_SUITE(ReceivableTest);
