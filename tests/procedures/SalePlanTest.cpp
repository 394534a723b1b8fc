/*
 * Checks that a sale gathered in a SalePlan and written in one go leaves the same rows as the
 * single procedure calls, and how it fares with refused input, two terminals at once, wide product
 * codes and a later cancellation. The fixture records a sale either way from the same list of
 * lines and turns the touched tables into text that can be compared. A plan is filled first and
 * meets the database in write(), inside a transaction the test opens and commits. The receipt test
 * does the same for the plan of a goods receipt.
 */
#include "core/db/Session.h"
#include "core/entities/TT_ITPDC.h"
#include "core/entities/TT_PDC.h"
#include "core/procedures/OrderProcedures.h"
#include "core/procedures/ReceiptLines.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SalePlan.h"
#include "core/procedures/SaleProcedures.h"
#include "core/procedures/SaleRequisition.h"
#include "core/procedures/StockProcedures.h"
#include "tests/procedures/ProcedureFixture.h"

#include <QSet>
#include <QSqlRecord>

#include <thread>

using namespace vx;
using namespace vx::procedures;

namespace {

// One line of a test sale, from which both its item and its stock requisition are built. With the
// defaults, status E takes stock; status A takes it when restringe is S and not when it is N; C
// takes none.
struct Line
{
    int item;
    const char *qtde;
    const char *price;
    const char *cost;
    const char *obs;
    const char *status = "E";
    const char *restringe = "N";
};

class SalePlanTest : public test::ProcedureTest
{
protected:
    Parameters item(const Line &l)
    {
        Parameters p = saleItem(0, l.item, l.qtde, l.price);
        p("custo_iv", l.cost)("obs", l.obs);
        return p;
    }
    Parameters titles(int cdtpg = 2)
    {
        return {{"cdemp", 1}, {"cdcli", 5}, {"cdven", 3}, {"cdtpg", cdtpg}, {"cdfpg", 7}, {"PORTADOR", 1},
                {"empcli", 1}, {"empven", 1}, {"obstit", "VENDA"}};
    }
    // The sale as the procedures write it one call after the other.
    int recordOneByOne(const QList<Line> &lines, const char *total)
    {
        const int nrven = stpCabVenda(db(), saleHeader(total), m_clock);
        for (const Line &l : lines) {
            // Item and requisition of a line are written before the next line, so a stock movement
            // can see the items up to its own line and none after it. The plan has to give the
            // same result.
            Parameters i = item(l);
            i("nrven_iv", nrven);
            StpGravaItem(db(), i);
            Stp_insitsrqv(db(), requisition(nrven, l.item, l.qtde, l.status, l.restringe), m_clock);
        }
        Parameters t = titles();
        t("nrven", nrven);
        stp_insTitPorVend(db(), t);
        return nrven;
    }
    // Hands over the same data in the same order, but with 0 as the sale number, because the sale
    // gets its number in write(). The transaction belongs to the caller.
    WrittenSale recordAsPlan(Session &s, const QList<Line> &lines, const char *total, bool withTitles = true)
    {
        SalePlan plan(m_clock);
        plan.header(saleHeader(total));
        for (const Line &l : lines) {
            plan.item(item(l));
            plan.requisition(requisition(0, l.item, l.qtde, l.status, l.restringe));
        }
        if (withTitles)
            plan.receivables(titles());
        return plan.write(s);
    }
    // Every row the sale touched, without the keys the tables give and the
    // moments the triggers stamp.
    QStringList rowsOfSales()
    {
        // In lower case to match the lowered field names, as databases differ in the case they
        // report. The keys left out still count through the ORDER BY: their values may differ, the
        // order of the rows may not.
        static const QSet<QString> generated{QStringLiteral("autocod_v"), QStringLiteral("registro"),
                                             QStringLiteral("nrlan"), QStringLiteral("cdsaldoit"),
                                             QStringLiteral("dtaltsld"), QStringLiteral("updatedat"),
                                             QStringLiteral("datalan"), QStringLiteral("autocod"),
                                             QStringLiteral("createdat")};
        QStringList rows;
        for (const char *sql : {"SELECT * FROM T_VENDAS ORDER BY AUTOCOD_V", "SELECT * FROM T_ITSVEN ORDER BY REGISTRO",
                                "SELECT * FROM T_ITSRQV ORDER BY REGISTRO", "SELECT * FROM T_MOVEST ORDER BY NRLAN",
                                "SELECT * FROM T_REC ORDER BY NRTIT, SEQTIT",
                                "SELECT * FROM T_SALDOIT ORDER BY CDEMP, CDITEM, EMPITEM"}) {
            QSqlQuery q = db().exec(QString::fromLatin1(sql));
            while (q.next()) {
                // NULL is spelled out because a null and an empty text would both turn into an
                // empty string and hide a difference.
                QStringList cells;
                for (int c = 0; c < q.record().count(); ++c)
                    if (!generated.contains(q.record().fieldName(c).toLower()))
                        cells << q.record().fieldName(c).toLower() + u'=' +
                                     (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
                // Word 3 of the statement, counted from 0, is the table: "SELECT * FROM T_REC ..."
                // gives T_REC.
                rows << QString::fromLatin1(sql).section(u' ', 3, 3) + u' ' + cells.join(u',');
            }
            q.finish();
        }
        return rows;
    }
};

// Product 10 twice, with a later item of a greater note and cost: the first
// line's movement sees only the item entered before it.
const QList<Line> MixedSale{
    {10, "1", "25.00", "7.30", "SEM SACOLA"},
    {20, "2.5", "10.00", "4.25", ""},
    {10, "0.5", "25.00", "8.00", "TROCA"},
    {20, "1", "10.00", "4.25", "", "A", "N"},
    {10, "3", "25.00", "7.30", "", "C"},
};

// Records MixedSale twice from the same stock, first call by call and rolled back, then as a plan,
// and compares the rows. That alone would pass if both ways were wrong alike, so movements and
// balances are also checked against figures worked out by hand.
TEST_P(SalePlanTest, PlanWritesWhatTheProceduresWriteOneByOne)
{
    stockIn(1, 10, "10");
    stockIn(2, 10, "4");
    stockIn(1, 20, "5.5");
    QStringList oneByOne;
    {
        Transaction tx(db());
        EXPECT_EQ(recordOneByOne(MixedSale, "47.50"), 1);
        oneByOne = rowsOfSales();
        // Given back: the plan then starts from the same state and number.
    }
    Transaction tx(db());
    const WrittenSale w = recordAsPlan(db(), MixedSale, "47.50");
    tx.commit();
    EXPECT_EQ(w.nrven, 1);
    EXPECT_EQ(w.items.size(), MixedSale.size());
    EXPECT_EQ(w.requisitions.size(), MixedSale.size());
    EXPECT_EQ(w.nrtit, 1);
    const QStringList planned = rowsOfSales();
    EXPECT_EQ(planned, oneByOne);
    // Runs to the longer of the two lists; value(i) past the end gives an empty string, so a
    // missing or extra row is shown too.
    if (planned != oneByOne)
        for (qsizetype i = 0; i < std::max(planned.size(), oneByOne.size()); ++i)
            if (planned.value(i) != oneByOne.value(i))
                ADD_FAILURE() << "plan:        " << qPrintable(planned.value(i)) << "\none by one:  "
                              << qPrintable(oneByOne.value(i));

    // By hand: the exits of product 10 step down from 10 in company 1 (14 in
    // all), each with the note and cost of the items entered before it.
    QSqlQuery m = db().exec(QStringLiteral("SELECT SLDANTEMP, SALDOANT, QTDE, OBS, VALOR FROM T_MOVEST WHERE "
                                           "ESPECIE = 'V' AND CDITEM = 10 ORDER BY NRLAN"));
    // Balance before in company 1, balance before in all companies, quantity, note and cost. The
    // second exit starts from 10 − 1 = 9 and 14 − 1 = 13.
    const QList<std::tuple<const char *, const char *, const char *, const char *, const char *>> exits{
        {"10", "14", "1", "SEM SACOLA", "7.3"}, {"9", "13", "0.5", "TROCA", "8"}};
    for (const auto &[company, total, qtde, obs, valor] : exits) {
        ASSERT_TRUE(m.next());
        EXPECT_EQ(Currency::fromVariant(m.value(0)), money(company));
        EXPECT_EQ(Currency::fromVariant(m.value(1)), money(total));
        EXPECT_EQ(Currency::fromVariant(m.value(2)), money(qtde));
        EXPECT_EQ(m.value(3).toString(), QString::fromLatin1(obs));
        EXPECT_EQ(Currency::fromVariant(m.value(4)), money(valor));
    }
    EXPECT_FALSE(m.next()) << "the line written cancelled moves nothing";
    m.finish();
    // Product 10 ends at 10 − 1 − 0.5 = 8.5 and product 20 at 5.5 − 2.5 = 3, as its open line of 1
    // with restringe N takes nothing.
    EXPECT_EQ(balance(1, 10), money("8.5"));
    EXPECT_EQ(balance(1, 20), money("3"));
}

// Each case fills a plan that write() must refuse with a message containing the given text. The
// commit after the refusal gives the counts their meaning: after a rollback the tables would be
// empty anyway, while a commit would keep a row written too early.
TEST_P(SalePlanTest, WhatARuleRefusesIsRefusedBeforeAnythingIsWritten)
{
    stockIn(1, 10, "10");
    struct Case
    {
        const char *name;
        std::function<void(SalePlan &)> plan;
        const char *message;
    };
    const QList<Case> cases{
        {"a product that is not registered",
         [&](SalePlan &p) {
             p.header(saleHeader("10"));
             p.item(item({999, "1", "10", "1", ""}));
             p.requisition(requisition(0, 999, "1"));
         },
         "O produto 999 não está cadastrado"},
        {"a payment term without instalments",
         [&](SalePlan &p) {
             p.header(saleHeader("10"));
             p.requisition(requisition(0, 10, "1"));
             Parameters t = titles();
             t("cdfpg", 99);
             p.receivables(t);
         },
         "A condição de pagamento 99 não tem parcelas cadastradas"},
        {"titles of another company than the sale's",
         [&](SalePlan &p) {
             p.header(saleHeader("10"));
             Parameters t = titles();
             t("empven", 2);
             p.receivables(t);
         },
         "Os títulos de uma venda nova são da empresa da venda (1)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Transaction tx(db());
        SalePlan plan(m_clock);
        c.plan(plan);
        try {
            plan.write(db());
            ADD_FAILURE() << "not refused";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << qPrintable(e.message());
        }
        // Nothing was written, so the transaction can still be committed.
        tx.commit();
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), 0);
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'V'")), 0);
        EXPECT_EQ(balance(1, 10), money("10"));
    }
    EXPECT_THROW(SalePlan(m_clock).item({{"nrven_iv", 1}, {"precmin_iv", "12345678.00"}}), Error)
        << "an input is refused as it is added";
    // Three refusals later the sale still gets number 1, which a counter advanced before the
    // checks and then committed would not give.
    Transaction tx(db());
    EXPECT_EQ(recordAsPlan(db(), {{10, "1", "10", "1", ""}}, "10").nrven, 1) << "no number was used up";
    tx.commit();
}

// Two sessions on two threads record 15 sales each on the same two products. The numbers must come
// out as 1 to 30 without a gap or repeat, and each stock exit must start from the balance left by
// the one before it.
TEST_P(SalePlanTest, TwoTerminalsWritingPlansAtOnceKeepNumbersUniqueAndStockExact)
{
    stockIn(1, 10, "100");
    stockIn(1, 20, "100");
    constexpr int perTerminal = 15;
    const TVendrixDbConnectionInfo settings = info();
    QList<qint64> numbers[2];
    // One slot per thread, so the workers share no list or string and need no lock; the main
    // thread reads them after join().
    std::string failure[2];
    // The two terminals enter the products in opposite orders.
    const QList<Line> sales[2]{{{10, "1", "25", "7", ""}, {20, "0.5", "10", "4", ""}, {10, "0.5", "25", "7", ""}},
                               {{20, "0.5", "10", "4", ""}, {10, "1.5", "25", "7", ""}}};
    // Opposite orders of entry would make two sales wait for each other if stock rows were locked
    // as the lines come. An exception is kept as text, since one that left the thread function
    // would end the program.
    auto terminal = [&](int which) {
        try {
            Session s(settings);
            s.open();
            for (int i = 0; i < perTerminal; ++i) {
                Transaction tx(s);
                numbers[which] << recordAsPlan(s, sales[which], "47.50").nrven;
                tx.commit();
            }
        } catch (const std::exception &e) {
            failure[which] = e.what();
        }
    };
    std::thread a(terminal, 0), b(terminal, 1);
    a.join();
    b.join();
    ASSERT_EQ(failure[0], "");
    ASSERT_EQ(failure[1], "");
    QSet<qint64> all;
    for (const QList<qint64> &list : numbers)
        for (qint64 n : list)
            all.insert(n);
    EXPECT_EQ(all.size(), 2 * perTerminal);
    EXPECT_EQ(countOf(QStringLiteral("SELECT MAX(NRVEN_V) FROM T_VENDAS")), 2 * perTerminal);
    EXPECT_EQ(balance(1, 10), money("55")) << "100 − 30 × 1.5";
    EXPECT_EQ(balance(1, 20), money("85")) << "100 − 30 × 0.5";
    // Every exit followed the one before it, within a sale and across sales.
    for (int product : {10, 20}) {
        // An exit lowers the balance, so two exits with the same balance before them would mean
        // that one missed the other. The lowest balance after an exit must then be the stored one:
        // 55 for product 10, 85 for product 20.
        const qint64 exits = countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'S' AND CDITEM = ?"), {product});
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(DISTINCT SLDANTEMP) FROM T_MOVEST WHERE ST = 'S' AND CDITEM = ?"),
                          {product}),
                  exits);
        EXPECT_EQ(moneyOf(QStringLiteral("SELECT MIN(SLDANTEMP - QTDE) FROM T_MOVEST WHERE ST = 'S' AND CDITEM = ?"),
                          {product}),
                  balance(1, product));
    }
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(DISTINCT NRTIT) FROM T_REC")), 2 * perTerminal);
}

