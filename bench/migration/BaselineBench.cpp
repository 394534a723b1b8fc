// Creating the baseline of a new database, on SQLite (a fresh file each
// time) and on PostgreSQL (a fresh schema each time, when VENDRIX_TEST_PG_HOST
// names a server, as scripts/test sets it).

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"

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
    const QString host = qEnvironmentVariable("VENDRIX_TEST_PG_HOST");
    if (host.isEmpty()) {
        state.SkipWithError("VENDRIX_TEST_PG_HOST is not set");
        return;
    }
    QTemporaryDir home;
    qputenv("VENDRIX_HOME", home.path().toUtf8());
    TVendrixDbConnectionInfo admin;
    admin.Driver = tddPostgreSQL;
    admin.DriverID = QStringLiteral("PG");
    admin.Server = host;
    admin.Port = qEnvironmentVariable("VENDRIX_TEST_PG_PORT", QStringLiteral("5432"));
    admin.UserName = qEnvironmentVariable("VENDRIX_TEST_PG_USER", QStringLiteral("postgres"));
    admin.Database = qEnvironmentVariable("VENDRIX_TEST_PG_DB", QStringLiteral("postgres"));
    Session adm(admin);
    int n = 0;
    for (auto _ : state) {
        const QString schema = QStringLiteral("vx_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(n++);
        adm.command(QStringLiteral("CREATE SCHEMA %1").arg(schema));
        qputenv("PGOPTIONS", QStringLiteral("-c search_path=%1").arg(schema).toUtf8());
        {
            Session s(admin);
            s.open();
            AtualizarEstruturaDoBanco(s);
        }
        qunsetenv("PGOPTIONS");
        state.PauseTiming();
        adm.command(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        state.ResumeTiming();
    }
}

BENCHMARK(CriarBaseSQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CriarBasePostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
