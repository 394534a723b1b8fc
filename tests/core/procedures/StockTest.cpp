/*
 * Drives the stock procedures against a database and reads the results back from the tables,
 * chiefly the balances in T_SALDOIT and the movements in T_MOVEST. Most tests first stock a
 * product through a committed adjustment, then run sales, receipts, cancellations or inventories
 * in a transaction of their own and compare exact amounts. The batched route has a fixed order:
 * products are locked and read in one batch, movements are added in memory, and balance and
 * movement writes leave in a second batch. The tests share the fixture's session and clock, so
 * movement dates are predictable.
 */
#include "core/db/Session.h"
#include "core/migration/GatilhosDeCarimbo.h"
#include "core/migration/ObjetosDasVendas.h"
#include "core/entities/TT_ITPDC.h"
#include "core/entities/TT_PDC.h"
#include "core/procedures/OrderProcedures.h"
#include "core/procedures/ReceiptLines.h"
#include "core/procedures/SaleProcedures.h"
#include "core/procedures/SaleRequisition.h"
#include "core/procedures/StockLedger.h"
#include "core/procedures/StockProcedures.h"
#include "core/procedures/SqlSupport.h"
#include "tests/core/procedures/ProcedureFixture.h"

#include <functional>
#include <optional>

using namespace vx;
using namespace vx::procedures;

namespace {

// Adds to the database fixture the starting points the tests share: a committed adjustment, a
// posting ready to take movements, and a committed sale whose stock has not been taken yet.
class StockTest : public test::ProcedureTest
{
protected:
    // Commits in its own transaction, so the stock it gives survives a later rollback in the test.
    // The note carries outer spaces on purpose: a test below expects them to be stored untrimmed.
    // Passing a null empitem exercises the default owner company.
    void move(int emp, int item, const char *qtde, const char *tipo, QVariant empitem = 1)
    {
        Transaction tx(db());
        stpAjustaSaldoEst(db(),
                          {{"emp", emp}, {"cditem", item}, {"qtde", qtde}, {"tipo", tipo}, {"especie", "T"},
                           {"numdoc", "55"}, {"empitem", empitem}, {"obs", "  ajuste  "}},
                          m_clock);
        tx.commit();
    }
    // Counts over all products and companies, so the opening entries made with move() are part of
    // any count of "E".
    qint64 movements(const char *st) { return countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = ?"), {st}); }
    // A posting with `products` locked and read, in the caller's transaction.
    StockPosting postingOf(const QList<qint64> &products)
    {
        // The three steps depend on each other: lockProducts queues its statements in the batch,
        // run executes them, and productsRead takes the results into the posting. A product left
        // out here is refused by add() later.
        StockPosting posting(db());
        sql::Batch reads;
        posting.lockProducts(reads, products);
        reads.run(db());
        posting.productsRead(reads);
        return posting;
    }
    // The header total matches its single line, 3 x 25 = 75. Saving the sale leaves the balance
    // alone; in the tests below stock moves when the requisition line is written.
    int openSale()
    {
        Transaction tx(db());
        const int nrven = stpCabVenda(db(), saleHeader("75"), m_clock);
        StpGravaItem(db(), saleItem(nrven, 10, "3", "25"));
        tx.commit();
        return nrven;
    }
};

// Inserting a product must create its missing balance rows by itself; no statement here writes the
// row of company 1.
TEST_P(StockTest, NewProductGetsAZeroBalanceInEveryCompanyAndStampsItsChange)
{
    // Written before the product exists, so that the insert of the product finds company 2 already
    // holding a row, with an owner company other than 1. Had the check looked for owner company 1,
    // a second row for company 2 would appear and the count would be 3.
    db().command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (2, 30, 2, 7)"));
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM) VALUES (30, 2, 'NOVO')"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = 30")), 2);
    EXPECT_EQ(balance(1, 30, 1), Currency()) << "owner company 1, as the rule has it";
    EXPECT_EQ(balance(2, 30, 2), money("7")) << "a company with a row keeps it and gets no other";
    // A balance changed by a statement of its own gets the moment of the change.
    move(1, 30, "2", "E");
    // Tests just that a stamp exists; how recent it is gets checked in the next test.
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT DTALTSLD FROM T_SALDOIT WHERE CDEMP = 1 AND CDITEM = 30")).isNull());
}

