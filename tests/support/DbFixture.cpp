#include "tests/support/DbFixture.h"


namespace vx::test {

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
    m_schema = std::make_unique<ScopedPostgresSchema>(QStringLiteral("vxt"));
    m_session = openSession();
}

void DbTest::TearDown()
{
    m_session.reset();
    m_schema.reset();
}

std::unique_ptr<Session> DbTest::openSession() const
{
    auto s = std::make_unique<Session>(m_info);
    s->open();
    return s;
}

void AlinharIdentidade(Session &session, const QString &table, const QString &column)
{
    if (!session.dialect().isPostgreSQL())
        return;
    // The names are the test's own constants.
    session.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE((SELECT MAX(%2) FROM %1), 1))")
                       .arg(table, column),
                   {table.toLower(), column.toLower()});
}

} // namespace vx::test
