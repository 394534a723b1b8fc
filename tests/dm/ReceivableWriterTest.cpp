/*
 * Checks the routines that write receivables to T_REC and commissions to T_VENDAS, mostly by
 * running them on a real database and reading the rows back. The due-date rule is a plain function
 * and is tested from a table of dates without a database. The database tests insert their own
 * rows, call the routine inside a transaction, commit, and then compare counts and amounts. Rows
 * that must stay untouched are planted beside those that must change, so a condition lost from a
 * query shows up as a wrong count.
 */
#include "core/dm/TitulosEComissoes.h"
#include "core/db/Session.h"
#include "tests/procedures/ProcedureFixture.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

struct DueCase
{
    QDate paid;
    QDate due;
};

class RentalDueDate : public ::testing::TestWithParam<DueCase>
{
};

// Two rules apply in turn. A payment on 29 February 2024 falls back to the 28th, a Wednesday, and
// stays there. 28 February 2026 is a Saturday, so it moves two days to Monday, 2 March: the
// February limit is not applied again to the moved date.
TEST_P(RentalDueDate, FebruaryStopsAtThe28thAndWeekendsMoveToMonday)
{
    EXPECT_EQ(VencimentoDaLocacao(GetParam().paid), GetParam().due);
}

INSTANTIATE_TEST_SUITE_P(Cases, RentalDueDate,
                         ::testing::Values(DueCase{QDate(2024, 2, 29), QDate(2024, 2, 28)},  // leap year, Wednesday
                                           DueCase{QDate(2024, 3, 23), QDate(2024, 3, 25)},  // Saturday
                                           DueCase{QDate(2024, 3, 24), QDate(2024, 3, 25)},  // Sunday
                                           DueCase{QDate(2024, 3, 26), QDate(2024, 3, 26)},  // Tuesday
                                           DueCase{QDate(2026, 2, 28), QDate(2026, 3, 2)})); // 28th a Saturday

class ReceivableWriterTest : public test::ProcedureTest
{
protected:
    // A rental whose values each provoke a rule: a payment on 29 February and a note of 70
    // characters, longer than what is stored. The bearer and payment type, cdpor and cdtpg, are
    // left unset so that the configuration has to supply them.
    LocacaoParaTitulo rental()
    {
        LocacaoParaTitulo l;
        l.autocod = 77;
        l.locador = 5;
        l.atendente = 3;
        l.total = money("150");
        l.desconto = money("10");
        l.dtpagamento = QDate(2024, 2, 29);
        l.codred = 100;
        l.obs = QString(70, u'L');
        return l;
    }
};

TEST_P(ReceivableWriterTest, ARentalReceivableTakesTheCountersNumberAndTheConfiguredDefaults)
{
    db().command(QStringLiteral("UPDATE T_CONFIG SET CODDIN = 1"));
    // With 41 as the highest number present, the two titles inserted below must become 42 and 43.
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, STATIT) VALUES (41, 1, 1, 'A')"));
    Transaction tx(db());
    const qint64 first = InsereContasAReceber(db(), rental(), 1, QStringLiteral("CAIXA1"), m_clock);
    LocacaoParaTitulo own = rental();
    // Both values differ from the configuration's 1, so a default that overwrote a given value
    // would be seen.
    own.cdpor = 9;
    own.cdtpg = 2;
    const qint64 second = InsereContasAReceber(db(), own, 1, QStringLiteral("CAIXA1"), m_clock);
    tx.commit();
    EXPECT_EQ(first, 42);
    EXPECT_EQ(second, 43);
    // The column name is filled in for each query and the title's number is bound. That is enough
    // to find one row, because 42 and 43 are used once each.
    const QString col = QStringLiteral("SELECT %1 FROM T_REC WHERE NRTIT = ?");
    EXPECT_EQ(dateOf(db().scalar(col.arg("VENTIT"), {first})), QDate(2024, 2, 28));
    EXPECT_EQ(countOf(col.arg("CODPOR"), {first}), 1) << "the configuration's bearer";
    EXPECT_EQ(countOf(col.arg("CDTPG"), {first}), 1) << "the configuration's cash type";
    EXPECT_EQ(countOf(col.arg("CODPOR"), {second}), 9);
    EXPECT_EQ(countOf(col.arg("CDTPG"), {second}), 2);
    EXPECT_EQ(moneyOf(col.arg("JURDIA"), {first}), money("0.33"));
    EXPECT_EQ(moneyOf(col.arg("MULVEN"), {first}), money("2"));
    EXPECT_EQ(moneyOf(col.arg("VLDESC"), {first}), money("10"));
    EXPECT_EQ(db().scalar(col.arg("GERADOPOR"), {first}).toString(), "LO");
    // The 70 characters of the note are cut to 60.
    EXPECT_EQ(db().scalar(col.arg("OBSTIT"), {first}).toString().size(), 60);
}