// Every write of a balance row gives it the moment of the change in both
// stamps, whoever writes it: the stock ledger (which writes them itself), a
// statement of another writer, a new row.
TEST_P(StockTest, EveryWriteOfABalanceStampsBothChangeTimes)
{
    // The insert also gives company 1 its balance row, the one the first two cases update.
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM) VALUES (30, 1, 'NOVO')"));
    // Taken from the real clock and not from m_clock, since the stamps are expected to tell the
    // actual time of the write. The two minutes of slack absorb a small difference between the
    // clocks of the test and the database.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-120);
    // Old stamps, written with the balance's triggers off.
    auto stampedLongAgo = [&] {
        // The triggers have to go before the UPDATE below: with them active, that very statement
        // would be stamped with the current time and the rows would never look old.
        QStringList off;
        for (const char *g : {"tgsaldoit", "tgsaldoit_upd", "TRG_T_SALDOIT_SYNC_UPDATEDAT"})
            off << RemoverGatilho(QString::fromLatin1(g), QStringLiteral("T_SALDOIT"), dialect());
        for (const QString &sql : std::as_const(off))
            db().command(sql);
        // Both columns get the same old value, so a writer that refreshes one and forgets the
        // other is caught.
        db().command(QStringLiteral("UPDATE T_SALDOIT SET DTALTSLD = '2020-01-02 03:04:05', UPDATEDAT = "
                                    "'2020-01-02 03:04:05' WHERE CDITEM = 30"));
        // Puts the dropped triggers back before the case writes anything. The list can hold empty
        // entries for a dialect, and these are skipped rather than executed.
        for (const QString &sql : CriarObjetosDasVendas(dialect()))
            if (!sql.isEmpty())
                db().command(sql);
        // The stamp triggers cover several tables, so the list is narrowed to the balance table;
        // letter case is ignored because table names may be spelled differently in it.
        for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo())
            if (g.tabela.compare(QStringLiteral("T_SALDOIT"), Qt::CaseInsensitive) == 0)
                for (const QString &sql : CriarGatilhoDeCarimbo(g, dialect()))
                    db().command(sql);
    };
    // The company tells which balance row of product 30 the write touches, so the check reads that
    // row and no other.
    struct Case
    {
        const char *name;
        std::function<void()> write;
        int company;
    };
    const Case cases[] = {
        {"the stock ledger", [&] { move(1, 30, "2", "E"); }, 1},
        {"another writer's statement",
         [&] { db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = SALDO + 1 WHERE CDITEM = 30 AND CDEMP = 1")); },
         1},
        {"a new row", [&] {
             // Company 3 has no row when the ageing runs, so this stamp can come from nothing but
             // the insert itself.
             db().command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (3, 30, 1, 4)"));
         }, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before each write because the cases share rows: the second case updates the row the
        // first has just stamped, and without ageing it again a missing stamp would go unnoticed.
        stampedLongAgo();
        c.write();
        for (const char *column : {"DTALTSLD", "UPDATEDAT"}) {
            const QVariant v = db().scalar(
                QStringLiteral("SELECT %1 FROM T_SALDOIT WHERE CDITEM = 30 AND CDEMP = ?").arg(QLatin1String(column)),
                {c.company});
            // Stops the test on a null stamp, since the comparison after it needs a real moment.
            ASSERT_FALSE(v.isNull()) << column;
            EXPECT_GE(sql::dateTime(v), before) << column << " " << v.toString().toStdString();
        }
    }
}

// Type "E" adds to the balance, "S" subtracts, and "X" is recorded without changing it: company 1
// goes 10 - 2.5 = 7.5 and stays there after the "X" of 1.
TEST_P(StockTest, EntriesAndExitsPerCompanyWithTheBalancesBefore)
{
    move(1, 10, "10", "E");
    move(2, 10, "4", "E");
    move(1, 10, "2.5", "S");
    move(1, 10, "1", "X");
    EXPECT_EQ(balance(1, 10), money("7.5"));
    EXPECT_EQ(balance(2, 10), money("4"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(SALDO) FROM T_SALDOIT WHERE CDITEM = 10")), money("11.5"));

    // NRLAN order is the order of writing, which the running balances below rely on.
    QSqlQuery q = db().exec(QStringLiteral("SELECT ST, QTDE, SALDOANT, SLDANTEMP, OBS, CODUSU, NUMDOC, DATA FROM "
                                           "T_MOVEST WHERE CDITEM = 10 ORDER BY NRLAN"));
    // The third value is the product's balance over all companies before the movement, the fourth
    // that of the movement's company alone. The exit of 2.5 sees 10 + 4 = 14 in total but 10 in
    // company 1; the "X" then sees 11.5 and 7.5.
    const QList<std::tuple<const char *, const char *, const char *, const char *>> rows{
        {"E", "10", "0", "0"}, {"E", "4", "10", "0"}, {"S", "2.5", "14", "10"}, {"X", "1", "11.5", "7.5"}};
    for (const auto &[st, qtde, total, company] : rows) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(st));
        EXPECT_EQ(Currency::fromVariant(q.value(1)), money(qtde));
        EXPECT_EQ(Currency::fromVariant(q.value(2)), money(total));
        EXPECT_EQ(Currency::fromVariant(q.value(3)), money(company));
        // The note keeps its outer spaces; trimming it on the way in would break this.
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("  ajuste  "));
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("USU")) << "no user given";
        EXPECT_EQ(q.value(6).toInt(), 55);
        EXPECT_EQ(dateOf(q.value(7)), QDate(2024, 3, 25));
    }
    q.finish();
}

