/*
 * Runs the sale-writing procedures against a database and reads the tables back with plain SQL,
 * comparing them with figures worked out by hand. The usual path is header first, which yields the
 * sale number, then items and requisition lines keyed by that number, then the receivables, all
 * inside one transaction that the procedures insist on. Cases cover a complete sale, numbering,
 * rounding and width of inputs, rewriting an existing sale, rollback after a failure, and two
 * connections selling at once. Expected values depend on the customer, products and clock that the
 * fixture supplies, so changing those changes the figures here.
 */
#include "core/db/Session.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SaleProcedures.h"
#include "core/procedures/SaleRequisition.h"
#include "tests/core/procedures/ProcedureFixture.h"

#include <QSet>

#include <thread>

using namespace vx;
using namespace vx::procedures;

namespace {

// Holds the one helper that several cases share. It takes the session as an argument instead of
// using db(), so that the threaded case can run it on connections of its own.
class SaleTest : public test::ProcedureTest
{
protected:
    // A whole counter sale as the sale writers record it: header, items,
    // their requisition lines and the receivables, in one transaction.
    int recordSale(Session &s, const QList<std::tuple<int, const char *, const char *>> &items, const char *total)
    {
        // Covers every write below. If any step throws, commit() is not reached and the header,
        // items, stock and receivables of this sale are all undone together.
        Transaction tx(s);
        // The header comes first because it hands out the number that the item, requisition and
        // receivable rows refer to.
        const int nrven = stpCabVenda(s, saleHeader(total), m_clock);
        for (const auto &[item, qtde, price] : items) {
            StpGravaItem(s, saleItem(nrven, item, qtde, price));
            Stp_insitsrqv(s, requisition(nrven, item, qtde), m_clock);
        }
        // No amount is passed here, only the sale number and codes, so the value to split must
        // come from the rows already written for nrven. That is why this step follows the header
        // and items.
        stp_insTitPorVend(s, {{"cdemp", 1}, {"nrven", nrven}, {"cdcli", 5}, {"cdven", 3}, {"cdtpg", 1},
                              {"cdfpg", 7}, {"PORTADOR", 1}, {"empcli", 1}, {"empven", 1}, {"obstit", "VENDA BALCAO"},
                              {"database", m_clock.now()}});
        tx.commit();
        return nrven;
    }
};

TEST_P(SaleTest, SaleWritesHeaderItemsStockAndReceivablesWithHandComputedFigures)
{
    // Product 10 is stocked in two companies so that the total balance (14) and the balance of
    // company 1 (10) differ, and a mix-up between them would show.
    stockIn(1, 10, "10");
    stockIn(2, 10, "4");
    stockIn(1, 20, "5.5");

    // 3 × 25.00 + 2.5 × 10.00 = 100.00 over the 30/60/90-day term.
    const int nrven = recordSale(db(), {{10, "3", "25.00"}, {20, "2.5", "10.00"}}, "100.00");
    EXPECT_EQ(nrven, 1);

    QSqlQuery h = db().exec(QStringLiteral("SELECT CDEMP_V, CDCLI_V, TOTVEN_V, STATUS_V, EMISVEN_V, NRPEDCLI_V, "
                                           "CODUSU_V FROM T_VENDAS WHERE NRVEN_V = ?"),
                            {nrven});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 1);
    EXPECT_EQ(h.value(1).toInt(), 5);
    EXPECT_EQ(Currency::fromVariant(h.value(2)), money("100"));
    EXPECT_EQ(h.value(3).toString(), QStringLiteral("E"));
    EXPECT_EQ(h.value(5).toString(), QStringLiteral("OC-77"));
    EXPECT_EQ(h.value(6).toString(), QStringLiteral("CAIXA1"));
    // Ends the active SELECT before the session runs further statements, since a Qt driver may
    // keep a cursor or lock open until then.
    h.finish();

    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ?"), {nrven}), 2);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(QTDESOL_IV * PRECPRA_IV) FROM T_ITSVEN WHERE NRVEN_IV = ?"), {nrven}),
              money("100"));

    // Stock: the sale takes 3 of product 10 and 2.5 of product 20 from company 1.
    EXPECT_EQ(balance(1, 10), money("7"));
    // The other company's stock must stay untouched by a sale made from company 1.
    EXPECT_EQ(balance(2, 10), money("4"));
    EXPECT_EQ(balance(1, 20), money("3"));
    QSqlQuery m = db().exec(QStringLiteral("SELECT QTDE, ST, ESPECIE, NUMDOC, SALDOANT, SLDANTEMP, CLIFOR, OBS, "
                                           "VALOR, CODUSU, PRECO, CUSTO, COMPRA FROM T_MOVEST WHERE ESPECIE = 'V' "
                                           "AND CDITEM = 10"));
    ASSERT_TRUE(m.next());
    EXPECT_EQ(Currency::fromVariant(m.value(0)), money("3"));
    EXPECT_EQ(m.value(1).toString(), QStringLiteral("S"));
    EXPECT_EQ(m.value(3).toInt(), nrven);
    EXPECT_EQ(Currency::fromVariant(m.value(4)), money("14")) << "total before, both companies";
    EXPECT_EQ(Currency::fromVariant(m.value(5)), money("10")) << "company 1 before";
    EXPECT_EQ(m.value(6).toInt(), 5);
    EXPECT_EQ(m.value(7).toString(), QStringLiteral("SEM SACOLA"));
    // VALOR is the cost of one unit, equal to CUSTO below, and not multiplied by the quantity: 3
    // units would give 21.90.
    EXPECT_EQ(Currency::fromVariant(m.value(8)), money("7.30"));
    EXPECT_EQ(m.value(9).toString(), QStringLiteral("CAIXA1"));
    EXPECT_EQ(Currency::fromVariant(m.value(10)), money("25"));
    EXPECT_EQ(Currency::fromVariant(m.value(11)), money("7.3"));
    EXPECT_EQ(Currency::fromVariant(m.value(12)), money("6.9"));
    EXPECT_FALSE(m.next()) << "one exit per sold line";
    m.finish();

    // Receivables: 100.00 / 3 → 33.34, 33.33, 33.33, due on the customer's day 10.
    QSqlQuery r = db().exec(QStringLiteral("SELECT NRTIT, SEQTIT, VALTIT, VENTIT, OBSTIT, CODCLI, GERADOPOR, STATIT, "
                                           "CODRED FROM T_REC WHERE NRVEN = ? ORDER BY SEQTIT"),
                            {nrven});
    // Three times 33.33 leaves one cent, which goes to the first instalment so that the parts add
    // up to exactly 100.00. The loop pairs rows with this list by position, which is why the query
    // orders by SEQTIT.
    const QList<std::pair<const char *, QDate>> expected{{"33.34", QDate(2024, 5, 10)},
                                                         {"33.33", QDate(2024, 6, 10)},
                                                         {"33.33", QDate(2024, 7, 10)}};
    for (const auto &[value, due] : expected) {
        ASSERT_TRUE(r.next());
        // The instalments of one sale share a single title number, so NRTIT alone does not
        // identify a row.
        EXPECT_EQ(r.value(0).toInt(), 1);
        EXPECT_EQ(Currency::fromVariant(r.value(2)), money(value));
        EXPECT_EQ(dateOf(r.value(3)), due);
        EXPECT_EQ(r.value(6).toString(), QStringLiteral("VE"));
        EXPECT_EQ(r.value(7).toString(), QStringLiteral("A"));
        EXPECT_EQ(r.value(8).toInt(), 100);
    }
    EXPECT_FALSE(r.next());
    r.finish();
}