// Cut to 32 bits, 4294967297 becomes 1, which is why product 1 is registered as well: a narrowed
// code would move the stock of product 1 and show in its balance.
TEST_P(SalePlanTest, ProductCodesBeyondThirtyTwoBitsMoveTheirOwnStock)
{
    if (isPostgres())
        GTEST_SKIP() << "T_ITENS.CDITEM is a 32-bit column on PostgreSQL: such a code cannot be registered there";
    constexpr qint64 big = 4294967297; // 2^32 + 1
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO) VALUES (1, 1, 'UM', 1), "
                                "(?, 1, 'GRANDE', 1)"),
                 {big});
    stockIn(1, 1, "10");
    Transaction tx(db());
    stpAjustaSaldoEst(db(), {{"emp", 1}, {"cditem", big}, {"qtde", "7"}, {"tipo", "E"}}, m_clock);
    SalePlan plan(m_clock);
    plan.header(saleHeader("2"));
    plan.requisition(requisition(0, 1, "1"));
    Parameters line = requisition(0, 1, "2");
    line("cditem", big);
    plan.requisition(line);
    plan.write(db());
    tx.commit();
    // 10 − 1 = 9 and 7 − 2 = 5. With the code cut short, product 1 would have taken in the 7 and
    // given out 3, ending at 14.
    EXPECT_EQ(balance(1, 1), money("9"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SALDO FROM T_SALDOIT WHERE CDEMP = 1 AND CDITEM = ?"), {big}), money("5"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = ?"), {big}), 2);
}

