#include "core/db/PgConnection.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"
#include "tests/support/RoundTripProxy.h"

using namespace vx;

namespace {

class StatementCacheTest : public test::CountedDbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(QStringLiteral("CREATE TABLE T_CACHE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
        db().command(QStringLiteral("CREATE TABLE T_OUTRA (ID INTEGER NOT NULL PRIMARY KEY, QTD INTEGER)"));
        for (int i = 1; i <= 3; ++i)
            db().command(QStringLiteral("INSERT INTO T_CACHE (ID, NOME) VALUES (?, ?)"), {i, QStringLiteral("n%1").arg(i)});
        db().command(QStringLiteral("INSERT INTO T_OUTRA (ID, QTD) VALUES (1, 0)"));
        openCounted();
    }
    // Statements this connection holds prepared on the server with that text.
    qint64 preparedOnServer(const QString &text)
    {
        return s().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = ?"), {text})
            .toLongLong();
    }
    QString nameOf(int id)
    {
        return s().scalar(QStringLiteral("SELECT NOME FROM T_CACHE WHERE ID = ?"), {id}).toString();
    }
    int columnsOfStar(int id)
    {
        QSqlQuery q = s().exec(QStringLiteral("SELECT * FROM T_CACHE WHERE ID = ?"), {id});
        EXPECT_TRUE(q.next());
        return q.record().count();
    }

};

class PostgresStatementCacheTest : public StatementCacheTest
{
};

TEST_P(PostgresStatementCacheTest, AStatementRunAThousandTimesIsPreparedOnceAndCostsOneRoundTripEach)
{
    m_proxy->reset();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(nameOf(1 + i % 3), QStringLiteral("n%1").arg(1 + i % 3));
    EXPECT_EQ(m_proxy->roundTrips(), 1000);
    EXPECT_EQ(preparedOnServer(QStringLiteral("SELECT NOME FROM T_CACHE WHERE ID = $1")), 1);
}

TEST_P(PostgresStatementCacheTest, TheCacheKeepsItsBoundOnTheServerToo)
{
    constexpr int distinct = pg::Connection::CacheCapacity + 50;
    for (int i = 0; i < distinct; ++i)
        ASSERT_EQ(s().scalar(QStringLiteral("SELECT NOME FROM T_CACHE WHERE ID = ? AND %1 = %1").arg(i), {2}).toString(),
                  QStringLiteral("n2"));
    // The evicted ones leave the server with the next round trips.
    nameOf(1);
    nameOf(1);
    EXPECT_LE(s().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).toInt(),
              pg::Connection::CacheCapacity + 1);
    // One pushed out long ago runs again (prepared anew).
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT NOME FROM T_CACHE WHERE ID = ? AND 0 = 0"), {3}).toString(),
              QStringLiteral("n3"));
}

TEST_P(PostgresStatementCacheTest, AfterTheServerRestartsTheNextStatementReconnectsAndPreparesAnew)
{
    ASSERT_EQ(nameOf(1), u"n1");
    const int connections = m_proxy->connectionsAccepted();
    m_proxy->cutAll(); // what a server restart does to its clients
    EXPECT_EQ(nameOf(2), u"n2");
    EXPECT_EQ(m_proxy->connectionsAccepted(), connections + 1);
    EXPECT_EQ(preparedOnServer(QStringLiteral("SELECT NOME FROM T_CACHE WHERE ID = $1")), 1);

    // Also when the restart falls between a guard's start and its first
    // statement: nothing of the transaction had gone out yet.
    m_proxy->cutAll();
    {
        Transaction tx(s());
        s().command(QStringLiteral("UPDATE T_OUTRA SET QTD = QTD + 1 WHERE ID = 1"));
        tx.commit();
    }
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT QTD FROM T_OUTRA WHERE ID = 1")).toInt(), 1);
}

TEST_P(PostgresStatementCacheTest, AStatementCutOnTheWayFailsAndTheNextOneWorks)
{
    ASSERT_EQ(nameOf(1), u"n1");
    m_proxy->cutAfter(1);
    try {
        nameOf(2);
        FAIL() << "a statement that never reached the server was reported as run";
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), u"08006") << e.message().toStdString();
    }
    EXPECT_EQ(nameOf(3), u"n3");
}

