// Round trips from BEGIN to COMMIT inclusive of the operations a terminal
// runs at the counter and in the back office, counted by a proxy in front of
// the PostgreSQL test cluster. Each row prepares its data (not counted), runs
// the operation in a transaction it ends, and checks what it wrote, so that
// a count can only pass for the work really done.

#include "core/db/Session.h"
#include "core/entities/TT_ITPDC.h"
#include "core/entities/TT_PDC.h"
#include "core/procedures/OrderProcedures.h"
#include "core/procedures/ReceiptLines.h"
#include "core/procedures/SalePlan.h"
#include "tests/core/procedures/ProcedureFixture.h"
#include "tests/support/RoundTripProxy.h"

#include <functional>
#include <iostream>

using namespace vx;
using namespace vx::procedures;

namespace {

// The amounts, balances and row counts below are worked out for 20 items; changing this means
// recalculating the sale total of 396.00 and the receipt's sum of 100.
constexpr int Items = 20;
// The products are 101 to 120, each starting with a balance of 100.
constexpr int FirstProduct = 101;

// Works with two sessions. db() prepares and checks data directly, while m_terminal connects
// through the proxy, so only the operation under test is counted or cut.
class RoundTripTest : public test::ProcedureTest
{
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        // A return in the base SetUp leaves only that function, so a skip or failure there has to
        // be checked again before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Transaction tx(db());
        for (int i = 0; i < Items; ++i)
            db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CUSTO, VALCMP) "
                                        "VALUES (?, 1, 'PRODUTO', 'UN', 9.90, 5, 4.5)"),
                         {FirstProduct + i});
        // Only updates, so the balance rows must already exist once the products are inserted.
        db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM >= ?"), {FirstProduct});
        // The terminal is another session and sees the products only after this commit.
        tx.commit();
        m_proxy = test::RoundTripProxy::forTestCluster();
        // Ends the set-up without a proxy, since the next line dereferences it.
        ASSERT_TRUE(m_proxy);
        m_terminal = m_proxy->openSession();
    }

    // A counter sale of every product, two units each at 9.90, over the
    // 30/60/90-day term.
    void planSale(SalePlan &plan)
    {
        // 20 products × 2 units × 9.90 = 396.00.
        plan.header(saleHeader("396.00"));
        for (int i = 0; i < Items; ++i) {
            plan.item(saleItem(0, FirstProduct + i, "2", "9.90"));
            plan.requisition(requisition(0, FirstProduct + i, "2"));
        }
        // No sale number is passed, because none exists before the plan is written; checkSale()
        // finds these titles under the number write() gave.
        plan.receivables({{"cdemp", 1}, {"cdcli", 5}, {"cdven", 3}, {"cdtpg", 1}, {"cdfpg", 7}, {"PORTADOR", 1},
                          {"empcli", 1}, {"obstit", "VENDA BALCAO"}});
    }
    // With `carried`, the COMMIT goes with the sale's writes.
    WrittenSale sellOnTerminal(bool carried = false)
    {
        Transaction tx(*m_terminal);
        SalePlan plan(m_clock);
        planSale(plan);
        if (carried)
            return plan.write(*m_terminal, tx);
        // Without the transaction as argument, write() leaves the commit to the caller, which
        // costs an exchange of its own.
        const WrittenSale w = plan.write(*m_terminal);
        tx.commit();
        return w;
    }

    // Sales whose n-th exchange (1 … exchanges) is cut as it leaves the
    // terminal: none is acknowledged or kept, and the next one sells on.
    void cutEachExchange(bool carried, int exchanges)
    {
        for (int exchange = 1; exchange <= exchanges; ++exchange) {
            SCOPED_TRACE(exchange);
            // Read through db(), which does not pass the proxy and so survives the cut.
            const qint64 before = countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS"));
            bool acknowledged = false;
            // Arms the cut for the given exchange; it must be set back to 0 before the terminal
            // sells again, or the follow-up sale could be cut too.
            m_proxy->cutAfter(exchange);
            try {
                sellOnTerminal(carried);
                // Reached only if the sale returned normally, so it stays false when the lost
                // connection surfaces as an Error.
                acknowledged = true;
            } catch (const Error &) {
            }
            m_proxy->cutAfter(0);
            // Also fails if the sale needs fewer exchanges than the loop assumes, because the cut
            // would then never strike.
            EXPECT_FALSE(acknowledged) << "the cut reached the terminal";
            EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), before) << "nothing of the sale was kept";
            // Each kept sale has 20 lines and 20 stock exits, so totals that are an exact multiple
            // show that no part of the lost sale remained.
            EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN")), before * Items);
            EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'V'")), before * Items);
            // In the second round one sale has been kept, so the balance must be 100 − 2 × 1 = 98.
            EXPECT_EQ(balance(1, FirstProduct), money("100") - money("2") * before);

            // Uses the same session whose connection was just cut, so it must recover without
            // being reopened by the test.
            const WrittenSale next = sellOnTerminal(carried);
            EXPECT_EQ(next.nrven, before + 1) << "the number of the lost sale is taken again";
            EXPECT_EQ(balance(1, FirstProduct), money("100") - money("2") * (before + 1));
        }
    }

    // The last sale whole, and the last product's balance after it.
    void checkSale(Currency lastBalance)
    {
        // Counts only rows of m_sale, which the operation must have set before this runs.
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ?"), {m_sale}), Items);
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE NUMDOC = ? AND ST = 'S'"), {m_sale}),
                  Items);
        // One title for each of the 30, 60 and 90 days.
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ?"), {m_sale}), 3);
        EXPECT_EQ(balance(1, FirstProduct + Items - 1), lastBalance);
    }

    // Declared before the terminal session so that it is destroyed after it; the session's
    // connection runs through this proxy.
    std::unique_ptr<test::RoundTripProxy> m_proxy;
    std::unique_ptr<Session> m_terminal;
    // Carries the sale number from an operation's prepare or run step to its check.
    int m_sale = 0;
};

