/*
 * Runs the cash and sale procedures against the test database and reads the tables back with SQL.
 * Most tests first insert a till opening, then sales tied to it by CODCX and by the NRCX of their
 * payments, and then call Stp_CancelaPedido or StpResumoCaixa. The expected amounts follow from
 * the payments each test lists. Shorter tests cover order tab items, leading zeros and index
 * maintenance, which need no opening.
 */
#include "core/db/Session.h"
#include "core/procedures/CashSummary.h"
#include "core/procedures/LeadingZeros.h"
#include "core/procedures/Maintenance.h"
#include "core/procedures/OrderProcedures.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SaleProcedures.h"
#include "tests/core/procedures/ProcedureFixture.h"

using namespace vx;
using namespace vx::procedures;

namespace {

// The opening numbers are picked by each test and tie the helpers together: the codabe given to
// opening() is the one to give paidSale(). The cx of cancel() may be another one.
class CancellationTest : public test::ProcedureTest
{
protected:
    // With closed left out, DATFEC is bound as a typed NULL, and that is what makes the opening
    // count as still open.
    void opening(int codabe, const QDateTime &opened, const QVariant &closed = {})
    {
        db().command(QStringLiteral("INSERT INTO T_CXABE (CODABE, CODEMP, DATABE, DATFEC) VALUES (?, 1, ?, ?)"),
                     {codabe, opened.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                      closed.isValid() ? closed.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                       : QVariant(QMetaType::fromType<QString>())});
    }
    // An effective sale of the opening with its till payments and receivables.
    std::pair<int, int> paidSale(int codabe, const QString &tpven, QList<std::pair<int, const char *>> payments,
                                 int cdven = 3)
    {
        Transaction tx(db());
        // The header total is 60 whatever payments are listed, so a sale paid with 15.00 still has
        // a header of 60. Expected till amounts therefore come from the payments alone.
        Parameters h = saleHeader("60");
        h("cdven_v", cdven);
        const int nrven = stpCabVenda(db(), h, m_clock);
        // The opening and the sale type are set once the header exists. The type decides which
        // total of the opening takes the sale: CUP goes to SALFCX1 and BOL to SALFCX2.
        db().command(QStringLiteral("UPDATE T_VENDAS SET CODCX = ?, TPVEN_V = ? WHERE NRVEN_V = ?"),
                     {codabe, tpven, nrven});
        // Each payment carries both the sale (NRVEN) and the opening (NRCX), and the user CAIXA1,
        // who differs from the GERENTE that cancels.
        for (const auto &[cdtpg, value] : payments)
            db().command(QStringLiteral("INSERT INTO T_PGCAIXA (CDEMP, CDUSU, NRVEN, EMPVEN, NRCX, CDTPG, VALOR, TIPO) "
                                        "VALUES (1, 'CAIXA1', ?, 1, ?, ?, ?, 'V')"),
                         {nrven, codabe, cdtpg, QString::fromLatin1(value)});
        stp_insTitPorVend(db(), {{"cdemp", 1}, {"nrven", nrven}, {"cdcli", 5}, {"cdven", 3}, {"cdtpg", 1},
                                 {"cdfpg", 8}, {"PORTADOR", 1}, {"empcli", 1}, {"empven", 1}});
        tx.commit();
        // Cancelling needs both keys of the sale, its number and its AUTOCOD_V, hence the pair.
        return {nrven, int(countOf(QStringLiteral("SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nrven}))};
    }
    // cx is the opening the cancellation is made from, not necessarily the sale's own. If the
    // procedure throws, the commit is not reached.
    void cancel(int cx, std::pair<int, int> sale)
    {
        Transaction tx(db());
        Stp_CancelaPedido(db(), {{"cx", cx}, {"ped", sale.first}, {"usu", "GERENTE"}, {"moti", "ERRO DE DIGITACAO"},
                                 {"empven", 1}, {"autocod_V", sale.second}},
                          m_clock);
        tx.commit();
    }
};

// Before cancelling, the CUP sales hold 60 + 7 and the BOL sale 15. Afterwards SALFCX1 must be 7
// and SALFCX2 15, so the totals leave out the cancelled sale and keep the two types apart.
TEST_P(CancellationTest, SaleInAnOpenOpeningIsZeroedAndTheTotalsRecomputed)
{
    opening(20, QDateTime(QDate(2024, 3, 25), QTime(8, 0)));
    const auto kept = paidSale(20, QStringLiteral("BOL"), {{1, "15.00"}});
    const auto sale = paidSale(20, QStringLiteral("CUP"), {{1, "40.00"}, {2, "20.00"}});
    const auto other = paidSale(20, QStringLiteral("CUP"), {{1, "7.00"}});
    Q_UNUSED(kept);
    Q_UNUSED(other);
    cancel(20, sale);

    QSqlQuery v = db().exec(QStringLiteral("SELECT STATUS_V, MOTIVOCANC, CODUSU_V FROM T_VENDAS WHERE NRVEN_V = ?"),
                            {sale.first});
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toString(), QStringLiteral("C"));
    EXPECT_EQ(v.value(1).toString(), QStringLiteral("ERRO DE DIGITACAO"));
    EXPECT_EQ(v.value(2).toString(), QStringLiteral("GERENTE"));
    v.finish();
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = ?"), {sale.first}), Currency());
    // VALORANT keeps what VALOR held before it was zeroed, 40 + 20 = 60. This also proves that the
    // payment rows were kept, not deleted.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALORANT) FROM T_PGCAIXA WHERE NRVEN = ?"), {sale.first}),
              money("60"));
    QSqlQuery r = db().exec(QStringLiteral("SELECT VALTIT, STATIT, OBSTIT FROM T_REC WHERE NRVEN = ?"), {sale.first});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(Currency::fromVariant(r.value(0)), Currency());
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("C"));
    // The stored note may be just the beginning of the full text, so the full text is asked
    // whether it starts with the stored one.
    EXPECT_TRUE(QStringLiteral("VENDA CANCELADA POR GERENTE").startsWith(r.value(2).toString()));
    r.finish();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_FLUXOCX")), 0) << "the opening is still open";
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SALFCX1 FROM T_CXABE WHERE CODABE = 20")), money("7"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SALFCX2 FROM T_CXABE WHERE CODABE = 20")), money("15"));
}