TEST_P(ReceivableWriterTest, CancellingAnOrdersTitlesTouchesOnlyItsOpenTitlesOfThatOrigin)
{
    // Five titles, of which the first two match on everything: order 50, company 1, origin VE,
    // status A. Each of the others differs in a single respect: 1/3 has status P, 2/1 has origin
    // LO, 3/1 belongs to company 2.
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, NRVEN, EMPVEN, STATIT, GERADOPOR) VALUES "
                                "(1, 1, 1, 50, 1, 'A', 'VE'), (1, 2, 1, 50, 1, 'A', 'VE'), (1, 3, 1, 50, 1, 'P', 'VE'), "
                                "(2, 1, 1, 50, 1, 'A', 'LO'), (3, 1, 2, 50, 2, 'A', 'VE')"));
    Transaction tx(db());
    // An origin that no title has: the result is a count of zero, not an error, and the second
    // call still finds both titles open.
    EXPECT_EQ(CancelarTitulosdoPedido(db(), 50, 1, QStringLiteral("XX"), QStringLiteral("NADA"),
                                      QStringLiteral("GERENTE"), m_clock),
              0);
    EXPECT_EQ(CancelarTitulosdoPedido(db(), 50, 1, QStringLiteral("VE"), QStringLiteral("VENDA CANCELADA"),
                                      QStringLiteral("GERENTE"), m_clock),
              2);
    tx.commit();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE STATIT = 'C' AND OBSTIT = 'VENDA CANCELADA' "
                                     "AND USUSTA = 'GERENTE'")),
              2);
    // The LO title and the one of company 2 are the two still open.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE STATIT = 'A'")), 2);
}

TEST_P(ReceivableWriterTest, LooseValuesThatAreNotNumbersAreRefusedBeforeAnyWrite)
{
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, TOTVEN_V, STATUS_V, EMISVEN_V) VALUES "
                                "(60, 1, 90, 'E', '2024-03-25 10:00:00')"));
    Transaction tx(db());
    // One value, "7x", is not a number and must make the whole call fail.
    EXPECT_THROW(GerarContasAReceber(db(), QStringLiteral("60"), QStringLiteral("1"), QStringLiteral("1"),
                                     QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("7x"), QStringLiteral("3"),
                                     QStringLiteral("5"), m_clock),
                 Error);
    // Counted inside the same open transaction, where rows written by the failed call would still
    // be visible. Zero therefore means that the values are checked before the first insert, not
    // that a rollback cleaned up.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC")), 0);
    // The same call with " 7 ": blanks around a number are accepted.
    GerarContasAReceber(db(), QStringLiteral("60"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                        QStringLiteral("1"), QStringLiteral(" 7 "), QStringLiteral("3"), QStringLiteral("5"), m_clock);
    tx.commit();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = 60")), 3);
    // The instalments must add up to the sale's total of 90, with no cent lost in the division.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALTIT) FROM T_REC WHERE NRVEN = 60")), money("90"));
}

struct CommissionSale
{
    // The tables below fill these fields by position, so a change of order here must be made in
    // every row there.
    int nrven, cdemp, cdven, cditem, cdgru;
    // Amounts are text, so they reach the database and money() as decimals, not as binary
    // fractions.
    const char *price, *qty, *discount, *mp, *status, *effective;
    const char *expected; // comven_v after the recalculation (9.99: kept)
};

// Salespeople: 11 "I", 12 "V" at 2 %, 13 "G", 14 "V" inactive, 15 of another
// type. Product 10 pays 5 %, product 20 has no percentage; group 9 pays 3 %.
const CommissionSale SinceADate[] = {
    {101, 1, 11, 10, 0, "25", "2", "10", "N", "E", "2024-03-20", "2.25"}, // 25 × 2 × 0.9 × 5 %
    {102, 1, 12, 10, 0, "25", "2", "0", "N", "E", "2024-03-20", "1.00"},  // 50 × 2 %
    {103, 1, 13, 10, 9, "25", "1", "0", "N", "E", "2024-03-20", "0.75"},  // 25 × 3 %
    {104, 1, 14, 10, 0, "25", "1", "0", "N", "E", "2024-03-20", "9.99"},  // inactive salesperson
    {105, 1, 12, 10, 0, "25", "1", "0", "N", "C", "2024-03-20", "9.99"},  // cancelled sale
    {106, 1, 11, 10, 0, "25", "1", "0", "S", "E", "2024-03-20", "0.00"},  // raw materials only
    {107, 1, 15, 10, 0, "25", "1", "0", "N", "E", "2024-03-20", "0.00"},  // another type
    {108, 1, 11, 20, 0, "25", "1", "0", "N", "E", "2024-03-20", "0.00"},  // no percentage
    {109, 1, 11, 10, 0, "25", "1", "0", "N", "E", "2024-03-10", "9.99"},  // before the start
};

