#include "tests/support/DbFixture.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace vx::test {

TVendrixDbConnectionInfo postgresAdminInfo()
{
    TVendrixDbConnectionInfo info;
    const QString host = qEnvironmentVariable("VENDRIX_TEST_PG_HOST");
    if (host.isEmpty())
        return info;
    info.Driver = tddPostgreSQL;
    info.DriverID = QStringLiteral("PG");
    info.Server = host;
    info.Port = qEnvironmentVariable("VENDRIX_TEST_PG_PORT", QStringLiteral("5432"));
    info.UserName = qEnvironmentVariable("VENDRIX_TEST_PG_USER", QStringLiteral("postgres"));
    info.Database = qEnvironmentVariable("VENDRIX_TEST_PG_DB", QStringLiteral("postgres"));
    return info;
}

std::string engineName(const ::testing::TestParamInfo<Dialect::Engine> &info)
{
    return info.param == Dialect::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

void DbTest::SetUp()
{
    if (GetParam() == Dialect::Engine::SQLite) {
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
    m_info = admin;
    m_schema = QStringLiteral("vxt_%1_%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(QRandomGenerator::global()->bounded(1u << 30));
    qunsetenv("PGOPTIONS");
    {
        Session adminSession(admin);
        adminSession.command(QStringLiteral("CREATE SCHEMA %1").arg(m_schema));
    }
    // libpq reads PGOPTIONS on every connect, so every session of this test
    // process, the program's own included, works inside the test's schema.
    qputenv("PGOPTIONS", QStringLiteral("-c search_path=%1").arg(m_schema).toUtf8());
    m_session = openSession();
}

void DbTest::TearDown()
{
    m_session.reset();
    if (!m_schema.isEmpty()) {
        qunsetenv("PGOPTIONS");
        try {
            Session adminSession(postgresAdminInfo());
            adminSession.command(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
        } catch (const std::exception &e) {
            ADD_FAILURE() << "could not drop test schema: " << e.what();
        }
    }
}

std::unique_ptr<Session> DbTest::openSession() const
{
    auto s = std::make_unique<Session>(m_info);
    s->open();
    return s;
}

} // namespace vx::test
