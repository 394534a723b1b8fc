/*
 * Runs named counters against each engine the suite is set up for. The fixture creates the
 * counters table before each test, and its helper takes a number inside a transaction and commits
 * it. The tests pin down what a transaction means for a number: commit keeps it, rollback returns
 * it, and asking without one throws.
 */
#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"

#include <QSet>

#include <thread>

using namespace vx;

namespace {

class CountersTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the table would be created on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(Counters::createTableSql(dialect()));
    }
    qint64 nextCommitted(Session &s, const QString &name, const QString &seed = {})
    {
        Transaction tx(s);
        const qint64 n = Counters::next(s, name, seed);
        tx.commit();
        return n;
    }
};

TEST_P(CountersTest, CountsFromOneAndPerName)
{
    EXPECT_EQ(nextCommitted(db(), QStringLiteral("VENDA")), 1);
    EXPECT_EQ(nextCommitted(db(), QStringLiteral("VENDA")), 2);
    EXPECT_EQ(nextCommitted(db(), QStringLiteral("TITULO")), 1);
}

TEST_P(CountersTest, RollbackGivesTheNumberBack)
{
    {
        // The transaction leaves scope without a commit, which must undo the increment: the next
        // caller gets 1 again, not 2.
        Transaction tx(db());
        EXPECT_EQ(Counters::next(db(), QStringLiteral("VENDA")), 1);
    }
    EXPECT_EQ(nextCommitted(db(), QStringLiteral("VENDA")), 1);
}

TEST_P(CountersTest, FirstUseGoesOnFromTheHighestExistingNumber)
{
    db().command(QStringLiteral("CREATE TABLE T_NUM (NUM INTEGER NOT NULL PRIMARY KEY)"));
    db().command(QStringLiteral("INSERT INTO T_NUM (NUM) VALUES (41), (7)"));
    EXPECT_EQ(nextCommitted(db(), QStringLiteral("NUM"), QStringLiteral("SELECT MAX(NUM) FROM T_NUM")), 42);
    // T_NUM still tops out at 41, so 43 can only come from the stored counter; reading the seed
    // again would give 42 twice.
    EXPECT_EQ(nextCommitted(db(), QStringLiteral("NUM"), QStringLiteral("SELECT MAX(NUM) FROM T_NUM")), 43);
}

TEST_P(CountersTest, RefusesToRunOutsideATransaction)
{
    EXPECT_THROW(Counters::next(db(), QStringLiteral("VENDA")), Error);
}

TEST_P(CountersTest, ConcurrentConnectionsNeverShareANumber)
{
    constexpr int perThread = 40;
    const TVendrixDbConnectionInfo settings = info();
    QList<qint64> a, b;
    std::string failure;
    auto worker = [&](QList<qint64> &out) {
        try {
            // A Qt SQL connection may be used only in the thread that created it, so each worker
            // opens its own.
            Session s(settings);
            s.open();
            for (int i = 0; i < perThread; ++i) {
                Transaction tx(s);
                out << Counters::next(s, QStringLiteral("VENDA"));
                tx.commit();
            }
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
    // 80 distinct numbers whose highest is 80 leave no gap when counting starts at 1.
    EXPECT_EQ(*std::max_element(all.begin(), all.end()), 2 * perThread);
}

VX_DB_TEST_SUITE(CountersTest);

} // namespace