TEST_P(ReceivableWriterTest, CommissionsAreRecomputedOnTheServerByTheSalespersonsType)
{
    // Opened before the inserts, so the salespeople, sales and recalculated commissions are
    // committed together.
    Transaction tx(db());
    db().command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, NAOSOMAFAT, TPCOMVEN, PCOMVEN, ATIVOSN) VALUES "
                                "(11, 'N', 'I', 0, 'S'), (12, 'N', 'V', 2, 'S'), (13, 'N', 'G', 0, 'S'), "
                                "(14, 'N', 'V', 2, 'N'), (15, 'N', 'X', 2, 'S')"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PERCOM = 5 WHERE CDITEM = 10"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PERCOM = NULL WHERE CDITEM = 20"));
    db().command(QStringLiteral("INSERT INTO T_GRITENS (CDGRU, PERCCOMGRU) VALUES (9, 3)"));
    // Company 2 is the one that pays by mark-up; sales 201 and 202 belong to it.
    db().command(QStringLiteral("UPDATE T_EMP SET COMISSAOPORMARKUP = 'S' WHERE CDEMP = 2"));
    // Inserts the sale first and then its single item. The commission starts at 9.99, a value none
    // of the calculations gives, so a sale that still holds it afterwards was not recalculated.
    auto add = [this](const CommissionSale &c) {
        db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDVEN_V, STATUS_V, DTEFETIV, COMVEN_V) "
                                    "VALUES (?, ?, ?, ?, ?, 9.99)"),
                     {c.nrven, c.cdemp, c.cdven, c.status, QString::fromLatin1(c.effective) + QStringLiteral(" 09:00:00")});
        db().command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, CDGRU_IV, PRECPRA_IV, "
                                    "QTDESOL_IV, PERDES_IV, MP) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)"),
                     {c.nrven, c.cdemp, c.cditem, c.cdgru, c.price, c.qty, c.discount, c.mp});
    };
    for (const CommissionSale &c : SinceADate)
        add(c);
    // One sale at a time: company 2 pays by mark-up, so only type "I" counts there.
    const CommissionSale one[] = {
        {201, 2, 12, 10, 0, "25", "2", "0", "N", "E", "2024-01-01", "0.00"},
        {202, 2, 11, 10, 0, "25", "1", "0", "N", "E", "2024-01-01", "1.25"},
        {203, 1, 12, 10, 0, "25", "2", "0", "N", "C", "2024-01-01", "1.00"},
        {204, 1, 14, 10, 0, "25", "2", "0", "N", "E", "2024-01-01", "1.00"},
    };
    // Inserted before the recalculation by date, although these sales are dated 1 January: they
    // must not be counted by a run that starts on 15 March.
    for (const CommissionSale &c : one)
        add(c);
    // The six are 101, 102, 103, 106, 107 and 108. Sales recalculated to zero count too. Sale 104
    // drops out for its inactive salesperson, 105 for its status C and 109 for its date, 10 March.
    EXPECT_EQ(CalculaComissao(db(), QDateTime(QDate(2024, 3, 15), QTime(0, 0))), 6);
    for (const CommissionSale &c : one)
        EXPECT_EQ(CalculaComissao(db(), c.nrven, c.cdven), 1);
    tx.commit();
    // Read after the commit. The sale's number is added to the message because the loop would
    // otherwise not tell which row failed.
    for (const CommissionSale &c : SinceADate)
        EXPECT_EQ(moneyOf(QStringLiteral("SELECT COMVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), {c.nrven}),
                  money(c.expected))
            << c.nrven;
    for (const CommissionSale &c : one)
        EXPECT_EQ(moneyOf(QStringLiteral("SELECT COMVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), {c.nrven}),
                  money(c.expected))
            << c.nrven;
}

// gtest runs the bodies of TEST_P only for an instantiated suite, so a new database fixture needs
// a line like this one.
VX_DB_TEST_SUITE(ReceivableWriterTest);

} // namespace
