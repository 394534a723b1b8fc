#pragma once

#include "tests/support/BancoDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>

namespace vx::test {

// The numbers 1..n as rows of a column "x", on either engine: the source of
// the seeding statements.
inline QString SerieDeNumeros(const Session &s, int n)
{
    return s.dialect().isSQLite()
               ? QStringLiteral("(WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                                "SELECT x FROM n)")
                     .arg(n)
               : QStringLiteral("(SELECT generate_series(1, %1) AS x)").arg(n);
}

// The SQLite and PostgreSQL databases of one benchmark program, each opened
// and seeded the first time a benchmark asks for it and kept for the others.
class BancosSemeados
{
public:
    BancosSemeados(QString esquema, std::function<void(Session &)> semear)
        : m_esquema(std::move(esquema)), m_semear(std::move(semear))
    {
    }

    // The direct session; null, with the benchmark skipped, when PostgreSQL
    // is asked for and no test cluster runs.
    Session *abrir(benchmark::State &state, bool postgres)
    {
        auto &slot = m_bancos[postgres];
        if (!slot) {
            auto b = std::make_unique<BancoDeBenchmark>();
            if (!b->abrir(postgres, m_esquema)) {
                state.SkipWithError("no PostgreSQL server (VENDRIX_TEST_PG_HOST)");
                for (auto _ : state) {
                }
                return nullptr;
            }
            m_semear(*b->direct);
            // VENDRIX_BENCH_KEEP=1 keeps the SQLite file or the PostgreSQL schema for a look at its plans.
            if (qEnvironmentVariableIntValue("VENDRIX_BENCH_KEEP") == 1) {
                if (b->dir) {
                    b->dir->setAutoRemove(false);
                    qInfo("SQLite file kept: %s", qPrintable(b->dir->filePath(QStringLiteral("bench.db"))));
                }
                if (b->schema) {
                    b->schema->keep();
                    qInfo("PostgreSQL schema kept: %s", qPrintable(b->schema->name()));
                }
            }
            slot = std::move(b);
        }
        return slot->direct.get();
    }
    BancoDeBenchmark *banco(bool postgres) { return m_bancos[postgres].get(); }
    void fechar() { m_bancos.clear(); }

private:
    QString m_esquema;
    std::function<void(Session &)> m_semear;
    std::map<bool, std::unique_ptr<BancoDeBenchmark>> m_bancos;
};

} // namespace vx::test
