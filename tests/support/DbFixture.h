#pragma once

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestCluster.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace vx::test {

// Runs a test on both engines. On SQLite each test gets a fresh database
// file; on PostgreSQL a schema of its own in the throwaway cluster that
// scripts/test starts (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB), and every
// session the test opens lands in that schema. Without a cluster the
// PostgreSQL cases are skipped, unless VENDRIX_TEST_REQUIRE_PG is set.
class DbTest : public ::testing::TestWithParam<Dialect::Engine>
{
protected:
    void SetUp() override;
    void TearDown() override;

    Dialect::Engine engine() const { return GetParam(); }
    const Dialect &dialect() const { return Dialect::of(GetParam()); }
    bool isPostgres() const { return GetParam() == Dialect::Engine::PostgreSQL; }

    // The test's first connection, open.
    Session &db() { return *m_session; }
    // Settings of the test database, for code that opens its own connection.
    TVendrixDbConnectionInfo info() const { return m_info; }
    // Another connection to the same database.
    std::unique_ptr<Session> openSession() const;

private:
    QTemporaryDir m_dir;
    TVendrixDbConnectionInfo m_info;
    std::unique_ptr<ScopedPostgresSchema> m_schema;
    std::unique_ptr<Session> m_session;
};

std::string engineName(const ::testing::TestParamInfo<Dialect::Engine> &info);

// A test that talks to its database through a second session whose
// exchanges are counted: through a round-trip proxy of its own on
// PostgreSQL, a plain session on SQLite, which has nothing to count. The
// test's SetUp opens it (openCounted) once its own rows are in.
class CountedDbTest : public DbTest
{
protected:
    void TearDown() override;
    void openCounted();
    Session &s() { return *m_session; }

    std::unique_ptr<RoundTripProxy> m_proxy;
    std::unique_ptr<Session> m_session;
};

// A trigger of the session's engine that makes every `event` ("INSERT",
// "UPDATE") on `table` fail with "falha injetada" when `condition` (over NEW)
// holds, or always when it is empty, and its removal.
void injectFailure(Session &session, const QString &table, const QString &event, const QString &condition = {});
void removeInjectedFailure(Session &session, const QString &table);

// After rows were written with keys of their own: the next key the table
// gives follows the greatest one. SQLite's AUTOINCREMENT does so by itself;
// a PostgreSQL identity does not look at the rows, and would give 1 again.
void AlinharIdentidade(Session &session, const QString &table, const QString &column);

} // namespace vx::test

namespace vx {
inline void PrintTo(Dialect::Engine engine, std::ostream *os)
{
    *os << (engine == Dialect::Engine::SQLite ? "SQLite" : "PostgreSQL");
}
} // namespace vx

#define VX_DB_TEST_SUITE(Suite)                                                                                        \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                           \
                             ::testing::Values(::vx::Dialect::Engine::SQLite, ::vx::Dialect::Engine::PostgreSQL),        \
                             ::vx::test::engineName)
