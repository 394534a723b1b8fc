// Creating the baseline of a new database, on SQLite (a fresh file each
// time) and on PostgreSQL (a fresh schema each time, when VENDRIX_TEST_PG_HOST
// names a server, as scripts/test sets it).
//
// And the check every login's connect runs on a database already at the
// program's version (the connection itself opened outside the time):
//   VerificarAoConectar/<engine>/marcada    the mark of the last check in
//                                           place: the check is skipped;
//   VerificarAoConectar/<engine>/completa   the mark taken away before each
//                                           run: the full check, as every
//                                           connect ran it before the mark.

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

// Runs the connect's check `state` times on a connection to `info` (made
// up to date once); `completa` takes the mark away before each run.
void verificar(benchmark::State &state, const TVendrixDbConnectionInfo &info, bool completa)
{
    {
        Session s(info);
        s.open();
        AtualizarEstruturaDoBanco(s);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Session>(info);
        s->open();
        if (completa)
            s->command(QStringLiteral("DELETE FROM T_MARCA_DO_ESQUEMA"));
        state.ResumeTiming();
        AtualizarEstruturaDoBanco(*s);
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

void VerificarSQLite(benchmark::State &state, bool completa)
{
    QTemporaryDir home;
    qputenv("VENDRIX_HOME", home.path().toUtf8());
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = home.filePath(QStringLiteral("loja.db"));
    verificar(state, info, completa);
}

void VerificarPostgreSQL(benchmark::State &state, bool completa)
{
    const TVendrixDbConnectionInfo admin = test::postgresAdminInfo();
    if (admin.Server.isEmpty()) {
        state.SkipWithError("VENDRIX_TEST_PG_HOST is not set");
        return;
    }
    QTemporaryDir home;
    qputenv("VENDRIX_HOME", home.path().toUtf8());
    test::ScopedPostgresSchema schema(QStringLiteral("vx_bench"));
    verificar(state, admin, completa);
}

BENCHMARK_CAPTURE(VerificarSQLite, marcada, false)->Name("VerificarAoConectar/SQLite/marcada")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(VerificarSQLite, completa, true)->Name("VerificarAoConectar/SQLite/completa")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(VerificarPostgreSQL, marcada, false)->Name("VerificarAoConectar/PostgreSQL/marcada")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(VerificarPostgreSQL, completa, true)->Name("VerificarAoConectar/PostgreSQL/completa")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(CriarBaseSQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CriarBasePostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, [] {}, [] {});
}