struct Operation
{
    const char *name;
    // Highest number of round trips allowed; fewer also pass.
    int limit;
    // Runs in a transaction on db() that the loop commits before the count starts.
    std::function<void()> prepare;
    // Ends the transaction, with the operation's last writes or after them.
    std::function<void(Session &, Transaction &)> run;
    // Reads through db() after the count has been taken.
    std::function<void()> check;
};

TEST_P(RoundTripTest, OperationsStayWithinTheirRoundTrips)
{
    // The operations share one database and run in this order, so each expected balance builds on
    // the earlier ones. Product 101 goes from 100 to 98 and 96 with two sales, to 94 and back to
    // 96 with the cancelled one, and to 101 with the receipt. Reordering or adding a row changes
    // these numbers.
    const QList<Operation> operations{
        {"a 20-item sale with its stock and receivables, the COMMIT with its writes", 1, []() {},
         [this](Session &s, Transaction &tx) {
             SalePlan plan(m_clock);
             planSale(plan);
             const WrittenSale w = plan.write(s, tx);
             m_sale = int(w.nrven);
             EXPECT_EQ(w.items.size(), Items);
             EXPECT_EQ(w.requisitions.size(), Items);
         },
         [this]() { checkSale(money("98")); }},
        {"a 20-item sale in the caller's transaction, then its COMMIT", 3, []() {},
         [this](Session &s, Transaction &tx) {
             SalePlan plan(m_clock);
             planSale(plan);
             m_sale = int(plan.write(s).nrven);
             tx.commit();
         },
         [this]() { checkSale(money("96")); }},
        {"the cancellation of a paid sale of a closed opening, with its stock", 2,
         [this]() {
             // Sold and committed through the terminal first, because the statements below update
             // that sale from the other session. Its round trips are not counted, as the proxy is
             // reset afterwards.
             m_sale = int(sellOnTerminal().nrven);
             Session &s = db();
             // The closing time in DATFEC is what makes this opening a closed one.
             s.command(QStringLiteral("INSERT INTO T_CXABE (CODABE, CODEMP, DATABE, DATFEC) VALUES (7, 1, "
                                      "'2024-03-25 08:00:00', '2024-03-25 18:00:00')"));
             s.command(QStringLiteral("UPDATE T_VENDAS SET CODCX = 7 WHERE NRVEN_V = ?"), {m_sale});
             s.command(QStringLiteral("INSERT INTO T_PGCAIXA (CDEMP, CDUSU, NRVEN, EMPVEN, NRCX, CDTPG, VALOR, TIPO) "
                                      "VALUES (1, 'CAIXA1', ?, 1, 7, 1, 396, 'V')"),
                       {m_sale});
         },
         [this](Session &s, Transaction &tx) {
             // Looked up through db(), so this read does not count against the limit.
             const int autocod = int(countOf(QStringLiteral("SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = ?"),
                                               {m_sale}));
             // The result is the number of items put back into stock.
             EXPECT_EQ(CancelarVenda(s, tx,
                                     {{"cx", 7}, {"ped", m_sale}, {"usu", "GERENTE"}, {"moti", "DESISTIU"},
                                      {"empven", 1}, {"autocod_V", autocod}},
                                     m_clock),
                       Items);
         },
         [this]() {
             EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE NUMDOC = ? AND ST = 'E'"),
                                 {m_sale}),
                       Items);
             // Counts the whole table, so no earlier operation may leave a row there.
             EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_FLUXOCX")), 1);
             EXPECT_EQ(balance(1, FirstProduct), money("96")) << "the first sales still hold their two each";
         }},
        {"a goods receipt of 20 lines with their stock entries", 2,
         [this]() {
             // Purchase order 40 asks for 12 of each product with none received yet; the receipt
             // refers to it through Setpedcmp.
             for (int i = 0; i < Items; ++i)
                 db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDITEM, EMPITEM, EMPREC, QTSOL, QTATE) "
                                               "VALUES (40, ?, 1, 1, 12, 0)"),
                                {FirstProduct + i});
         },
         [this](Session &s, Transaction &tx) {
             TT_PDC header;
             header.SetnrNFC(QStringLiteral("5501"));
             header.SetStaReq(QStringLiteral("E"));
             header.Setcdemp(1);
             header.Setpedcmp(40);
             header.SetCodFor(77);
             // Sized up front so the elements do not move: write() puts the generated numbers into
             // the header and lines handed to the plan earlier, so both must stay in place until
             // it has run.
             std::vector<TT_ITPDC> lines(Items);
             ReceiptPlan plan(&header);
             for (int i = 0; i < Items; ++i) {
                 TT_ITPDC &l = lines[std::size_t(i)];
                 l.SetCDEMP(1);
                 l.SetCDITEM(FirstProduct + i);
                 l.SetEMPITEM(1);
                 l.SetEMPREC(1);
                 l.SetQTSOL(5);
                 l.SetSTATUS(QStringLiteral("E"));
                 plan.line(l);
                 // Mirrors the line's product and its quantity of 5, since the receipt line and
                 // its stock entry are given to the plan separately.
                 StockMovement m;
                 m.cdemp = 1;
                 m.cditem = FirstProduct + i;
                 m.qtde = money("5");
                 m.st = QStringLiteral("E");
                 m.especie = QStringLiteral("C");
                 m.numdoc = 5501;
                 m.clifor = 77;
                 m.data = m.datadoc = m_clock.now();
                 plan.stock(m);
             }
             plan.write(s, tx);
             EXPECT_GT(header.NrReq(), 0);
             // The lines must carry the number that the header received.
             EXPECT_EQ(lines.back().NRREQ(), header.NrReq());
             // Record numbers rise from the first line to the last.
             EXPECT_GT(lines.back().REGISTRO(), lines.front().REGISTRO());
         },
         [this]() {
             EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC")), Items);
             // 20 lines × 5 received = 100.
             EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(QTATE) FROM T_ITPEDCMP")), money("100"));
             EXPECT_EQ(balance(1, FirstProduct), money("101"));
         }},
    };

    for (const Operation &op : operations) {
        SCOPED_TRACE(op.name);
        Transaction setup(db());
        op.prepare();
        // Must come before the run, so that the terminal's session can see the prepared rows.
        setup.commit();

        Transaction tx(*m_terminal);
        // Drops whatever the preparation sent through the proxy, such as the sale to be cancelled.
        m_proxy->reset();
        op.run(*m_terminal, tx);
        // Taken right after the run, before anything else can use the terminal.
        const int trips = m_proxy->roundTrips();
        // An operation that left its COMMIT undone would look cheaper than it is.
        EXPECT_FALSE(tx.isActive()) << "the operation ended its transaction";
        EXPECT_LE(trips, op.limit) << op.name;
        std::cout << "[ round trips ] " << op.name << ": " << trips << " (limit " << op.limit << ")\n";
        op.check();
    }
}

TEST_P(RoundTripTest, ACutConnectionLeavesTheSaleWholeOrAbsentAndTheTerminalSellsOn)
{
    // The connection drops as the n-th exchange of the sale leaves the
    // terminal: with the reads, with the writes, with the COMMIT.
    cutEachExchange(false, 3);
}

TEST_P(RoundTripTest, ACutConnectionLeavesASaleWhoseCommitRidesWithItsWritesWholeOrAbsent)
{
    // The writes and their COMMIT go in one exchange.
    cutEachExchange(true, 1);
}

} // namespace

// Only PostgreSQL, because the proxy stands in front of that test cluster.
INSTANTIATE_TEST_SUITE_P(Engines, RoundTripTest, ::testing::Values(::vx::Dialect::Engine::PostgreSQL),
                         ::vx::test::engineName);