// A movement handed over to the posting (made for it, kept without a copy)
// is stored as one given to be copied, cell for cell, with the balances
// before it following the movements added before it.
TEST_P(StockTest, AMovementHandedOverIsStoredAsOneGivenToBeCopied)
{
    // Gives the starting balances the cases are worked out from: product 10 has 10 in company 1
    // and 4 in company 2, product 20 has 6.
    move(1, 10, "10", "E");
    move(2, 10, "4", "E");
    move(1, 20, "6", "E");
    // One movement with the balances it should report. An unset saldoant leaves the total to the
    // posting; a value given there is stored as it is, whatever the real total.
    struct Case
    {
        qint64 cdemp, cditem;
        const char *qtde, *st;
        QVariant obs, valor;
        std::optional<const char *> saldoant;
        const char *sldAntEmp, *total;
    };
    // Each row depends on the ones before it. Product 10: the exit of 2.5 leaves 7.5 in company 1
    // and 11.5 in total, which the second row sees as its total. The third names 99 as its total,
    // yet its company balance is still figured as 7.5. Product 20: the "X" of 3 changes nothing,
    // so the last row still finds 6.
    const QList<Case> cases{
        {1, 10, "2.5", "S", QStringLiteral("  nota  "), QVariant::fromValue(money("3.25")),
         std::nullopt, "10", "14"},
        {2, 10, "1", "E", QVariant(), QVariant(), std::nullopt, "4", "11.5"},
        {1, 10, "0.5", "S", QStringLiteral("x"), QVariant(), "99", "7.5", "99"},
        {1, 20, "3", "X", QVariant(), QVariant::fromValue(money("1")), std::nullopt, "6",
         "6"},
        {1, 20, "2", "S", QStringLiteral("fim"), QVariant(), std::nullopt, "6", "6"},
    };
    // Returns a fresh object each time, so a call used directly as an argument is a temporary that
    // add() can take over, and no case can be altered by an earlier pass.
    const auto movementOf = [this](const Case &c) {
        StockMovement m;
        m.cdemp = c.cdemp;
        m.cditem = c.cditem;
        m.qtde = money(c.qtde);
        m.st = QString::fromLatin1(c.st);
        m.especie = QStringLiteral("V");
        m.numdoc = 77;
        m.obs = c.obs;
        m.valor = c.valor;
        m.codusu = QStringLiteral("ANA");
        m.data = m.datadoc = m_clock.now();
        // Set only when the case names a total, because an unset value and a value of zero mean
        // different things to the posting.
        if (c.saldoant)
            m.saldoant = money(*c.saldoant);
        return m;
    };
    // Every column but the key, in the order written, for each way of
    // giving the movements; each way is undone after it is read.
    const QString columns = QStringLiteral("SLDANTEMP, SALDOANT, DATADOC, CODUSU, DATA, CDEMP, NUMDOC, ESPECIE, CDITEM, "
                                           "QTDE, VALOR, ST, CLIFOR, NUMOF, OBS, EMPITEM, EMPVEN, EMPMOV, OBSIT, IP, "
                                           "EMPFOR, DATALAN, PRECO, CUSTO, COMPRA");
    // Runs the whole posting one way and returns the stored rows with the movements reported back.
    // Everything happens in one transaction that is rolled back, so the second way starts from the
    // same balances as the first.
    const auto posted = [&](bool handedOver) {
        Transaction tx(db());
        StockPosting posting = postingOf({10, 20});
        if (handedOver)
            posting.reserve(cases.size());
        QList<PostedMovement> figured;
        for (const Case &c : cases) {
            if (handedOver) {
                figured << posting.add(movementOf(c));
            } else {
                // The named const object cannot be moved from, which forces the way of adding that
                // copies. Passing the call's result directly would test the same path twice.
                const StockMovement m = movementOf(c);
                figured << posting.add(m);
            }
        }
        sql::Batch writes;
        // Both kinds of writes go into one batch, and runWrites takes the same posting so that it
        // can check the outcome and match the new keys to the movements.
        posting.addBalanceWrites(writes);
        posting.addMovementWrites(writes);
        const QList<PostedMovement> written = posting.runWrites(db(), writes);
        EXPECT_EQ(written.size(), cases.size());
        // The balances are known when a movement is added, before any write; the key is known only
        // afterwards. The loop is bounded by both lists because the size check above does not stop
        // the test.
        for (qsizetype i = 0; i < figured.size() && i < written.size(); ++i) {
            EXPECT_EQ(written.at(i).saldoant, figured.at(i).saldoant);
            EXPECT_EQ(written.at(i).sldAntEmp, figured.at(i).sldAntEmp);
            EXPECT_GT(written.at(i).nrlan, 0) << "each movement gets its key back";
        }
        QSqlQuery q = db().exec(QStringLiteral("SELECT %1 FROM T_MOVEST WHERE NUMDOC = 77 ORDER BY NRLAN").arg(columns));
        QList<QStringList> rows;
        while (q.next()) {
            QStringList row;
            // Covers the 25 names in columns, so a change to that list has to change this bound
            // and the fixed positions read below. A null is written as a marker, since its text
            // would otherwise equal that of an empty string.
            for (int c = 0; c < 25; ++c)
                row << (q.value(c).isNull() ? QStringLiteral("<NULL>") : q.value(c).toString());
            rows << row;
        }
        q.finish();
        // Read before the rollback, while the posting's balances are still visible: 10 - 2.5 - 0.5
        // = 7, 4 + 1 = 5 and 6 - 2 = 4.
        EXPECT_EQ(balance(1, 10), money("7")) << (handedOver ? "handed over" : "copied");
        EXPECT_EQ(balance(2, 10), money("5"));
        EXPECT_EQ(balance(1, 20), money("4"));
        // The keys used up may differ between the two passes, which is why NRLAN is left out of
        // the compared columns.
        tx.rollback();
        return std::pair{rows, written};
    };
    // The cells were kept as text, and the same amount can be written with more or fewer decimals,
    // so amounts are compared as Currency.
    const auto amountIn = [](const QString &text) { return Currency::fromVariant(QVariant(text)); };
    // Copied first, handed over second; the two results are compared cell for cell before either
    // is checked against the cases.
    const auto [copied, copiedPosted] = posted(false);
    const auto [handedOver, handedOverPosted] = posted(true);
    // Ends the test if rows are missing, as the loop below indexes them by case.
    ASSERT_EQ(handedOver.size(), cases.size());
    EXPECT_EQ(handedOver, copied);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case &c = cases.at(i);
        const QStringList &row = handedOver.at(i);
        // Positions follow the columns list: 0 is the company balance, 1 the total, 3 the user, 9
        // the quantity, 10 the value, 11 the type and 14 the note.
        EXPECT_EQ(amountIn(row.at(0)), money(c.sldAntEmp));
        EXPECT_EQ(amountIn(row.at(1)), money(c.total));
        EXPECT_EQ(row.at(3), QStringLiteral("ANA"));
        EXPECT_EQ(amountIn(row.at(9)), money(c.qtde));
        if (c.valor.isNull())
            EXPECT_EQ(row.at(10), QStringLiteral("<NULL>"));
        else
            EXPECT_EQ(amountIn(row.at(10)), c.valor.value<Currency>());
        EXPECT_EQ(row.at(11), QString::fromLatin1(c.st));
        EXPECT_EQ(row.at(14), c.obs.isNull() ? QStringLiteral("<NULL>") : c.obs.toString());
        EXPECT_EQ(handedOverPosted.at(i).sldAntEmp, money(c.sldAntEmp));
        EXPECT_EQ(handedOverPosted.at(i).saldoant, money(c.total));
        // Compares the balance after the movement between the two ways, as the cases hold no
        // expected value for it.
        EXPECT_EQ(copiedPosted.at(i).sldAntEmp, handedOverPosted.at(i).sldAntEmp);
        EXPECT_EQ(copiedPosted.at(i).saldoAtual, handedOverPosted.at(i).saldoAtual);
    }
    // A product that was not read is refused as before, the movement given
    // either way.
    Transaction tx(db());
    // Only product 10 is read, so product 999 is unknown to this posting and add() has to refuse
    // it before any statement is written.
    StockPosting posting = postingOf({10});
    Case unknown{1, 999, "1", "S", QVariant(), QVariant(), std::nullopt, "0", "0"};
    for (const bool handed : {false, true}) {
        try {
            if (handed) {
                posting.add(movementOf(unknown));
            } else {
                const StockMovement m = movementOf(unknown);
                posting.add(m);
            }
            ADD_FAILURE() << "a product not read was taken";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("O produto 999 não está cadastrado: o estoque não foi movimentado."));
        }
    }
    // A refused movement must leave no trace in the posting, or a caller that catches the error
    // and goes on would write it.
    EXPECT_TRUE(posting.isEmpty());
}