// The two headers differ only in company, and the items are written in the order first, second,
// first, so a key tied to the wrong sale would be noticed.
TEST_P(SaleTest, SaleNumbersAreTableWideAndTheItemKeyIsTheRowWritten)
{
    Transaction tx(db());
    Parameters other = saleHeader("10");
    other("cdemp_v", 2);
    const int first = stpCabVenda(db(), saleHeader("10"), m_clock);
    const int second = stpCabVenda(db(), other, m_clock);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2) << "numbers are shared by all companies";
    const int a = StpGravaItem(db(), saleItem(first, 10, "1", "10"));
    const int b = StpGravaItem(db(), saleItem(second, 10, "1", "10"));
    const int c = StpGravaItem(db(), saleItem(first, 20, "1", "10"));
    tx.commit();
    // Here countOf fetches a stored column, not a count: the sale number, or for the last row the
    // product, found under the returned key.
    EXPECT_EQ(countOf(QStringLiteral("SELECT NRVEN_IV FROM T_ITSVEN WHERE REGISTRO = ?"), {a}), first);
    EXPECT_EQ(countOf(QStringLiteral("SELECT NRVEN_IV FROM T_ITSVEN WHERE REGISTRO = ?"), {b}), second);
    EXPECT_EQ(countOf(QStringLiteral("SELECT CDITEM_IV FROM T_ITSVEN WHERE REGISTRO = ?"), {c}), 20);
}

