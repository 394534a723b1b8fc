// The stock consultations over a large history, on SQLite and on
// PostgreSQL over loopback: 1,000,000 products, 5 stores and 5,000,000
// movements (VENDRIX_BENCH_PRODUTOS sets fewer products; the movements are
// five per product).
//   StockQueries/<list>/FirstPage/<engine>  the first 200 rows of the list;
//   StockQueries/<list>/Totals/<engine>     the list's aggregate;
//   StockQueries/History/<engine>           one product's movements.
// Goals: a first page within 200 ms, the totals within 2 s, one product's
// history within 100 ms. PostgreSQL needs the test cluster
// (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "stock/inventory/ConsultaDoEstoque.h"
#include "stock/inventory/InventarioGerencial.h"

#include "tests/support/BancosSemeados.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/CargaDeProdutos.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

#include <functional>
#include <map>
#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

namespace cs = stock::consulta;

enum class Engine { SQLite, PostgreSQL };

// Read when the shop is seeded and again by historico, so it has to give the same number
// throughout a run, or the products drawn would not match those loaded.
int produtos()
{
    return bench::Tamanho("VENDRIX_BENCH_PRODUTOS", 1000000, 2000);
}

// The rows go in by slices, each committed: a single transaction of the
// whole shop grew SQLite's log past two gigabytes, and every page read
// inside it searched that log.
constexpr int ProdutosPorFatia = 100000;

// Five stores; n products, each with a balance row in every store (the
// balance the product's code mod 7) and its search row; five movements per
// product, one per store, kinds in turn.
void semear(Session &s)
{
    QElapsedTimer relogio;
    relogio.start();
    AtualizarEstruturaDoBanco(s);
    const int n = produtos();
    // Held until the function ends, so it spans the whole load and the statistics.
    bench::CacheDaCarga cache(s);
    {
        // Committed before the products, which are written with store 1 as their company.
        Transaction tx(s);
        s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (1, 'MATRIZ', 'CENTRO'), (2, 'LOJA 2', 'SUL'), "
                  "(3, 'LOJA 3', 'NORTE'), (4, 'LOJA 4', 'LESTE'), (5, 'LOJA 5', 'OESTE')"_s);
        tx.commit();
    }
    // Made before the first product goes in and finished by concluir() after the last one; keep
    // the product inserts between the two.
    bench::CargaDeProdutos carga(s);
    for (int primeiro = 0; primeiro < n; primeiro += ProdutosPorFatia) {
        // The last slice takes the remainder: 250,000 products go in as 100,000, 100,000 and
        // 50,000. The short run's 2,000 fit in one.
        const int fatia = std::min(ProdutosPorFatia, n - primeiro);
        Transaction tx(s);
        // Adding primeiro to the slice's own numbers carries the product codes on from the
        // previous slice, without repeats.
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, CUSTO, VALCMP, PRECO, PRECOMIN, "
                  "PESOBR, ATIVOPROD) SELECT g.x, 1, 'PRODUTO ' || CAST(g.x AS VARCHAR(10)), 'UN', 'MARCA ' || "
                  "CAST(g.x % 50 AS VARCHAR(10)), 2.5, 2, 5, 4.5, 1, 'S' FROM (SELECT x + %1 AS x FROM %2 s) g"_s
                      .arg(primeiro)
                      .arg(test::SerieDeNumeros(s, fatia)));
        tx.commit();
    }
    {
        Transaction tx(s);
        // The expression gives the balance: product 10 has 3, and product 14 has 0, so the lists
        // also meet products with no stock.
        carga.concluir(u"CDITEM % 7"_s);
        tx.commit();
    }
    // One moment for all the movements, inside the May 2026 range that the DailyPosition list asks
    // for.
    const QDateTime quando(QDate(2026, 5, 1), QTime(9, 0));
    // Five times the products' slice, for five movements each: a million products take ten
    // transactions of 500,000 rows.
    for (int primeiro = 0; primeiro < n * 5; primeiro += ProdutosPorFatia * 5) {
        const int fatia = std::min(ProdutosPorFatia * 5, n * 5 - primeiro);
        Transaction tx(s);
        // With x counting from 1, x = 1 to 4 give product 1 in stores 2 to 5, and x = 5 gives
        // product 2 in store 1. The last x, 5n, wraps by the modulo to product 1 in store 1, which
        // completes its five. Every third x is an 'S', and the kinds V, C, I, F follow x % 4. The
        // three bound values are n and the two dates, in the order of the question marks.
        s.command(u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, DATA, "
                  "DATALAN, VALOR, CODUSU) SELECT 1 + g.x % 5, 1 + g.x / 5 % ?, 1, CASE WHEN g.x % 3 = 0 THEN 'S' "
                  "ELSE 'E' END, CASE g.x % 4 WHEN 0 THEN 'V' WHEN 1 THEN 'C' WHEN 2 THEN 'I' ELSE 'F' END, 1, 0, 0, "
                  "?, ?, 2, 'BENCH' FROM (SELECT x + %1 AS x FROM %2 s) g"_s.arg(primeiro).arg(
                      test::SerieDeNumeros(s, fatia)),
                  {n, quando, quando});
        tx.commit();
    }
    // Taken after the last slice, so that the plans being timed rest on the full tables.
    EsquemaBase::atualizarEstatisticas(s, {u"T_ITENS"_s, u"T_SALDOIT"_s, u"T_MOVEST"_s});
    fprintf(stderr, "%s: %d products, %d balances and %d movements loaded in %.1f s\n",
            s.dialect().isPostgreSQL() ? "PostgreSQL" : "SQLite", n, n * 5, n * 5, double(relogio.elapsed()) / 1000);
}

