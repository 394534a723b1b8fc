/*
 * Gives a database test its connection on SQLite or PostgreSQL, and the means to provoke failures
 * and lock waits there. SetUp chooses by the parameter's engine between a file in a temporary
 * folder and a schema in the test cluster, and fills m_info before openSession connects with it.
 * The free functions work on a session that is already open; the lock wait reads PostgreSQL's own
 * tables.
 */
#include "tests/support/DbFixture.h"
#include "tests/support/EsperaNaTela.h"
#include "tests/support/GoldenFolder.h"

#include <QDeadlineTimer>
#include <QThread>

namespace vx::test {

std::string engineName(const ::testing::TestParamInfo<DbParam> &info)
{
    const std::string engine = info.param.engine == Dialect::Engine::SQLite ? "SQLite" : "PostgreSQL";
    return info.param.caso.isEmpty() ? engine : goldenTestName(info.param.caso) + '_' + engine;
}

std::vector<DbParam> dbGoldenCases(const QString &root, const QString &pattern, const QString &requiredFile)
{
    return dbNamedCases(goldenCases(root, pattern, requiredFile));
}

std::vector<DbParam> dbNamedCases(const QStringList &names)
{
    std::vector<DbParam> params;
    for (const QString &c : names)
        for (Dialect::Engine e : {Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL})
            params.emplace_back(e, c);
    return params;
}

// GTEST_SKIP, FAIL and ASSERT_TRUE return from this function alone and leave m_session null. A
// derived SetUp that calls this one must check for a skip or a failure before it uses db().
void DbTest::SetUp()
{
    if (engine() == Dialect::Engine::SQLite) {
        ASSERT_TRUE(m_dir.isValid());
        m_info.Driver = tddSQLite;
        m_info.DriverID = QStringLiteral("SQLite");
        m_info.Database = m_dir.filePath(QStringLiteral("test.db"));
        m_session = openSession();
        return;
    }
    const TVendrixDbConnectionInfo admin = postgresAdminInfo();
    if (admin.Server.isEmpty()) {
        if (qEnvironmentVariableIsSet("VENDRIX_TEST_REQUIRE_PG"))
            FAIL() << "VENDRIX_TEST_REQUIRE_PG is set but no PostgreSQL test cluster was given";
        GTEST_SKIP() << "no PostgreSQL test cluster (run through scripts/test)";
    }
    // The program's role, not the administrator: a statement that needs
    // more than a shop's role has fails here as it would at the shop.
    m_info = postgresProgramInfo();
    // The schema has to exist before the session opens, since the session's tables are to land in
    // it.
    m_schema = std::make_unique<ScopedPostgresSchema>(QStringLiteral("vxt"));
    m_session = openSession();
}

void DbTest::TearDown()
{
    // The connection closes before its schema goes. After a skip both pointers are null and the
    // resets do nothing.
    m_session.reset();
    m_schema.reset();
}

std::unique_ptr<Session> DbTest::openSession() const
{
    auto s = std::make_unique<Session>(m_info);
    s->open();
    return s;
}

// The m_session set here is this class's own and hides the base's, so on PostgreSQL db() stays
// outside the proxy while s() goes through it.
void CountedDbTest::openCounted()
{
    if (isPostgres()) {
        m_proxy = RoundTripProxy::forTestCluster();
        ASSERT_TRUE(m_proxy) << "the round-trip proxy did not start";
        m_session = m_proxy->openSession(info());
    } else {
        m_session = openSession();
    }
}

void CountedDbTest::TearDown()
{
    // The session goes before the proxy that carries it, and both before the base lets go of the
    // schema.
    m_session.reset();
    m_proxy.reset();
    DbTest::TearDown();
}

void injectFailure(Session &s, const QString &table, const QString &event, const QString &condition)
{
    if (s.dialect().isSQLite()) {
        const QString quando = condition.isEmpty() ? QString() : QStringLiteral(" WHEN %1").arg(condition);
        // SQLite's triggers take one event each: "INSERT OR UPDATE" is one trigger per event.
        const QStringList eventos = event.split(QStringLiteral(" OR "));
        // "INSERT OR UPDATE" on PEDIDOS makes vx_falha_PEDIDOS_INSERT and vx_falha_PEDIDOS_UPDATE,
        // while a lone "INSERT" makes vx_falha_PEDIDOS. removeInjectedFailure relies on these
        // names.
        for (const QString &e : eventos) {
            const QString nome = eventos.size() == 1 ? table : QStringLiteral("%1_%2").arg(table, e.trimmed());
            s.command(QStringLiteral("CREATE TRIGGER vx_falha_%1 BEFORE %2 ON %3%4 BEGIN "
                                     "SELECT RAISE(ABORT, 'falha injetada'); END")
                          .arg(nome, e.trimmed(), table, quando));
        }
    } else {
        const QString quando = condition.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(condition);
        // The triggers of different tables share this one function, hence OR REPLACE for the
        // second injection.
        s.command(QStringLiteral("CREATE OR REPLACE FUNCTION vx_falha() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                 "BEGIN RAISE EXCEPTION 'falha injetada'; END $$"));
        s.command(QStringLiteral("CREATE TRIGGER vx_falha_%1 BEFORE %2 ON %1 FOR EACH ROW%3 "
                                 "EXECUTE FUNCTION vx_falha()")
                      .arg(table, event, quando));
    }
}

void removeInjectedFailure(Session &s, const QString &table)
{
    if (!s.dialect().isSQLite()) {
        s.command(QStringLiteral("DROP TRIGGER vx_falha_%1 ON %1").arg(table));
        return;
    }
    // The event is not known here, so the plain name and the per-event ones are all tried, and IF
    // EXISTS passes over those absent.
    for (const QString &nome : {table, table + QStringLiteral("_INSERT"), table + QStringLiteral("_UPDATE"),
                                table + QStringLiteral("_DELETE")})
        s.command(QStringLiteral("DROP TRIGGER IF EXISTS vx_falha_%1").arg(nome));
}

void AlinharIdentidade(Session &session, const QString &table, const QString &column)
{
    // Below, setval marks its value as already given: with a greatest key of 7 the next is 8. An
    // empty table falls back to 1, so its next key is 2.
    if (!session.dialect().isPostgreSQL())
        return;
    // The names are the test's own constants.
    session.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE((SELECT MAX(%2) FROM %1), 1))")
                       .arg(table, column),
                   {table.toLower(), column.toLower()});
}

bool AlguemEsperaPelaTrava(Session &dona, const std::function<bool()> &terminou)
{
    const QDeadlineTimer prazo(EsperaMaximaMs);
    for (;;) {
        // Only the test's own terminals can wait on a lock of its session.
        if (dona.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted "
                                       "AND pg_backend_pid() = ANY (pg_blocking_pids(pid))"))
                .toInt()
            > 0)
            return true;
        if (terminou() || prazo.hasExpired())
            return false;
        QThread::msleep(5);
    }
}

} // namespace vx::test