TEST_P(StockTest, BalanceRowIsCreatedUnderTheOwnerCompanyItIsUpdatedWith)
{
    // A product of company 1 moved with owner company 2: the new balance row
    // is the one the movement is applied to.
    move(2, 20, "6", "E", 2);
    EXPECT_EQ(balance(2, 20, 2), money("6"));
    EXPECT_EQ(balance(2, 20, 1), Currency());
    // A null owner company falls back to 1 and not to the owner used last, so the exit lands on a
    // different row than the entry above: 0 - 1 = -1. The row of owner 2 is not drawn on, and a
    // balance may go below zero.
    move(2, 20, "1", "S", QVariant());
    EXPECT_EQ(balance(2, 20, 1), money("-1")) << "no owner company means company 1";
}

TEST_P(StockTest, FailingStatementUndoesTheWholeMovementAndOnlyIt)
{
    move(1, 10, "10", "E");
    // The condition limits the forced failure to product 20, leaving the later exit of product 10
    // free to succeed in the same transaction.
    injectFailure(QStringLiteral("T_SALDOIT"), QStringLiteral("UPDATE"), QStringLiteral("NEW.CDITEM = 20"));
    Transaction tx(db());
    // The balance update fails after the movement row was written: the
    // movement goes too, and the caller's transaction goes on.
    EXPECT_THROW(stpAjustaSaldoEst(db(), {{"emp", 1}, {"cditem", 20}, {"qtde", "3"}, {"tipo", "E"}}, m_clock), Error);
    EXPECT_THROW(stpAjustaSaldoEst(db(), {{"emp", 1}, {"cditem", 999}, {"qtde", "3"}, {"tipo", "E"}}, m_clock), Error)
        << "no such product";
    // Proves the transaction is still usable after two failures: 10 - 3 = 7 is committed, while
    // neither failed call leaves a movement row.
    stpAjustaSaldoEst(db(), {{"emp", 1}, {"cditem", 10}, {"qtde", "3"}, {"tipo", "S"}}, m_clock);
    tx.commit();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM <> 10")), 0);
    EXPECT_EQ(balance(1, 10), money("7"));
}

TEST_P(StockTest, ABalanceChangedByAnotherWriterBetweenTheBatchesRefusesThePostingWithNothingWritten)
{
    move(1, 10, "10", "E");
    move(1, 20, "10", "E");
    // Each way of ending: in the caller's transaction, and with the COMMIT
    // carried by the writes.
    for (const bool carried : {false, true}) {
        SCOPED_TRACE(carried ? "COMMIT with the writes" : "caller's COMMIT");
        const qint64 before = movements("S");
        // Declared outside the try block because the last check needs to know whether a second
        // session was used. It stays null on SQLite.
        std::unique_ptr<Session> other = engine() == Dialect::Engine::PostgreSQL ? openSession() : nullptr;
        try {
            Transaction tx(db());
            // The posting has to read its balances before the other writer changes one; read
            // afterwards, it would know the new value and have nothing to refuse.
            StockPosting posting = postingOf({10, 20});
            // A writer that bypasses the product lock: another terminal on
            // PostgreSQL; on SQLite, whose writer lock admits no other, a
            // statement of the same transaction.
            (other ? *other : db()).command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = SALDO + 1 WHERE CDEMP = 1 "
                                                           "AND CDITEM = 20"));
            // Product 10 is untouched by the other writer, so its own update would succeed. Its
            // presence shows that a conflict on product 20 discards the entire posting.
            for (const int item : {10, 20}) {
                StockMovement m;
                m.cdemp = 1;
                m.cditem = item;
                m.qtde = money("2");
                m.st = QStringLiteral("S");
                m.especie = QStringLiteral("V");
                m.data = m.datadoc = m_clock.now();
                posting.add(m);
            }
            sql::Batch writes;
            posting.addBalanceWrites(writes);
            posting.addMovementWrites(writes);
            if (carried) {
                // Given the transaction, runWrites commits it together with the writes, so no
                // commit follows here. The refusal must still come before anything is kept.
                posting.runWrites(db(), writes, &tx);
            } else {
                posting.runWrites(db(), writes);
                tx.commit();
            }
            // Reached only if no error was thrown, which would mean the stale balance had been
            // overwritten.
            ADD_FAILURE() << "the changed balance was not refused";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("O saldo do produto 20 mudou durante o lançamento: o estoque não foi movimentado."));
        }
        // The transaction object has left its scope by now, so the depth shows that the failure
        // closed it; an open one would spoil the next pass.
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(movements("S"), before) << "no movement was kept";
        EXPECT_EQ(balance(1, 10), money("10")) << "the other product's balance was not kept either";
        // The other terminal's change is its own; the same transaction's
        // went with the refused posting.
        EXPECT_EQ(balance(1, 20), other ? money("10") + money("1") * (carried ? 2 : 1) : money("10"));
    }
}

