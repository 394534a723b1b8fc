#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "tests/core/procedures/ProcedureFixture.h"

#include <algorithm>
#include <latch>
#include <string>
#include <thread>
#include <vector>

using namespace vx;
using namespace vx::procedures;

namespace {

// A number taken inside a writer's batch, as the counters give it: a counter
// seen for the first time goes on from the numbers its table holds, then
// advances by one; a rollback gives the number back; the statements after
// the take in the same batch read the number taken. On PostgreSQL the same
// holds for a number taken inside the statement that uses it.
class BatchCounterTest : public test::ProcedureTest
{
protected:
    // The ways of taking a number the engine has: a statement of its own,
    // and on PostgreSQL parts of the statement that uses it.
    QList<bool> ways()
    {
        QList<bool> within{false};
        if (db().dialect().isPostgreSQL())
            within << true;
        return within;
    }

    // Takes the next number of the titles' counter in one batch, with a
    // statement after it that reads it back; `commit` ends the transaction.
    // `within`: taken by a statement that reads it in its own row.
    qint64 take(Session &s, bool commit = true, bool within = false)
    {
        Transaction tx(s);
        sql::BatchCounter counter(QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC"));
        sql::Batch batch;
        if (within) {
            const sql::BatchCounter::Within w = counter.takeWithin();
            counter.takenBy(batch.add(QStringLiteral("WITH %1 SELECT %2, 'outro valor'").arg(w.with, w.number), w.values));
        } else {
            counter.take(batch, s.dialect());
        }
        const QVariant seen = counter.value();
        const sql::Expr e = sql::toExpr(seen);
        const int read = batch.add(QStringLiteral("SELECT %1").arg(e.sql), e.values);
        batch.run(s);
        const qint64 n = counter.taken(batch);
        EXPECT_EQ(batch.rows(read).value(0).value(0).toLongLong(), n);
        if (commit)
            tx.commit();
        return n;
    }
};

TEST_P(BatchCounterTest, FirstUseGoesOnFromTheTableThenAdvancesByOne)
{
    struct Case
    {
        const char *name;
        int highest; // the highest title number already in T_REC; 0 for none
    };
    const QList<bool> all = ways();
    for (const bool within : all) {
        for (const Case &c : {Case{"an empty table", 0}, Case{"a table with titles", 41}}) {
            SCOPED_TRACE(std::string(c.name) + (within ? ", taken within the statement" : ""));
            db().command(QStringLiteral("DELETE FROM T_CONTADOR"));
            db().command(QStringLiteral("DELETE FROM T_REC"));
            if (c.highest > 0)
                db().command(QStringLiteral("INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT) VALUES (1, 7, 1), (1, ?, 1)"),
                             {c.highest});
            EXPECT_EQ(take(db(), true, within), c.highest + 1);
            EXPECT_EQ(take(db(), true, within), c.highest + 2);
            EXPECT_EQ(take(db(), false, within), c.highest + 3);
            EXPECT_EQ(take(db(), true, within), c.highest + 3);
            // Either way goes on from the other's numbers.
            if (all.size() > 1)
                EXPECT_EQ(take(db(), true, !within), c.highest + 4);
            EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_CONTADOR WHERE NOME = 'T_REC.NRTIT'")), 1);
        }
    }
}

// Connections taking numbers of a counter that none has seen: the first
// uses wait for each other, and no number is given twice or skipped.
TEST_P(BatchCounterTest, ConnectionsTakingANewCounterAtOnceNeverShareANumber)
{
    for (const bool within : ways()) {
        SCOPED_TRACE(within ? "taken within the statement" : "taken by a statement of its own");
        db().command(QStringLiteral("DELETE FROM T_CONTADOR"));
        constexpr int writers = 3, perWriter = 20;
        std::vector<QList<qint64>> taken(writers);
        std::vector<std::string> failures(writers);
        // Every writer connected before any takes a number, so that their first
        // uses meet.
        std::latch connected(writers);
        {
            std::vector<std::jthread> running;
            for (int w = 0; w < writers; ++w)
                running.emplace_back([&, w, settings = info()] {
                    bool arrived = false;
                    try {
                        Session s(settings);
                        s.open();
                        arrived = true;
                        connected.arrive_and_wait();
                        while (taken[std::size_t(w)].size() < perWriter)
                            taken[std::size_t(w)] << take(s, true, within);
                    } catch (const std::exception &e) {
                        failures[std::size_t(w)] = e.what();
                        if (!arrived)
                            connected.count_down();
                    }
                });
        }
        QList<qint64> numbers;
        for (int w = 0; w < writers; ++w) {
            EXPECT_EQ(failures[std::size_t(w)], std::string());
            numbers << taken[std::size_t(w)];
        }
        std::sort(numbers.begin(), numbers.end());
        QList<qint64> expected;
        for (qint64 n = 1; n <= writers * perWriter; ++n)
            expected << n;
        EXPECT_EQ(numbers, expected);
    }
}

VX_DB_TEST_SUITE(BatchCounterTest);

} // namespace
