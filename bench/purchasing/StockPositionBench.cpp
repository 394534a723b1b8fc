// The stock position's first page over a catalogue of 1,000,000 products
// (balances in two stores, a tenth below the minimum, 200,000 sales lines
// over the last months), on SQLite and on PostgreSQL over loopback.
// Goal: the first page (200 rows) in 500 ms on both engines, in every mode.
// PostgreSQL needs the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB).
// Run the Release build.

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "stock/purchasing/PosicaoDeEstoque.h"

#include "tests/support/BancoDeBenchmark.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/CargaDeProdutos.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>
#include <memory>

using namespace vx;

namespace {

const int Products = vx::bench::Tamanho(1000000, 2000);
const int SalesLines = vx::bench::Tamanho(200000, 1000);

enum class Engine { SQLite, PostgreSQL };
enum class Mode { Turnover, Store, Minimum, Transfer };

void seed(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    const bool pg = s.dialect().isPostgreSQL();
    bench::CacheDaCarga cache(s);
    Transaction tx(s);
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, APELIDO) VALUES (1, 'MATRIZ'), (2, 'FILIAL')"));
    // The products' balance and search rows are the triggers' work, done
    // once after the catalogue on PostgreSQL; the balances are the bench's
    // own below.
    bench::CargaDeProdutos carga(s);
    const QString series = pg ? QStringLiteral("SELECT g AS n FROM generate_series(1, %1) g")
                              : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
                                               "WHERE n < %1) SELECT n FROM c");
    // Descriptions in a different order from the codes; every tenth product
    // asks for more than it has.
    s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, PESOBR, QTEMBITEM, ATIVOSN, "
                             "MRCITEM, EMINITEM) SELECT n, 1, 'PRODUTO ' || CAST((CAST(n AS BIGINT) * 7919) % %2 AS VARCHAR(12)), "
                             "'UN', 4.5, 0.25, 12, 'S', 'MARCA', CASE WHEN n % 10 = 0 THEN 50 ELSE 5 END FROM (%1) s")
                  .arg(series.arg(Products))
                  .arg(Products));
    s.command(QStringLiteral("DELETE FROM T_SALDOIT"));
    for (int loja : {1, 2})
        s.command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO, ESTMIN) SELECT %2, n, 1, "
                                 "n % 20, 8 FROM (%1) s")
                      .arg(series.arg(Products))
                      .arg(loja));
    // Every product has its balances now: on PostgreSQL this writes the
    // search rows and puts the triggers back.
    carga.concluir();
    s.command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V) SELECT n, 1, "
                             "'2024-03-01 10:00:00', 'E' FROM (%1) s")
                  .arg(series.arg(SalesLines / 4)));
    s.command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) SELECT "
                             "(n % %2) + 1, 1, (n * 37) % %3 + 1, 1, 2, 'S' FROM (%1) s")
                  .arg(series.arg(SalesLines))
                  .arg(SalesLines / 4)
                  .arg(Products));
    tx.commit();
    s.command(QStringLiteral("ANALYZE"));
}

bench::BancosPorMotor<Engine> &shops()
{
    static bench::BancosPorMotor<Engine> all(QStringLiteral("vxstockposition"), [](Session &s) {
        QElapsedTimer t;
        t.start();
        seed(s);
        fprintf(stderr, "%s: %d products loaded in %.1f s\n", s.dialect().isPostgreSQL() ? "PostgreSQL" : "SQLite",
                Products, double(t.elapsed()) / 1000);
    });
    return all;
}

Session *shop(Engine engine)
{
    test::BancoDeBenchmark *b = shops().banco(engine);
    return b ? b->direct.get() : nullptr;
}

void firstPage(benchmark::State &state, Engine engine, Mode mode)
{
    Session *s = shop(engine);
    if (!s) {
        state.SkipWithError("no PostgreSQL test cluster");
        for (auto _ : state) {
        }
        return;
    }
    stock::FiltroDaPosicao f;
    f.empresa = 1;
    f.hoje = QDate(2024, 3, 25);
    f.saldoGeral = mode == Mode::Turnover || mode == Mode::Minimum;
    f.minimo = mode == Mode::Minimum;
    f.transferencia = mode == Mode::Transfer;
    qsizetype rows = 0;
    for (auto _ : state) {
        const QList<stock::LinhaDaPosicao> l = stock::PosicaoDeEstoque(*s, f);
        rows = l.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    state.counters["goal_ms"] = 500;
}

void registerAll()
{
    for (const auto &[engine, engineName] : {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL"}})
        for (const auto &[mode, modeName] : {std::pair{Mode::Turnover, "Turnover"}, std::pair{Mode::Store, "Store"},
                                             std::pair{Mode::Minimum, "Minimum"}, std::pair{Mode::Transfer, "Transfer"}}) {
            const std::string label = std::string("StockPositionFirstPage/") + engineName + "/" + modeName;
            benchmark::RegisterBenchmark(label.c_str(), firstPage, engine, mode)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { shops().fechar(); });
}