TEST_P(StockTest, RequisitionLineChangedTwiceMovesStockOnce)
{
    move(1, 10, "10", "E");
    const int nrven = openSale();
    Transaction tx(db());
    // This is where the stock leaves: 10 - 3 = 7.
    Stp_insitsrqv(db(), requisition(nrven, 10, "3"), m_clock);
    EXPECT_EQ(balance(1, 10), money("7"));
    // The sale is saved again with its status unchanged: no second exit.
    AtualizarStatusDaRequisicao(db(), nrven, 1, QStringLiteral("E"), QStringLiteral("N"), m_clock);
    AtualizarStatusDaRequisicao(db(), nrven, 1, QStringLiteral("E"), QStringLiteral("N"), m_clock);
    EXPECT_EQ(balance(1, 10), money("7"));
    // A quantity changed moves only the difference.
    const int line = int(countOf(QStringLiteral("SELECT MAX(REGISTRO) FROM T_ITSRQV")));
    // Going from 3 to 4 takes out one more unit, 7 - 1 = 6. Taking the full new quantity would
    // leave 3.
    AtualizarQuantidadeDaRequisicao(db(), line, money("4"), m_clock);
    EXPECT_EQ(balance(1, 10), money("6"));
    tx.commit();
    // Two exits: the 3 of the line and the 1 of the changed quantity. The two repeated status
    // updates added none.
    EXPECT_EQ(movements("S"), 2);
}

// The balances build on one another within the test: 10, then 10 - 2 = 8, then still 8. The
// differing quantities 1, 2 and 5 make it plain which line moved if an expectation fails.
TEST_P(StockTest, RequisitionStatesMoveStockAsTheSaleRuleSays)
{
    move(1, 10, "10", "E");
    const int nrven = openSale();
    Transaction tx(db());
    Stp_insitsrqv(db(), requisition(nrven, 10, "1", "A", "N"), m_clock);
    EXPECT_EQ(balance(1, 10), money("10")) << "an open unrestricted order moves nothing";
    Stp_insitsrqv(db(), requisition(nrven, 10, "2", "A", "S"), m_clock);
    EXPECT_EQ(balance(1, 10), money("8")) << "an open restricted order takes its stock";
    Stp_insitsrqv(db(), requisition(nrven, 10, "5", "C", "N"), m_clock);
    EXPECT_EQ(balance(1, 10), money("8")) << "a line written cancelled never took stock to give back";
    tx.commit();
}