INSTANTIATE_TEST_SUITE_P(Engines, PostgresStatementCacheTest, ::testing::Values(Dialect::Engine::PostgreSQL),
                         test::engineName);

// Another terminal's migration adds a column while this connection holds
// "SELECT *" prepared: the statement is prepared again, once, where that
// loses nothing.
TEST_P(StatementCacheTest, AColumnAddedElsewhereLeavesNoStalePreparedStatement)
{
    auto other = openSession();
    EXPECT_EQ(columnsOfStar(1), 2);
    other->command(QStringLiteral("ALTER TABLE T_CACHE ADD COLUMN EXTRA1 INTEGER"));
    EXPECT_EQ(columnsOfStar(1), 3) << "outside a transaction";

    other->command(QStringLiteral("ALTER TABLE T_CACHE ADD COLUMN EXTRA2 INTEGER"));
    {
        Transaction tx(s());
        EXPECT_EQ(columnsOfStar(2), 4) << "as the first statement of a transaction";
        s().command(QStringLiteral("UPDATE T_OUTRA SET QTD = 7 WHERE ID = 1"));
        tx.commit();
    }
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT QTD FROM T_OUTRA WHERE ID = 1")).toInt(), 7);

    // Later in a transaction the work done so far cannot be redone here:
    // the caller hears of it and the next transaction is clean.
    if (isPostgres()) {
        s().command(QStringLiteral("UPDATE T_OUTRA SET QTD = 0 WHERE ID = 1"));
        try {
            Transaction tx(s());
            s().command(QStringLiteral("UPDATE T_OUTRA SET QTD = 8 WHERE ID = 1"));
            other->command(QStringLiteral("ALTER TABLE T_CACHE ADD COLUMN EXTRA3 INTEGER"));
            columnsOfStar(3);
            tx.commit();
            FAIL() << "a transaction went on past a statement the server refused";
        } catch (const DbError &e) {
            EXPECT_EQ(e.nativeCode(), u"0A000") << e.message().toStdString();
        }
        EXPECT_EQ(s().scalar(QStringLiteral("SELECT QTD FROM T_OUTRA WHERE ID = 1")).toInt(), 0);
        Transaction tx(s());
        EXPECT_EQ(columnsOfStar(3), 5);
        tx.commit();
    }
}

// The statements a connection keeps prepared run on, with the right rows,
// when another connection changes their table, and after a reopen.
TEST_P(StatementCacheTest, AKeptStatementRunsOnAfterItsTableChangesElsewhere)
{
    auto other = openSession();
    const QString read = QStringLiteral("SELECT QTD FROM T_OUTRA WHERE ID = ?");
    const QString write = QStringLiteral("UPDATE T_OUTRA SET QTD = ? WHERE ID = ?");
    s().command(write, {3, 1});
    EXPECT_EQ(s().scalar(read, {1}).toInt(), 3);
    other->command(QStringLiteral("ALTER TABLE T_OUTRA ADD COLUMN EXTRA INTEGER DEFAULT 5"));
    s().command(write, {4, 1});
    EXPECT_EQ(s().scalar(read, {1}).toInt(), 4) << "outside a transaction";
    other->command(QStringLiteral("CREATE INDEX IX_T_OUTRA_QTD ON T_OUTRA (QTD)"));
    {
        Transaction tx(s());
        const BatchResult r = s().runBatch({{write, {5, 1}}, {read, {1}}});
        EXPECT_EQ(r.rows.value(1).value(0).value(0).toInt(), 5) << "in a transaction";
        tx.commit();
    }
    EXPECT_EQ(other->scalar(read, {1}).toInt(), 5);
    s().close();
    s().open();
    EXPECT_EQ(s().scalar(read, {1}).toInt(), 5) << "after the connection opened again";
}

VX_DB_TEST_SUITE(StatementCacheTest);

} // namespace