TEST_P(SaleTest, ParametersKeepTheirDeclaredTypes)
{
    Transaction tx(db());
    Parameters header = saleHeader("10.005");
    // The client order number has 23 characters and only its first 10 are kept, giving PEDIDO-DO-
    // in the check below.
    header("obsven_v", QString(250, u'x'))("nrpedcli_v", "PEDIDO-DO-CLIENTE-12345");
    const int nrven = stpCabVenda(db(), header, m_clock);
    QSqlQuery q = db().exec(QStringLiteral("SELECT TOTPRO_V, OBSVEN_V, NRPEDCLI_V, EMISVEN_V FROM T_VENDAS "
                                           "WHERE NRVEN_V = ?"),
                            {nrven});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Currency::fromVariant(q.value(0)), money("10.01")) << "decimal(20,2) rounds half away from zero";
    EXPECT_EQ(q.value(1).toString().size(), 200) << "cut to the declared width, which the column holds";
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("PEDIDO-DO-"));
    q.finish();

    // These calls run inside the open transaction, so the lack of one cannot be what makes them
    // throw.
    EXPECT_THROW(stpCabVenda(db(), Parameters{{"cdemp_vv", 1}}, m_clock), Error) << "a misspelt parameter";
    EXPECT_THROW(stpCabVenda(db(), Parameters{{"cdemp_v", "um"}}, m_clock), Error);
    // Two of the nine digits are decimals, which leaves seven before the point; 12345678.00 needs
    // eight. It is refused, unlike text that is too long, which is cut.
    EXPECT_THROW(StpGravaItem(db(), Parameters{{"nrven_iv", nrven}, {"precmin_iv", "12345678.00"}}), Error)
        << "decimal(9,2) overflows";
}

