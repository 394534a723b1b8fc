// What one statement costs on each engine: a lookup by key, the same through
// Qt's own PostgreSQL driver (PREPARE, EXECUTE, DEALLOCATE: three round
// trips), twenty inserts one by one and as one batch, on loopback and
// through the proxy at 1.5 ms each way (a 3 ms round trip, a shop's LAN at
// its worst; -1 is straight to the server); and an SQLite commit with synchronous FULL against NORMAL.

#include "core/db/Session.h"
#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestCluster.h"

#include "bench/support/BancosDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

using namespace vx;
using namespace std::chrono_literals;

namespace {

// Seeding fills IDs 0 to 999. Lookups wrap within that range so they hit an existing row, and
// inserts number their rows from 1000 up so they never collide with a seeded key.
constexpr int Rows = 1000;

void seed(Session &s)
{
    // The plain CREATE TABLE needs a database or schema that doesn't hold T_BENCH yet.
    s.command(QStringLiteral("CREATE TABLE T_BENCH (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), "
                             "VALOR NUMERIC(18,4))"));
    QList<BatchStatement> rows;
    // Row 7, for example, becomes 'ITEM 7' with VALOR '7.25', passed as text.
    for (int i = 0; i < Rows; ++i)
        rows << BatchStatement{QStringLiteral("INSERT INTO T_BENCH (ID, NOME, VALOR) VALUES (?, ?, ?)"),
                               {i, QStringLiteral("ITEM %1").arg(i), QStringLiteral("%1.25").arg(i)}};
    s.runBatch(rows);
}

// A PostgreSQL database of the bench's own (a schema in the test cluster),
// reached straight (delay -1) or through the proxy with its delay.
struct Postgres
{
    // Seeding uses a separate administrative session straight to the server, so the proxy neither
    // delays nor counts it. The proxy is created for direct runs too, which lets the benchmarks
    // reset it without checking the mode.
    explicit Postgres(std::chrono::microseconds delay)
        : schema(QStringLiteral("vxbenchdb")), proxy(test::RoundTripProxy::forTestCluster())
    {
        Session admin(test::postgresAdminInfo());
        seed(admin);
        // Only a negative delay bypasses the proxy. Zero still goes through it, without added
        // delay, so its round trips are counted.
        if (delay.count() < 0) {
            session = std::make_unique<Session>(test::postgresAdminInfo());
            session->open();
            direct = true;
            return;
        }
        proxy->setDelay(delay);
        session = proxy->openSession();
    }
    bool direct = false;
    // Members are destroyed in reverse order: the session goes first, then the proxy it may run
    // through, and the schema last.
    test::ScopedPostgresSchema schema;
    std::unique_ptr<test::RoundTripProxy> proxy;
    std::unique_ptr<Session> session;
};

// Callers must return at once when this is true, before they build a Postgres. After SkipWithError
// the empty loop runs no iterations.
bool noServer(benchmark::State &state)
{
    if (!test::postgresAdminInfo().Server.isEmpty())
        return false;
    state.SkipWithError("no PostgreSQL server (VENDRIX_TEST_PG_HOST)");
    for (auto _ : state) {
    }
    return true;
}

// An operation is one iteration, so for the insert benchmarks it is a whole group of twenty: 45
// round trips over 15 operations report 3. Direct runs get no counter because their traffic
// doesn't cross the proxy.
void report(benchmark::State &state, const Postgres &pg, int operations)
{
    if (!pg.direct)
        state.counters["round trips/op"] = double(pg.proxy->roundTrips()) / double(std::max(1, operations));
}

void BM_Lookup_PostgreSQL(benchmark::State &state)
{
    if (noServer(state))
        return;
    Postgres pg(std::chrono::microseconds(state.range(0)));
    // Reset after setup, so that opening the session isn't charged to the lookups.
    pg.proxy->reset();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pg.session->scalar(QStringLiteral("SELECT NOME FROM T_BENCH WHERE ID = ?"), {n++ % Rows}));
    report(state, pg, n);
}

