// Creating the baseline of a new database, on SQLite (a fresh file each
// time) and on PostgreSQL (a fresh schema each time, when VENDRIX_TEST_PG_HOST
// names a server, as scripts/test sets it).

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"

#include "tests/support/TestCluster.h"

#include "bench/support/BancosDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace vx;

namespace {

void CriarBaseSQLite(benchmark::State &state)
{
    QTemporaryDir home;
    qputenv("VENDRIX_HOME", home.path().toUtf8());
    int n = 0;
    for (auto _ : state) {
        TVendrixDbConnectionInfo info;
        info.Driver = tddSQLite;
        info.DriverID = QStringLiteral("SQLite");
        info.Database = home.filePath(QStringLiteral("b%1.db").arg(n++));
        Session s(info);
        s.open();
        AtualizarEstruturaDoBanco(s);
    }
}

void CriarBasePostgreSQL(benchmark::State &state)
{
    const TVendrixDbConnectionInfo admin = test::postgresAdminInfo();
    if (admin.Server.isEmpty()) {
        state.SkipWithError("VENDRIX_TEST_PG_HOST is not set");
        return;
    }
    QTemporaryDir home;
    qputenv("VENDRIX_HOME", home.path().toUtf8());
    for (auto _ : state) {
        state.PauseTiming();
        auto schema = std::make_unique<test::ScopedPostgresSchema>(QStringLiteral("vx_bench"));
        state.ResumeTiming();
        {
            Session s(admin);
            s.open();
            AtualizarEstruturaDoBanco(s);
        }
        state.PauseTiming();
        schema.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(CriarBaseSQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CriarBasePostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, [] {}, [] {});
}