// Each input of a sale line takes its declared scale, rounded half away
// from zero from the digits given, and the row keeps what its column does:
// a price to the millionth is written whole, a tax amount to cents, and a
// formula line's price and quantities to theirs.
TEST_P(SaleTest, SaleLineInputsTakeTheirDeclaredScales)
{
    // Expected values are whole millionths, so cases of different scales compare as exact
    // integers. For example, quantity 1.2345 is kept to three decimals as 1.235, hence 1235000,
    // while tax 10.005 is kept to two as 10.01, hence 10010000. The negative cases show that a
    // half moves away from zero and not upwards: -1.235 becomes -1.24. One price is given as a
    // double to cover input that is not text.
    const struct
    {
        const char *input;
        QVariant given;
        const char *column;
        qint64 millionths; // as the row keeps it
    } itemCases[] = {
        {"precven_iv", "12.345678", "PRECVEN_IV", 12'345'678},
        {"precpra_iv", "2.0000005", "PRECPRA_IV", 2'000'001},
        {"precpra_iv", "-0.0000005", "PRECPRA_IV", -1},
        {"precven_iv", 0.1234567, "PRECVEN_IV", 123'457},
        {"precven_iv", "7.25", "PRECVEN_IV", 7'250'000},
        {"qtdeSol_iv", "1.2345", "QTDESOL_IV", 1'235'000},
        {"TribFed", "10.005", "TRIBFED", 10'010'000},
        {"TribFed", "0.0049", "TRIBFED", 0},
        {"vDesc_iv", "-1.235", "VDESC_IV", -1'240'000},
    };
    // The same input name can have another scale here: qtdesol_iv 1.005 becomes 1.01, whereas a
    // sale line keeps three decimals of it.
    const struct
    {
        const char *input;
        const char *given;
        const char *column;
        qint64 millionths;
    } formulaCases[] = {
        {"Preco", "10.005", "PRECO", 10'010'000},
        {"qtdesol_iv", "1.005", "QTDESOL_IV", 1'010'000},
        {"QtdeMP", "0.0125", "QTDEMP", 12'500},
        {"PrecPra", "-3.1416", "PRECPRA", -3'141'600},
    };
    // Reads one column of one row as whole millionths. Column, table and key names are pasted into
    // the SQL because identifiers cannot be bound, so they must be literals from this test; only
    // the row key is a bound value.
    const auto kept = [this](const char *column, const char *table, const char *key, qint64 row) {
        return qRound64(db().scalar(QStringLiteral("SELECT ROUND(%1 * 1000000) FROM %2 WHERE %3 = ?")
                                        .arg(QString::fromLatin1(column), QString::fromLatin1(table),
                                             QString::fromLatin1(key)),
                                    {row})
                            .toDouble());
    };
    Transaction tx(db());
    const int nrven = stpCabVenda(db(), saleHeader("10"), m_clock);
    for (const auto &c : itemCases) {
        // All cases fail on the same source line, so the trace names the input and value at fault.
        SCOPED_TRACE(std::string(c.input) + " " + c.given.toString().toStdString());
        Parameters item = saleItem(nrven, 10, "1", "10");
        item(c.input, c.given);
        const int registro = StpGravaItem(db(), item);
        EXPECT_EQ(kept(c.column, "T_ITSVEN", "REGISTRO", registro), c.millionths);
    }
    int line = 0;
    for (const auto &c : formulaCases) {
        SCOPED_TRACE(std::string(c.input) + " " + c.given);
        // Starts at 1 and gives each formula row its own ID_ITSVEN, the key by which kept() finds
        // that row again.
        ++line;
        Parameters formula{{"cdemp", 1},     {"nrven", nrven},     {"empven", 1},       {"cditem_iv", 10},
                           {"qtdesol_iv", 1}, {"undven", "UN"},    {"MatPrima", 20},    {"QtdeMP", "0.5"},
                           {"UndMP", "KG"},   {"Deitem_iv", "KIT"}, {"empitem_iv", 1},  {"empitemMP", 1},
                           {"Preco", "3"},    {"salva", "S"},       {"id_itsven", line}};
        // Replaces one of the valid defaults above, so each case varies a single input.
        formula(c.input, c.given);
        stpCabFormPed(db(), formula);
        EXPECT_EQ(kept(c.column, "T_FORMULA_PEDIDO", "ID_ITSVEN", line), c.millionths);
    }
    EXPECT_THROW(StpGravaItem(db(), Parameters{{"nrven_iv", nrven}, {"precven_iv", "1234567890123.5"}}), Error)
        << "decimal(18,6) holds twelve digits before the point";
    // The given number has only twelve digits before the point, but rounding carries it to
    // 1000000000000.000000. The range therefore has to be checked on the rounded value, not on the
    // input.
    EXPECT_THROW(StpGravaItem(db(), Parameters{{"nrven_iv", nrven}, {"precven_iv", "999999999999.9999995"}}), Error)
        << "rounded to the sixth decimal it needs a thirteenth";
}

// No Transaction is opened here on purpose. The final count shows that the refused header call did
// not leave a row behind.
TEST_P(SaleTest, ServicesRefuseToRunOutsideATransaction)
{
    EXPECT_THROW(stpCabVenda(db(), saleHeader("1"), m_clock), Error);
    EXPECT_THROW(StpGravaItem(db(), saleItem(1, 10, "1", "1")), Error);
    EXPECT_THROW(Stp_insitsrqv(db(), requisition(1, 10, "1"), m_clock), Error);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), 0);
}

TEST_P(SaleTest, OlderHeaderWriterAddsRewritesAndClearsTheItems)
{
    Transaction tx(db());
    // Novo_Altera chooses the path: N adds a new sale, A rewrites the one named by nrven_v. The
    // blank tpven_v is stored as BOL, and the 70-character note is cut to 60, narrower than the
    // 200 that stpCabVenda keeps.
    Parameters in{{"cdemp_v", 1}, {"cdcli_v", 5}, {"restringe_v", "S"}, {"tpven_v", "  "}, {"Novo_Altera", "N"},
                  {"totven_v", "50"}, {"obsven_v", QString(70, u'o')}, {"empcli", 1}};
    const int nrven = stp_CabVendaOtica(db(), in, m_clock);
    QSqlQuery q = db().exec(QStringLiteral("SELECT RESTRINGE_V, TPVEN_V, VENROTA_V, OBSVEN_V FROM T_VENDAS "
                                           "WHERE NRVEN_V = ?"),
                            {nrven});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("N")) << "always unrestricted";
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("BOL"));
    EXPECT_EQ(Currency::fromVariant(q.value(2)), money("3")) << "the customer's route salesperson";
    EXPECT_EQ(q.value(3).toString().size(), 60);
    q.finish();

    // This item and the requisition after it give the rewrite something to delete; without them
    // the zero counts at the end would prove nothing.
    StpGravaItemOtica(db(), {{"nrven_iv", nrven}, {"cdemp_iv", 1}, {"cditem_iv", 10}, {"empven", 1},
                             {"qtdeSol_iv", "1"}});
    Stp_insitsrqv(db(), requisition(nrven, 10, "1", "A", "N"), m_clock);

    // Reuses the same parameters with a customer that does not exist. The route salesperson must
    // then become null, not keep the 3 stored by the first call.
    in("Novo_Altera", "A")("nrven_v", nrven)("cdcli_v", 99)("totven_v", "60");
    EXPECT_EQ(stp_CabVenda(db(), in, m_clock), nrven);
    tx.commit();
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nrven}), money("60"));
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT VENROTA_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nrven}).isNull())
        << "no such customer";
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ?"), {nrven}), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ?"), {nrven}), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), 1);
}