void BM_Lookup_PostgreSQL_QtDriver(benchmark::State &state)
{
    if (noServer(state))
        return;
    Postgres pg(std::chrono::microseconds(state.range(0)));
    // Qt's connection takes the same path as the session would, so both lookup benchmarks compare
    // over the same link.
    const TVendrixDbConnectionInfo info = pg.direct ? test::postgresAdminInfo() : pg.proxy->route(test::postgresAdminInfo());
    {
        // This scope destroys the query and the handle before removeDatabase, which Qt requires to
        // be called with no such objects left in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_qt"));
        db.setHostName(info.Server);
        db.setPort(info.Port.toInt());
        db.setUserName(info.UserName);
        db.setDatabaseName(info.Database);
        if (!db.open()) {
            state.SkipWithError(db.lastError().text().toUtf8().constData());
            for (auto _ : state) {
            }
            return;
        }
        pg.proxy->reset();
        int n = 0;
        for (auto _ : state) {
            // Built inside the loop so that preparing and releasing the statement are paid on
            // every iteration; a query kept outside would measure repeated execution alone.
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT NOME FROM T_BENCH WHERE ID = ?"));
            q.addBindValue(n++ % Rows);
            q.exec();
            q.next();
            benchmark::DoNotOptimize(q.value(0));
        }
        report(state, pg, n);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_qt"));
}

// The caller keeps `next` between calls: the first call yields IDs 1000 to 1019, the second 1020
// to 1039.
QList<BatchStatement> twentyInserts(int &next)
{
    QList<BatchStatement> out;
    for (int i = 0; i < 20; ++i, ++next)
        out << BatchStatement{QStringLiteral("INSERT INTO T_BENCH (ID, NOME, VALOR) VALUES (?, ?, ?)"),
                              {Rows + next, QStringLiteral("NOVO"), QStringLiteral("1.5")}};
    return out;
}

// Twenty inserts per iteration in one transaction, written by `write`.
void twentyInserts(benchmark::State &state, const std::function<void(Session &, const QList<BatchStatement> &)> &write)
{
    if (noServer(state))
        return;
    Postgres pg(std::chrono::microseconds(state.range(0)));
    pg.proxy->reset();
    int next = 0, n = 0;
    for (auto _ : state) {
        // Building the list is timed too, equally for both ways of writing.
        write(*pg.session, twentyInserts(next));
        ++n;
    }
    report(state, pg, n);
}

void BM_TwentyInserts_OneByOne_PostgreSQL(benchmark::State &state)
{
    twentyInserts(state, [](Session &s, const QList<BatchStatement> &rows) {
        // One transaction spans the group, so the twenty statements share a single commit.
        Transaction tx(s);
        for (const BatchStatement &st : rows)
            s.command(st.sql, st.values);
        tx.commit();
    });
}

void BM_TwentyInserts_Batch_PostgreSQL(benchmark::State &state)
{
    twentyInserts(state, [](Session &s, const QList<BatchStatement> &rows) { s.runBatch(rows); });
}

// One small transaction committed; state.range(0) is 1 for FULL, 0 for
// NORMAL (set on the connection after it opened).
void BM_Commit_SQLite(benchmark::State &state)
{
    // Declared before the session, so the database is closed before its directory is removed.
    QTemporaryDir dir;
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = dir.filePath(QStringLiteral("bench.db"));
    Session s(info);
    s.open();
    seed(s);
    // For 1 nothing is set here: that case measures the mode the session opened with.
    if (state.range(0) == 0)
        s.command(QStringLiteral("PRAGMA synchronous=NORMAL"));
    int next = 0;
    for (auto _ : state) {
        Transaction tx(s);
        s.command(QStringLiteral("INSERT INTO T_BENCH (ID, NOME, VALOR) VALUES (?, 'NOVO', '1.5')"), {Rows + next++});
        tx.commit();
    }
}

// The arguments are microseconds each way, so 1500 adds 3 ms to a round trip.
BENCHMARK(BM_Lookup_PostgreSQL)->Arg(-1)->Arg(0)->Arg(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup_PostgreSQL_QtDriver)->Arg(-1)->Arg(0)->Arg(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwentyInserts_OneByOne_PostgreSQL)->Arg(-1)->Arg(0)->Arg(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwentyInserts_Batch_PostgreSQL)->Arg(-1)->Arg(0)->Arg(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Commit_SQLite)->ArgName("full")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Both callbacks are empty because the macros above register the benchmarks and each one
    // creates its own database.
    return vx::bench::ExecutarBenchmarks(argc, argv, [] {}, [] {});
}