// The stock movement report filters on the moment a movement was recorded:
// every writer gives it, the movement's own date unless it names another.
TEST_P(StockTest, EveryMovementCarriesTheMomentItWasRecorded)
{
    move(1, 10, "10", "E");
    Transaction tx(db());
    const int nrven = stpCabVenda(db(), saleHeader("25"), m_clock);
    StpGravaItem(db(), saleItem(nrven, 10, "1", "25"));
    Stp_insitsrqv(db(), requisition(nrven, 10, "1"), m_clock);
    // The moment of recording is set later than the movement's own date, so a writer that replaced
    // one by the other would be noticed.
    StockMovement dated;
    dated.cdemp = 1;
    dated.cditem = 20;
    dated.qtde = money("2");
    dated.st = QStringLiteral("E");
    dated.especie = QStringLiteral("C");
    dated.data = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
    dated.datalan = QDateTime(QDate(2024, 3, 26), QTime(17, 45));
    // Posts a single movement without the batch steps; the key it returns is used below to find
    // exactly this row.
    const qint64 nrlan = StockLedger::post(db(), dated).nrlan;
    tx.commit();

    const struct
    {
        const char *rule;
        const char *sql;
        qint64 expected;
    } cases[] = {
        {"no movement without it", "SELECT COUNT(*) FROM T_MOVEST WHERE DATALAN IS NULL", 0},
        {"the adjustment and the sale take their own date",
         "SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 10 AND DATALAN = DATA", 2},
        {"a movement dated apart keeps the moment it names",
         "SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 20 AND DATALAN <> DATA", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(countOf(QString::fromLatin1(c.sql)), c.expected) << c.rule;
    const QVariant lancado = db().scalar(QStringLiteral("SELECT DATALAN FROM T_MOVEST WHERE NRLAN = ?"), {nrlan});
    EXPECT_EQ(sql::dateTime(lancado), dated.datalan);
}

// The quantities have decimals so that a rounding on the way out or back would show. The header
// total is 1.5 x 25 + 2 x 10 = 57.50.
TEST_P(StockTest, CancellationRestoresExactlyWhatTheSaleTook)
{
    move(1, 10, "10", "E");
    move(1, 20, "3.25", "E");
    Transaction tx(db());
    const int nrven = stpCabVenda(db(), saleHeader("57.50"), m_clock);
    StpGravaItem(db(), saleItem(nrven, 10, "1.5", "25"));
    StpGravaItem(db(), saleItem(nrven, 20, "2", "10"));
    Stp_insitsrqv(db(), requisition(nrven, 10, "1.5"), m_clock);
    Stp_insitsrqv(db(), requisition(nrven, 20, "2"), m_clock);
    tx.commit();
    EXPECT_EQ(balance(1, 10), money("8.5"));
    EXPECT_EQ(balance(1, 20), money("1.25"));

    Transaction cancel(db());
    // countOf serves here as a plain integer reader: the value is the sale's AUTOCOD_V, which the
    // cancellation takes along with the sale number.
    const int autocod = int(countOf(QStringLiteral("SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nrven}));
    Stp_CancelaPedido(db(), {{"cx", 1}, {"ped", nrven}, {"usu", "GERENTE"}, {"moti", "DESISTIU"}, {"empven", 1},
                             {"autocod_V", autocod}},
                      m_clock);
    // Returns the number of requisition lines it changed, here both lines of the sale.
    EXPECT_EQ(AtualizarStatusDaRequisicao(db(), nrven, 1, QStringLiteral("C"), QStringLiteral("N"), m_clock), 2);
    cancel.commit();
    EXPECT_EQ(balance(1, 10), money("10"));
    EXPECT_EQ(balance(1, 20), money("3.25"));
    // Two opening entries and two returns, one for each line.
    EXPECT_EQ(movements("E"), 4);
    // ESPECIE tells the returns, "V", from the opening adjustments, "T", so the sum is what the
    // sale took: 1.5 + 2 = 3.5.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(QTDE) FROM T_MOVEST WHERE ST = 'E' AND ESPECIE = 'V'")),
              money("3.5"));
    // Cancelled again: nothing more comes back.
    Transaction again(db());
    AtualizarStatusDaRequisicao(db(), nrven, 1, QStringLiteral("C"), QStringLiteral("N"), m_clock);
    again.commit();
    EXPECT_EQ(balance(1, 10), money("10"));
}

TEST_P(StockTest, ReceiptLinesFollowThePurchaseOrderAndDeletionTakesStockBack)
{
    // As the checks below show, a line under a code with MOVSN "N" gives its stock back when
    // deleted, and one under "S" leaves the balance alone. The letters are easy to read the other
    // way round.
    db().command(QStringLiteral("INSERT INTO T_CFOP (CDCFOP, MOVSN) VALUES ('1102', 'N'), ('1949', 'S')"));
    // The order starts with 2 of 12 already received, so the two confirmed lines of 5 bring it to
    // exactly 12.
    db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDITEM, EMPITEM, EMPREC, QTSOL, QTATE) "
                                "VALUES (40, 10, 1, 1, 12, 2)"));
    // The product's own balance column is set to the same 20 as the company balance, so both can
    // be expected to drop to 15.
    db().command(QStringLiteral("UPDATE T_ITENS SET SLDATUAL = 20 WHERE CDITEM = 10"));
    move(1, 10, "20", "E");

    // Returns the key the new receipt got from the table, which its lines need as their NRREQ.
    auto receipt = [&](const char *invoice, const char *status, const char *cfop) {
        TT_PDC h;
        h.SetnrNFC(QString::fromLatin1(invoice));
        h.SetStaReq(QString::fromLatin1(status));
        h.SetCFOP(QString::fromLatin1(cfop));
        h.Setcdemp(1);
        h.Setpedcmp(40);
        h.SetCodFor(77);
        return stp_InsertPDC(db(), h);
    };
    auto line = [&](int nrreq, const char *status) {
        TT_ITPDC l;
        l.SetNRREQ(nrreq);
        l.SetCDEMP(1);
        l.SetCDITEM(10);
        l.SetEMPITEM(1);
        l.SetEMPREC(1);
        l.SetQTSOL(5);
        l.SetSTATUS(QString::fromLatin1(status));
        return GravarItemDoRecebimento(db(), l);
    };

    Transaction tx(db());
    const int confirmed = receipt("000123", "E", "1102");
    const int noStock = receipt("124", "E", "1949");
    EXPECT_GT(noStock, confirmed) << "keys come back from the table";
    const int a = line(confirmed, "E");
    const int b = line(noStock, "E");
    // The third line has status "A": it adds nothing to the order's received quantity, and its row
    // is the one left at the end.
    line(confirmed, "A");
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE NRREQ = 40")), money("12"))
        << "two confirmed lines of 5";
    EXPECT_EQ(balance(1, 10), money("20")) << "writing lines does not move the balance";

    ExcluirItemDoRecebimento(db(), b, m_clock);
    EXPECT_EQ(balance(1, 10), money("20")) << "the CFOP does not move stock";
    ExcluirItemDoRecebimento(db(), a, m_clock);
    tx.commit();
    // The balance falls by the 5 of the deleted line, 20 - 5 = 15, although writing that line
    // never raised it.
    EXPECT_EQ(balance(1, 10), money("15"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SLDATUAL FROM T_ITENS WHERE CDITEM = 10")), money("15"));
    // Two lines were deleted but 5 comes off once: 12 - 5 = 7.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE NRREQ = 40")), money("7"));
    QSqlQuery q = db().exec(QStringLiteral("SELECT ESPECIE, NUMDOC, CLIFOR, SALDOANT, SLDANTEMP, QTDE FROM T_MOVEST "
                                           "WHERE ST = 'S'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("D"));
    // The invoice number was given as the text "000123"; the movement stores it as a number,
    // without the leading zeros.
    EXPECT_EQ(q.value(1).toInt(), 123);
    EXPECT_EQ(q.value(2).toInt(), 77);
    EXPECT_EQ(Currency::fromVariant(q.value(3)), money("20"));
    EXPECT_EQ(Currency::fromVariant(q.value(4)), money("20"));
    EXPECT_EQ(Currency::fromVariant(q.value(5)), money("5"));
    // A second exit row would mean the line under the other CFOP had moved stock too.
    EXPECT_FALSE(q.next());
    q.finish();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC")), 1);
}

TEST_P(StockTest, InventoryFromMovementsCountsEachDocumentOnce)
{
    // The closing row supplies the opening balance of 4. Rows with a date are closings, and those
    // with a null DTINVENT are the inventory in progress, which the test clears and reads.
    db().command(QStringLiteral("INSERT INTO T_INVENTARIO (CDITEM, CDEMP, SALDO, DTINVENT) VALUES (10, 1, 4, ?)"),
                 {QStringLiteral("2023-12-31 00:00:00")});
    // The receipt is stored as "0088" while the movement says "88", so the two must be matched by
    // number and not by spelling.
    db().command(QStringLiteral("INSERT INTO T_PDC (nrNFC, cdemp) VALUES ('0088', 1)"));
    db().command(QStringLiteral("INSERT INTO T_NFS (NRVEN) VALUES (501)"));
    Transaction tx(db());
    // The document date is fixed at a day after the closing and before the inventory date, so the
    // date never decides which of these movements count.
    auto movement = [&](int item, const char *qtde, const char *tipo, const char *especie, const char *doc) {
        stpAjustaSaldoEst(db(),
                          {{"emp", 1}, {"cditem", item}, {"qtde", qtde}, {"tipo", tipo}, {"especie", especie},
                           {"numdoc", doc}, {"datadoc", QDateTime(QDate(2024, 2, 1), QTime(9, 0))}},
                          m_clock);
    };
    movement(10, "6", "E", "C", "88");
    movement(10, "6", "E", "C", "88"); // the same document again
    movement(10, "9", "E", "C", "89"); // not a goods receipt
    movement(10, "3", "S", "V", "501");
    movement(20, "2", "S", "V", "501"); // below zero: no inventory row
    db().command(QStringLiteral("DELETE FROM T_INVENTARIO WHERE DTINVENT IS NULL"));
    stp_Inventario(db(), {{"data", QDateTime(QDate(2024, 6, 30), QTime(0, 0))}, {"cdemp", 1}}, m_clock);
    tx.commit();
    QSqlQuery q = db().exec(QStringLiteral("SELECT CDITEM, SALDOANT, ENTRADAS, SAIDAS, SALDO, VALCMP, ST FROM "
                                           "T_INVENTARIO WHERE DTINVENT IS NULL"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 10);
    // Opening 4, plus the 6 of document 88 counted once, minus the 3 sold, gives 7. Document 89
    // has no receipt row, so its 9 is left out. Product 20 would end at 0 - 2 = -2 and gets no
    // row.
    EXPECT_EQ(Currency::fromVariant(q.value(1)), money("4"));
    EXPECT_EQ(Currency::fromVariant(q.value(2)), money("6"));
    EXPECT_EQ(Currency::fromVariant(q.value(3)), money("3"));
    EXPECT_EQ(Currency::fromVariant(q.value(4)), money("7"));
    EXPECT_EQ(Currency::fromVariant(q.value(5)), money("7.3"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("A"));
    EXPECT_FALSE(q.next());
    q.finish();
}

// The inventory from the fiscal documents counts every line of a confirmed
// receipt and of a live invoice of the year up to the date; an item that
// entered nothing keeps the purchase value of the last closing.
TEST_P(StockTest, InventoryFromFiscalDocumentsCountsTheLinesOfTheYear)
{
    const QString fechamento = QStringLiteral("2023-12-31 00:00:00");
    // Product 20 has two closing rows in company 1, so its opening balance is their sum, 1 + 2 =
    // 3, and it has two purchase values to choose from, 6 and 2.5. The 50 belongs to company 2 and
    // must not reach the result.
    db().command(QStringLiteral("INSERT INTO T_INVENTARIO (CDITEM, CDEMP, SALDO, VALCMP, DTINVENT) VALUES "
                                "(10, 1, 4, 5, ?), (20, 1, 1, 6, ?), (20, 1, 2, 2.5, ?), (10, 2, 50, 1, ?)"),
                 {fechamento, fechamento, fechamento, fechamento});
    // The new receipt's key is read as the highest NRREQ, which holds because nothing else inserts
    // receipts in between. The third argument fills prvFat, the date that places the receipt in a
    // year.
    const auto recebimento = [&](const char *nota, const char *status, const char *data) {
        db().command(QStringLiteral("INSERT INTO T_PDC (nrNFC, cdemp, STATUS, prvFat) VALUES (?, 1, ?, ?)"),
                     {QString::fromLatin1(nota), QString::fromLatin1(status), QString::fromLatin1(data)});
        return db().scalar(QStringLiteral("SELECT MAX(NRREQ) FROM T_PDC")).toInt();
    };
    const int confirmado = recebimento("0088", "E", "2024-02-01 09:00:00");
    const int aberto = recebimento("0089", "A", "2024-02-01 09:00:00");
    const int doAnoPassado = recebimento("0090", "E", "2023-12-15 09:00:00");
    // The line carries a company of its own, so a line of company 2 can be put under a receipt of
    // company 1 and still has to be left out.
    const auto linha = [&](int nrreq, int cdemp, const char *qtde, const char *cfop) {
        db().command(QStringLiteral("INSERT INTO T_ITPDC (NRREQ, CDEMP, CDITEM, QTSOL, CFOP) VALUES (?, ?, 10, ?, ?)"),
                     {nrreq, cdemp, QString::fromLatin1(qtde), QString::fromLatin1(cfop)});
    };
    linha(confirmado, 1, "5", "1102");
    linha(confirmado, 1, "1", "2102");
    // The lines that must not count have 100 each, so counting one by mistake gives a figure far
    // from the expected 6.
    linha(aberto, 1, "100", "1102");
    linha(doAnoPassado, 1, "100", "1102");
    linha(confirmado, 2, "100", "1102");
    // Invoice 72 has a null status and is issued exactly at the inventory date: it counts, so a
    // null status is not a cancellation and the upper limit includes the date itself. Invoice 73
    // is cancelled and 74 is issued a day late.
    db().command(QStringLiteral("INSERT INTO T_NFS (AUTOCOD, NUMNF, ST, EMIS) VALUES (71, 1, 'A', '2024-03-01 10:00:00'), "
                                "(72, 2, NULL, '2024-06-30 00:00:00'), (73, 3, 'C', '2024-03-01 10:00:00'), "
                                "(74, 4, 'A', '2024-07-01 10:00:00')"));
    db().command(QStringLiteral("INSERT INTO T_ITNFS (SEQ, CODNF, CDEMP, CDITEM, QTDE, CFOP) VALUES "
                                "(1, 71, 1, 10, 2, '5102'), (2, 71, 1, 20, 1, '5102'), (3, 72, 1, 10, 1, '6102'), "
                                "(4, 73, 1, 10, 50, '5102'), (5, 74, 1, 10, 50, '5102'), (6, 71, 1, 20, 5, '1202')"));
    Transaction tx(db());
    db().command(QStringLiteral("DELETE FROM T_INVENTARIO WHERE DTINVENT IS NULL"));
    stp_InvPorNotaFiscal(db(), {{"data", QDateTime(QDate(2024, 6, 30), QTime(0, 0))}, {"cdemp", 1}}, m_clock);
    tx.commit();

    const struct
    {
        const char *regra;
        int item;
        const char *anterior, *entradas, *saidas, *saldo;
        const char *valcmp;
    } casos[] = {
        // 4 + (5 + 1) - (2 + 1): an unconfirmed receipt, last year's, another
        // company's, a cancelled invoice and one after the date do not count.
        {"an item that entered takes its cost", 10, "4", "6", "3", "7", "7.3"},
        // 3 + 5 (a line below CFOP 5000 is an entry) - 1.
        {"a return line is an entry of the company", 20, "3", "5", "1", "7", "4.25"},
    };
    // Asserts one row for each product: the two closing rows of product 20 have to be merged. QTDE
    // is expected to repeat the final balance.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        QSqlQuery q = db().exec(QStringLiteral("SELECT SALDOANT, ENTRADAS, SAIDAS, SALDO, QTDE, VALCMP, ST, EMPITEM FROM "
                                               "T_INVENTARIO WHERE DTINVENT IS NULL AND CDEMP = 1 AND CDITEM = ?"),
                                {c.item});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Currency::fromVariant(q.value(0)), money(c.anterior));
        EXPECT_EQ(Currency::fromVariant(q.value(1)), money(c.entradas));
        EXPECT_EQ(Currency::fromVariant(q.value(2)), money(c.saidas));
        EXPECT_EQ(Currency::fromVariant(q.value(3)), money(c.saldo));
        EXPECT_EQ(Currency::fromVariant(q.value(4)), money(c.saldo));
        EXPECT_EQ(Currency::fromVariant(q.value(5)), money(c.valcmp));
        EXPECT_EQ(q.value(6).toString(), QStringLiteral("A"));
        EXPECT_EQ(q.value(7).toInt(), 1);
        EXPECT_FALSE(q.next());
        q.finish();
    }

    // Without entries in the year the purchase value is the closing's
    // smallest; exits that take the balance to zero leave no row.
    Transaction again(db());
    db().command(QStringLiteral("DELETE FROM T_INVENTARIO WHERE DTINVENT IS NULL"));
    // Removes product 20's only entry, which takes its balance to 3 - 1 = 2 and its purchase value
    // from 4.25 back to a closing value.
    db().command(QStringLiteral("DELETE FROM T_ITNFS WHERE SEQ = 6"));
    // Raises product 10's exits to 7 + 3 = 10, equal to its opening 4 plus entries of 6.
    db().command(QStringLiteral("UPDATE T_ITNFS SET QTDE = 7 WHERE SEQ = 1"));
    db().command(QStringLiteral("UPDATE T_ITNFS SET QTDE = 3 WHERE SEQ = 3"));
    stp_InvPorNotaFiscal(db(), {{"data", QDateTime(QDate(2024, 6, 30), QTime(0, 0))}, {"cdemp", 1}}, m_clock);
    again.commit();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_INVENTARIO WHERE DTINVENT IS NULL AND CDITEM = 10")), 0)
        << "4 + 6 - 7 - 3 leaves nothing to count";
    // Of the closing values 6 and 2.5 the smaller is taken, not the first row's nor an average.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT VALCMP FROM T_INVENTARIO WHERE DTINVENT IS NULL AND CDITEM = 20")),
              money("2.5"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SALDO FROM T_INVENTARIO WHERE DTINVENT IS NULL AND CDITEM = 20")),
              money("2"));
}

} // namespace

// Value-parameterized tests run only for a suite that is instantiated, so the TEST_P bodies above
// depend on this line.
VX_DB_TEST_SUITE(StockTest);