TEST_P(SaleTest, FailureInTheMiddleOfASaleLeavesNothingBehind)
{
    stockIn(1, 10, "10");
    stockIn(1, 20, "10");
    // Counted after the stock entries, so that movements they record belong to the baseline.
    const qint64 movementsBefore = countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST"));
    // The second line's stock movement fails inside the database.
    injectFailure(QStringLiteral("T_MOVEST"), QStringLiteral("INSERT"), QStringLiteral("NEW.QTDE = 13"));

    // The first line is recorded before the second one fails, so an unchanged balance of 10 for
    // product 10 shows a real rollback. The receivables step is never reached.
    EXPECT_THROW(recordSale(db(), {{10, "2", "25.00"}, {20, "13", "10.00"}}, "180.00"), Error);

    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN")), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV")), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC")), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST")), movementsBefore);
    EXPECT_EQ(balance(1, 10), money("10"));
    EXPECT_EQ(balance(1, 20), money("10"));

    // The number the failed sale took is given back.
    EXPECT_EQ(recordSale(db(), {{10, "2", "25.00"}}, "50.00"), 1);
    EXPECT_EQ(balance(1, 10), money("8"));
}

TEST_P(SaleTest, TwoConnectionsSellingTheSameItemKeepNumbersUniqueAndStockExact)
{
    stockIn(1, 10, "100");
    constexpr int perConnection = 15;
    const TVendrixDbConnectionInfo settings = info();
    // Each thread writes only to its own element, so no lock is needed; the main thread reads them
    // after both joins.
    QList<int> numbers[2];
    std::string failure[2];
    auto worker = [&](int which) {
        // An exception leaving a std::thread function would terminate the whole program, so its
        // text is stored and checked on the main thread.
        try {
            // Each worker opens its own session inside its thread, because a Qt database
            // connection may only be used by the thread that created it.
            Session s(settings);
            s.open();
            for (int i = 0; i < perConnection; ++i)
                numbers[which] << recordSale(s, {{10, "1", "25.00"}, {10, "0.5", "25.00"}}, "37.50");
        } catch (const std::exception &e) {
            failure[which] = e.what();
        }
    };
    std::thread t1(worker, 0), t2(worker, 1);
    t1.join();
    t2.join();
    ASSERT_EQ(failure[0], "");
    ASSERT_EQ(failure[1], "");

    QSet<int> all;
    for (const QList<int> &list : numbers)
        for (int n : list)
            all.insert(n);
    EXPECT_EQ(all.size(), 2 * perConnection);
    // Thirty different numbers with a highest value of 30 mean that, counting from 1, none was
    // skipped.
    EXPECT_EQ(countOf(QStringLiteral("SELECT MAX(NRVEN_V) FROM T_VENDAS")), 2 * perConnection);
    EXPECT_EQ(balance(1, 10), money("55")) << "100 − 30 × 1.5";
    // Every exit followed the one before it: the balances written as "before"
    // are all different and step down by the quantities moved.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(DISTINCT SLDANTEMP) FROM T_MOVEST WHERE ST = 'S'")),
              4 * perConnection);
    // Whatever the order of the sales, the last exit of all is the 0.5 line that ends one of them,
    // so the lowest balance before an exit is 55 + 0.5.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT MIN(SLDANTEMP) FROM T_MOVEST WHERE ST = 'S'")), money("55.5"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(DISTINCT NRTIT) FROM T_REC")), 2 * perConnection);
}

} // namespace

VX_DB_TEST_SUITE(SaleTest);
