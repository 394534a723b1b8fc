#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "tests/procedures/ProcedureFixture.h"

#include <QSet>

#include <thread>

using namespace vx;
using namespace vx::procedures;

namespace {

// A number taken inside a writer's batch, as the counters give it: a counter
// seen for the first time goes on from the numbers its table holds, then
// advances by one; a rollback gives the number back; the statements after
// the take in the same batch read the number taken.
class BatchCounterTest : public test::ProcedureTest
{
protected:
    // Takes the next number of the titles' counter in one batch, with a
    // statement after it that reads it back; `commit` ends the transaction.
    qint64 take(Session &s, bool commit = true)
    {
        Transaction tx(s);
        sql::BatchCounter counter(QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC"));
        sql::Batch batch;
        counter.take(batch, s.dialect());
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
    for (const Case &c : {Case{"an empty table", 0}, Case{"a table with titles", 41}}) {
        SCOPED_TRACE(c.name);
        db().command(QStringLiteral("DELETE FROM T_CONTADOR"));
        db().command(QStringLiteral("DELETE FROM T_REC"));
        if (c.highest > 0)
            db().command(QStringLiteral("INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT) VALUES (1, 7, 1), (1, ?, 1)"),
                         {c.highest});
        EXPECT_EQ(take(db()), c.highest + 1);
        EXPECT_EQ(take(db()), c.highest + 2);
        EXPECT_EQ(take(db(), false), c.highest + 3);
        EXPECT_EQ(take(db()), c.highest + 3);
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_CONTADOR WHERE NOME = 'T_REC.NRTIT'")), 1);
    }
}

// Two connections taking numbers of a counter that neither has seen: the
// first use of one waits for the other's, and no number is given twice.
TEST_P(BatchCounterTest, ConnectionsTakingANewCounterAtOnceNeverShareANumber)
{
    constexpr int perThread = 25;
    const TVendrixDbConnectionInfo settings = info();
    QList<qint64> a, b;
    std::string failure;
    auto worker = [&](QList<qint64> &out) {
        try {
            Session s(settings);
            s.open();
            for (int i = 0; i < perThread; ++i)
                out << take(s);
        } catch (const std::exception &e) {
            failure = e.what();
        }
    };
    std::thread t1(worker, std::ref(a));
    std::thread t2(worker, std::ref(b));
    t1.join();
    t2.join();
    ASSERT_TRUE(failure.empty()) << failure;
    QSet<qint64> all;
    for (qint64 n : a + b)
        all.insert(n);
    EXPECT_EQ(all.size(), 2 * perThread);
    EXPECT_EQ(*std::max_element(all.begin(), all.end()), 2 * perThread);
}

VX_DB_TEST_SUITE(BatchCounterTest);

} // namespace