// Sells three lines, cancels the sale and follows the stock back. A line that took nothing must
// give nothing back: product 20 goes from 10 to 7 and returns to 10, where giving back the
// unrestricted 1 as well would end at 11.
TEST_P(SalePlanTest, CancellationReturnsTheStockAndKeepsEachLinesRestriction)
{
    stockIn(1, 10, "10");
    stockIn(1, 20, "10");
    int nrven = 0;
    {
        Transaction tx(db());
        nrven = int(recordAsPlan(db(),
                                 {{10, "2", "25", "7", ""}, {20, "3", "10", "4", "", "A", "S"},
                                  {20, "1", "10", "4", "", "A", "N"}},
                                 "90")
                        .nrven);
        tx.commit();
    }
    EXPECT_EQ(balance(1, 10), money("8"));
    EXPECT_EQ(balance(1, 20), money("7")) << "a restricted open line takes its stock, an unrestricted one does not";
    const int autocod = int(countOf(QStringLiteral("SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nrven}));
    const Parameters cancel{{"cx", 1}, {"ped", nrven}, {"usu", "GERENTE"}, {"moti", "DESISTIU"}, {"empven", 1},
                            {"autocod_V", autocod}};
    Transaction tx(db());
    EXPECT_EQ(CancelarVenda(db(), cancel, m_clock), 3);
    tx.commit();
    EXPECT_EQ(balance(1, 10), money("10"));
    EXPECT_EQ(balance(1, 20), money("10"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nrven}).toString(),
              QStringLiteral("C"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE STATUS_V = 'C'")), 3);
    // Cancelling changes the status of the lines but leaves restringe as sold; one of the three
    // had S.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE RESTRINGE_V = 'S'")), 1);
    QSqlQuery m = db().exec(QStringLiteral("SELECT CDITEM, QTDE, CODUSU, NUMDOC FROM T_MOVEST WHERE ST = 'E' AND "
                                           "ESPECIE = 'V' ORDER BY NRLAN"));
    for (const auto &[product, qtde] : QList<std::pair<int, const char *>>{{10, "2"}, {20, "3"}}) {
        ASSERT_TRUE(m.next());
        EXPECT_EQ(m.value(0).toInt(), product);
        EXPECT_EQ(Currency::fromVariant(m.value(1)), money(qtde));
        EXPECT_EQ(m.value(2).toString(), QStringLiteral("GERENTE")) << "the user the cancellation leaves on the sale";
        EXPECT_EQ(m.value(3).toInt(), nrven);
    }
    EXPECT_FALSE(m.next());
    m.finish();

    Parameters missing = cancel;
    // A sale number that does not exist, sent with the key of the sale just cancelled: the call
    // must throw and the stock must stay at 10.
    missing("ped", nrven + 1);
    Transaction again(db());
    EXPECT_THROW(CancelarVenda(db(), missing, m_clock), Error);
    again.commit();
    EXPECT_EQ(balance(1, 10), money("10"));
}

// Writes a receipt of four lines against purchase order 40, then one more line by itself. The keys
// must come back into the caller's objects, and the order's QTATE must grow by the lines received,
// leaving out the one with status A.
TEST_P(SalePlanTest, ReceiptPlanNumbersItsLinesAndAddsUpThePurchaseOrder)
{
    db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDITEM, EMPITEM, EMPREC, QTSOL, QTATE) "
                                "VALUES (40, 10, 1, 1, 12, 2), (40, 20, 1, 1, 10, 0)"));
    TT_PDC header;
    header.SetnrNFC(QStringLiteral("000123"));
    header.SetStaReq(QStringLiteral("E"));
    header.Setcdemp(1);
    header.Setpedcmp(40);
    // Sized before the loop because the plan works on these very objects: write() puts NRREQ and
    // REGISTRO into them. Growing the vector after line() could move the elements and leave the
    // plan with dangling references.
    std::vector<TT_ITPDC> lines(4);
    const QList<std::tuple<int, double, const char *>> given{{10, 3, "E"}, {10, 4.5, "E"}, {20, 6, "A"}, {20, 1, "E"}};
    ReceiptPlan plan(&header);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto &[product, qtde, status] = given.at(qsizetype(i));
        lines[i].SetCDEMP(1);
        lines[i].SetCDITEM(product);
        lines[i].SetEMPITEM(1);
        lines[i].SetEMPREC(1);
        lines[i].SetQTSOL(qtde);
        lines[i].SetSTATUS(QString::fromLatin1(status));
        plan.line(lines[i]);
    }
    // The plan does not work out the stock from its lines; the caller passes the movement, here 3
    // + 4.5 = 7.5 of product 10.
    StockMovement entry;
    entry.cdemp = 1;
    entry.cditem = 10;
    entry.qtde = money("7.5");
    entry.st = QStringLiteral("E");
    entry.especie = QStringLiteral("C");
    entry.numdoc = 123;
    entry.data = entry.datadoc = m_clock.now();
    plan.stock(entry);
    Transaction tx(db());
    plan.write(db());
    tx.commit();

    EXPECT_GT(header.NrReq(), 0);
    QSet<int> keys;
    for (const TT_ITPDC &l : lines) {
        EXPECT_EQ(l.NRREQ(), header.NrReq());
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC WHERE REGISTRO = ? AND NRREQ = ? AND CDITEM = ?"),
                          {l.REGISTRO(), l.NRREQ(), l.CDITEM()}),
                  1);
        keys.insert(l.REGISTRO());
    }
    EXPECT_EQ(keys.size(), 4);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE CDITEM = 10")), money("9.5")) << "2 + 3 + 4.5";
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE CDITEM = 20")), money("1"))
        << "a pre-received line adds nothing";
    EXPECT_EQ(balance(1, 10), money("7.5"));

    // A line of a receipt written before, one by one.
    TT_ITPDC late;
    // This line names the receipt and no purchase order, yet product 20 of the order must go from
    // 1 to 1 + 2 = 3.
    late.SetNRREQ(header.NrReq());
    late.SetCDITEM(20);
    late.SetEMPITEM(1);
    late.SetEMPREC(1);
    late.SetQTSOL(2);
    late.SetSTATUS(QStringLiteral("E"));
    Transaction more(db());
    EXPECT_GT(GravarItemDoRecebimento(db(), late), lines.back().REGISTRO());
    more.commit();
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE CDITEM = 20")), money("3"));
}

} // namespace

VX_DB_TEST_SUITE(SalePlanTest);
