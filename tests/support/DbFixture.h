#pragma once

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestCluster.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace vx::test {

// What a database test runs with: its engine and, in the suites that walk
// golden folders, the case folder. It stands where an engine is expected, so
// that a suite over engines alone reads as before.
struct DbParam
{
    DbParam(Dialect::Engine e, QString c = {}) : engine(e), caso(std::move(c)) {}
    operator Dialect::Engine() const { return engine; }

    Dialect::Engine engine;
    QString caso;
};

// Runs a test on both engines. On SQLite each test gets a fresh database
// file; on PostgreSQL a schema of its own in the throwaway cluster that
// scripts/test starts (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB), and every
// session the test opens lands in that schema. Without a cluster the
// PostgreSQL cases are skipped, unless VENDRIX_TEST_REQUIRE_PG is set.
class DbTest : public ::testing::TestWithParam<DbParam>
{
protected:
    void SetUp() override;
    void TearDown() override;

    Dialect::Engine engine() const { return GetParam().engine; }
    const Dialect &dialect() const { return Dialect::of(engine()); }
    bool isPostgres() const { return engine() == Dialect::Engine::PostgreSQL; }
    // The golden case folder of this test (empty outside a suite of cases).
    const QString &caso() const { return GetParam().caso; }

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

// "SQLite", "PostgreSQL", or the case folder's name followed by the engine's.
std::string engineName(const ::testing::TestParamInfo<DbParam> &info);
// Every case folder below `root` (as goldenCases finds them) on both engines.
std::vector<DbParam> dbGoldenCases(const QString &root, const QString &pattern = QStringLiteral("*"),
                                   const QString &requiredFile = {});
// Every case named on both engines.
std::vector<DbParam> dbNamedCases(const QStringList &names);

// A table of cases whose rows are named by a `nome`: each row on both
// engines, and the row a test's case names.
template<typename Case, std::size_t N>
std::vector<DbParam> dbTableCases(const Case (&cases)[N])
{
    QStringList names;
    for (const Case &c : cases)
        names << QString::fromLatin1(c.nome);
    return dbNamedCases(names);
}
template<typename Case, std::size_t N>
const Case &tableCase(const Case (&cases)[N], const QString &name)
{
    for (const Case &c : cases)
        if (name == QLatin1String(c.nome))
            return c;
    return cases[0];
}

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
// "UPDATE", or both as "INSERT OR UPDATE") on `table` fail with "falha
// injetada" when `condition` (over NEW) holds, or always when it is empty,
// and its removal.
void injectFailure(Session &session, const QString &table, const QString &event, const QString &condition = {});
void removeInjectedFailure(Session &session, const QString &table);

// After rows were written with keys of their own: the next key the table
// gives follows the greatest one. SQLite's AUTOINCREMENT does so by itself;
// a PostgreSQL identity does not look at the rows, and would give 1 again.
void AlinharIdentidade(Session &session, const QString &table, const QString &column);

// PostgreSQL: until another session waits on a lock that `dona` holds
// (true), or until `terminou` holds or the waits' guard passes (false). A
// test that keeps a transaction open while a second terminal runs into it
// commits only once the second is really waiting, however slowly the
// second got there; the second ending without waiting is the caller's to
// judge. `dona` may be in the middle of its transaction: the lock table is
// read as it stands.
bool AlguemEsperaPelaTrava(Session &dona, const std::function<bool()> &terminou);

} // namespace vx::test

namespace vx {
inline void PrintTo(Dialect::Engine engine, std::ostream *os)
{
    *os << (engine == Dialect::Engine::SQLite ? "SQLite" : "PostgreSQL");
}
namespace test {
inline void PrintTo(const DbParam &p, std::ostream *os)
{
    ::vx::PrintTo(p.engine, os);
    if (!p.caso.isEmpty())
        *os << ' ' << p.caso.toStdString();
}
} // namespace test
} // namespace vx

#define VX_DB_TEST_SUITE(Suite)                                                                                        \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                           \
                             ::testing::Values(::vx::Dialect::Engine::SQLite, ::vx::Dialect::Engine::PostgreSQL),        \
                             ::vx::test::engineName)

// A suite whose every golden case folder below `root` is a test of its own,
// on both engines; the test reads its folder from caso().
#define VX_DB_GOLDEN_CASES(Suite, root, ...)                                                                           \
    INSTANTIATE_TEST_SUITE_P(Casos, Suite, ::testing::ValuesIn(::vx::test::dbGoldenCases(root, ##__VA_ARGS__)),       \
                             ::vx::test::engineName)