TEST_P(CancellationTest, SaleOfAClosedOpeningGetsOneReversingDebitPerPayment)
{
    opening(5, QDateTime(QDate(2024, 3, 20), QTime(8, 0)), QDateTime(QDate(2024, 3, 20), QTime(18, 0)));
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, NRVEN, EMPVEN, GERADOPOR, VALTIT, STATIT) "
                                "VALUES (900, 1, 1, 1, 'NF', 60, 'A')"));
    const auto sale = paidSale(5, QStringLiteral("CUP"), {{1, "40.00"}, {2, "20.00"}});
    // Made from opening 21 while the sale belongs to opening 5: it is the sale's own opening,
    // closed on 20 March, that calls for the debits.
    cancel(21, sale);
    QSqlQuery f = db().exec(QStringLiteral("SELECT CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                                           "CODPOR, FECHAMOV, TRANSFSN FROM T_FLUXOCX ORDER BY CDTPG"));
    for (const auto &[cdtpg, value] : QList<std::pair<int, const char *>>{{1, "40"}, {2, "20"}}) {
        ASSERT_TRUE(f.next());
        // The debit carries the user of the payment, CAIXA1, not GERENTE who cancelled.
        EXPECT_EQ(f.value(1).toString(), QStringLiteral("CAIXA1"));
        EXPECT_EQ(dateOf(f.value(2)), QDate(2024, 3, 20));
        EXPECT_EQ(f.value(3).toString(), QString::number(sale.first));
        EXPECT_EQ(f.value(4).toInt(), 300);
        EXPECT_EQ(f.value(5).toInt(), cdtpg);
        EXPECT_EQ(f.value(6).toString(), QStringLiteral("Cancelamento da venda Nr. %1").arg(sale.first));
        EXPECT_EQ(Currency::fromVariant(f.value(7)), money(value));
        EXPECT_EQ(f.value(8).toString(), QStringLiteral("D"));
        EXPECT_EQ(f.value(9).toInt(), 1);
    }
    // Two payments give two debits, 40 and 20, and no third row.
    EXPECT_FALSE(f.next());
    f.finish();
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT VALTIT FROM T_REC WHERE GERADOPOR = 'NF'")), money("60"))
        << "titles of an invoice are not the sale's";
}

TEST_P(CancellationTest, SaleThatIsNotEffectiveIsOnlyMarkedAndAMissingOneRefused)
{
    opening(5, QDateTime(QDate(2024, 3, 20), QTime(8, 0)), QDateTime(QDate(2024, 3, 20), QTime(18, 0)));
    const auto sale = paidSale(5, QStringLiteral("CUP"), {{1, "60.00"}});
    // Without a WHERE this changes every sale, which here is the one just made.
    db().command(QStringLiteral("UPDATE T_VENDAS SET STATUS_V = 'A'"));
    cancel(5, sale);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_FLUXOCX")), 0);
    // NULL, not zero: the totals of the opening were never written.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT SALFCX1 FROM T_CXABE WHERE CODABE = 5")).isNull());
    // The payment is zeroed even so; what a sale in status A goes without is the debit and the
    // recomputed totals.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT VALOR FROM T_PGCAIXA")), Currency());
    // One past the only sale's number, so no such sale exists.
    EXPECT_THROW(cancel(5, {sale.first + 1, 0}), Error);
}

// The summary is asked for opening 3. For type 1, Dia is its own 20, DiaAnt the 10 of opening 2
// earlier in the month, and TotalMes 20 + 10 = 30. The 100 of February, the cancelled 500, the 300
// of salesperson 4 and the later opening 4 stay out.
TEST_P(CancellationTest, CashSummaryCountsTheTakingsOfTheOpeningAndTheMonth)
{
    opening(1, QDateTime(QDate(2024, 2, 28), QTime(8, 0)));
    opening(2, QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    opening(3, QDateTime(QDate(2024, 3, 2), QTime(8, 0)));
    opening(4, QDateTime(QDate(2024, 3, 3), QTime(8, 0)));
    paidSale(1, QStringLiteral("CUP"), {{1, "100.00"}});  // last month
    paidSale(2, QStringLiteral("CUP"), {{1, "10.00"}, {2, "5.00"}});
    paidSale(3, QStringLiteral("CUP"), {{1, "20.00"}});
    const auto cancelled = paidSale(3, QStringLiteral("CUP"), {{1, "500.00"}});
    paidSale(3, QStringLiteral("CUP"), {{1, "300.00"}}, 4); // salesperson outside billing
    paidSale(4, QStringLiteral("CUP"), {{3, "1000.00"}});  // after the opening
    // The status is set directly instead of through cancel(), so the payment keeps its 500.00 and
    // only the sale's status can keep it out of the sums.
    db().command(QStringLiteral("UPDATE T_VENDAS SET STATUS_V = 'C' WHERE NRVEN_V = ?"), {cancelled.first});
    db().command(QStringLiteral("INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, NRCX, CDTPG, VALOR) "
                                "VALUES (1, 0, 1, 3, 3, 50)"));

    const Parameters in{{"emp", 1}, {"cx", 3}, {"MostrarComValor", "N"}};
    const QList<ResumoCaixaLinha> all = StpResumoCaixa(db(), in);
    ASSERT_EQ(all.size(), 2) << "the active types";
    EXPECT_EQ(all[0].cdtpg, 1);
    EXPECT_EQ(all[0].decta.toString(), QStringLiteral("CAIXA"));
    EXPECT_EQ(all[0].Dia, money("20"));
    EXPECT_EQ(all[0].DiaAnt, money("10"));
    EXPECT_EQ(all[0].TotalMes, money("30"));
    EXPECT_EQ(all[1].cdtpg, 2);
    EXPECT_EQ(all[1].Dia, Currency());
    EXPECT_EQ(all[1].TotalMes, money("5"));

    Parameters withValue = in;
    // With S a type is listed for takings in the opening itself: type 2 drops out although its
    // month holds 5, and type 3 comes in with its 50.
    withValue("MostrarComValor", "S");
    const QList<ResumoCaixaLinha> taken = StpResumoCaixa(db(), withValue);
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[0].cdtpg, 1) << "same account: by payment type";
    EXPECT_EQ(taken[1].cdtpg, 3) << "an inactive type with takings";
    EXPECT_EQ(taken[1].Dia, money("50")) << "a payment of no sale counts";
    withValue("MostrarComValor", "X");
    EXPECT_TRUE(StpResumoCaixa(db(), withValue).isEmpty());
}

TEST_P(CancellationTest, OrderTabItemReturnsItsOwnKey)
{
    Transaction tx(db());
    const Parameters item{{"cdemp", 1}, {"nrcoman", "MESA 4"}, {"cditem", 10}, {"qtditem", "2"},
                          {"preco", "25.00"}, {"descricao", "CANETA"}, {"dtatend", m_clock.now()}};
    const int first = stp_InserirItemDaComanda(db(), item);
    // The same item twice: as the rows are alike, a key looked up by content could not tell them
    // apart.
    const int second = stp_InserirItemDaComanda(db(), item);
    tx.commit();
    EXPECT_NE(first, second);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NRCOMAN FROM T_COMANDAIT WHERE AUTOCOD = ?"), {second}).toString(),
              QStringLiteral("MESA 4"));
}