// One set of databases for all the benchmarks here. They only read after the load, so the order
// they run in does not change the data.
test::BancosSemeados &bancos()
{
    static test::BancosSemeados todos(u"vxbenchstockqueries"_s, semear);
    return todos;
}

// Opens the engine's shop, loading it on first use. The benchmarks call it before their loops,
// which keeps the load out of the times.
Session *banco(benchmark::State &state, Engine engine)
{
    return bancos().abrir(state, engine == Engine::PostgreSQL);
}

using Lista = std::function<ConsultaPaginada(const Session &)>;

// The lists by the name used in the benchmark's title and in the at() lookups, which throw on an
// unknown name. Each entry builds its query for a given session, so the same table serves both
// engines.
const std::map<std::string, Lista> &listas()
{
    static const std::map<std::string, Lista> l = {
        {"Position", [](const Session &s) { return cs::PosicaoAtual(s, {}); }},
        {"DailyPosition",
         [](const Session &s) {
             cs::FiltroPosicaoDiaria f;
             f.inicio = QDate(2026, 5, 1);
             f.fim = QDate(2026, 5, 31);
             return cs::PosicaoDiaria(s, f);
         }},
        {"Managerial",
         [](const Session &s) {
             // Both kinds of balance and the four price flags on, so that the inventory is asked
             // for at its widest.
             stock::inventario::FiltroDoInventario f;
             f.saldos = stock::inventario::Saldos::Ambos;
             f.precos = {true, true, true, true};
             return stock::inventario::Inventario(s, f);
         }},
    };
    return l;
}

// The query is built once, outside the loop, so the time is that of reading 200 rows.
void primeiraPagina(benchmark::State &state, Engine engine, const std::string &lista)
{
    Session *s = banco(state, engine);
    if (!s)
        return;
    const ConsultaPaginada c = listas().at(lista)(*s);
    for (auto _ : state)
        benchmark::DoNotOptimize(LerPagina(*s, c, {}, 200));
    state.counters["goal_ms"] = 200;
}

// The same list as in primeiraPagina, but read for its aggregate, whose limit is ten times that of
// a page.
void totais(benchmark::State &state, Engine engine, const std::string &lista)
{
    Session *s = banco(state, engine);
    if (!s)
        return;
    const ConsultaPaginada c = listas().at(lista)(*s);
    for (auto _ : state)
        benchmark::DoNotOptimize(LerTotais(*s, c));
    state.counters["goal_ms"] = 2000;
}

// Unlike the lists, the query is built inside the loop, and the page and the totals are timed
// together: the 100 ms are for the pair.
void historico(benchmark::State &state, Engine engine)
{
    Session *s = banco(state, engine);
    if (!s)
        return;
    for (auto _ : state) {
        cs::FiltroDetalhado f;
        // bounded(n) gives 0 to n - 1, so the code falls in 1 to n. A new product each time keeps
        // the result from resting on one product's cached pages.
        f.cditem = 1 + QRandomGenerator::global()->bounded(produtos());
        const ConsultaPaginada c = cs::MovimentacaoDetalhada(*s, f);
        benchmark::DoNotOptimize(LerPagina(*s, c, {}, 200));
        benchmark::DoNotOptimize(LerTotais(*s, c));
    }
    state.counters["goal_ms"] = 100;
}

// For each engine, two benchmarks per list and one history, with titles such as
// StockQueries/Position/Totals/SQLite. Real time is used because PostgreSQL works in another
// process. The counts are fixed to bound the run over a large shop.
void registerAll()
{
    for (const auto &[engine, nome] : {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL"}}) {
        for (const auto &[lista, _] : listas()) {
            benchmark::RegisterBenchmark(("StockQueries/" + lista + "/FirstPage/" + nome).c_str(), primeiraPagina,
                                         engine, lista)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(5);
            benchmark::RegisterBenchmark(("StockQueries/" + lista + "/Totals/" + nome).c_str(), totais, engine, lista)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(3);
        }
        benchmark::RegisterBenchmark((std::string("StockQueries/History/") + nome).c_str(), historico, engine)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(vx::bench::Tamanho(20, 5));
    }
}

} // namespace

// Closes the databases through the callback, while Qt's drivers are still loaded.
int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { bancos().fechar(); });
}