TEST_P(CancellationTest, LeadingZeroFunctionIsTheSameInTheDatabaseAndInCode)
{
    for (const QString &code : {QStringLiteral("000123"), QStringLiteral("000"), QStringLiteral(" 0012"),
                                QStringLiteral("A007"), QString()}) {
        const QVariant fromDb = db().scalar(QStringLiteral("SELECT TiraZerosAEsq(?)"),
                                            {code.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(code)});
        // Compared separately because QString treats a null and an empty text as equal, so the
        // next check alone would let a NULL pass for the empty result of "000".
        EXPECT_EQ(fromDb.isNull(), code.isNull());
        EXPECT_EQ(fromDb.toString(), TiraZerosAEsq(code)) << qPrintable(code);
    }
    EXPECT_EQ(TiraZerosAEsq(QStringLiteral("000123")), QStringLiteral("123"));
    EXPECT_EQ(TiraZerosAEsq(QStringLiteral("000")), QStringLiteral(""));
    // Only zeros at the very start are taken off, so a leading blank keeps those behind it.
    EXPECT_EQ(TiraZerosAEsq(QStringLiteral(" 0012")), QStringLiteral(" 0012"));
}

TEST_P(CancellationTest, IndexMaintenanceNamesEveryTable)
{
    const QStringList messages = stp_ReindexBD(db());
    // A lower bound rather than an exact count, so adding a table does not break the test.
    EXPECT_TRUE(messages.filter(QStringLiteral("Rebuilding Indexes: ")).size() > 100);
    EXPECT_TRUE(messages.join(u'\n').contains(QStringLiteral("t_saldoit"), Qt::CaseInsensitive));
}

} // namespace

VX_DB_TEST_SUITE(CancellationTest);
