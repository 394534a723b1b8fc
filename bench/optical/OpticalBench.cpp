// The optical order's description search over 1 000 000 products (first
// page; goal: at most 100 ms on both engines) and a 20-item optical order
// recorded whole through a proxy that adds 3 ms each way (goal: at most 3
// round trips per order on PostgreSQL). PostgreSQL needs the test cluster
// (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.

#include "sales/optical/GravacaoOtica.h"
#include "sales/optical/PesquisaOtica.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"

#include "tests/support/BancoDeBenchmark.h"
#include "tests/support/RoundTripProxy.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/CargaDeProdutos.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

#include <map>
#include <memory>

using namespace vx;
using namespace vx::sales::otica;
using namespace std::chrono_literals;

namespace {

// The short run keeps enough lenses for every prefix searched ("LENTE 10" to "LENTE 99").
const int Products = vx::bench::Tamanho(1000000, 30000);
constexpr int Items = 20;

enum class Engine { SQLite, PostgreSQL };

void seed(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, ESTEMP) VALUES (1, 'SP')"));
    s.command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ESTCLI) VALUES (5, 1, 'CLIENTE', 'SP')"));
    // Descriptions spread over the alphabet so that a prefix matches a few thousand.
    const QString series = s.dialect().isPostgreSQL()
                               ? QStringLiteral("SELECT g AS n FROM generate_series(1, %1) g").arg(Products)
                               : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
                                                "WHERE n < %1) SELECT n FROM c").arg(Products);
    const QString concat = s.dialect().concat(
        {QStringLiteral("CASE n % 26 WHEN 0 THEN 'LENTE ' WHEN 1 THEN 'ARMACAO ' ELSE 'ESTOJO ' END"),
         QStringLiteral("CAST(n AS VARCHAR(10))")});
    // Each product gets its balance row and its search row.
    bench::CargaDeProdutos carga(s);
    s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CUSTO, ATIVOSN, NEGATIVO) "
                             "SELECT n, 1, %1, 'UN', 99.90, 40, 'S', 'S' FROM (%2) x")
                  .arg(concat, series));
    carga.concluir();
    tx.commit();
    // As a shop's database would be, with the planner's statistics taken.
    EsquemaBase::atualizarEstatisticas(s, {QStringLiteral("T_ITENS"), QStringLiteral("T_SALDOIT")});
}

bench::BancosPorMotor<Engine> &shops()
{
    static bench::BancosPorMotor<Engine> all(QStringLiteral("vxbenchoptical"), seed);
    return all;
}

void search(benchmark::State &state, Engine engine)
{
    test::BancoDeBenchmark *sh = shops().banco(engine);
    if (bench::SemBanco(state, sh))
        return;
    PedidoDePesquisa p;
    p.hoje = QDate::currentDate();
    std::vector<double> times;
    int i = 0;
    for (auto _ : state) {
        // A different prefix each time ("LENTE 10" to "LENTE 99"), so no
        // cache of the engine answers the same page twice in a row.
        p.texto = QStringLiteral("LENTE %1").arg(10 + (i++ * 37) % 90);
        QElapsedTimer t;
        t.start();
        const QList<ItemDaPesquisa> page = PesquisarItens(*sh->direct, p);
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        if (page.isEmpty())
            state.SkipWithError("nothing found");
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["best_ms"] = times.front();
    }
    state.counters["goal_ms"] = 100;
}

void record(benchmark::State &state, Engine engine)
{
    test::BancoDeBenchmark *sh = shops().banco(engine);
    if (bench::SemBanco(state, sh))
        return;
    Session &s = sh->proxied ? *sh->proxied : *sh->direct;
    PedidoOtico o;
    RegrasDaInclusao r;
    for (int i = 1; i <= Items; ++i) {
        ItemDaPesquisa it;
        it.cditem = i * 26;
        it.empitem = 1;
        it.deitem = QStringLiteral("LENTE");
        it.unditem = QStringLiteral("UN");
        it.precos.preco = it.precoDoCliente = Currency::fromInt(100);
        it.negativo = QStringLiteral("S");
        o.incluirPeloCodigo(it, r);
    }
    PedidoOticoParaGravar base;
    base.cdcli = 5;
    base.empcli = 1;
    base.entrega = QStringLiteral("ENTREGAR");
    base.dataDeTrabalho = QDate::currentDate();
    base.linhas = o.linhas();
    base.totais = o.totais();
    // The items' costs and tax rows are read before the order is confirmed.
    base.itens = LerItensDoPedido(*sh->direct, base.linhas);
    if (sh->proxy) {
        sh->proxy->setDelay(3000us);
        sh->proxy->reset();
    }
    int count = 0;
    for (auto _ : state) {
        PedidoOticoParaGravar p = base;
        p.idTerminal = NovoIdDeVenda();
        GravarPedidoOtico(s, p);
        ++count;
    }
    if (sh->proxy && count > 0) {
        state.counters["roundTrips/order"] = double(sh->proxy->roundTrips()) / count;
        state.counters["goal_roundTrips/order"] = 3;
    }
}

void registerAll()
{
    for (const auto &[engine, name] : {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL"}}) {
        benchmark::RegisterBenchmark((std::string("Search/") + name).c_str(), search, engine)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(vx::bench::Tamanho(50, 5));
        benchmark::RegisterBenchmark((std::string("Record20/") + name).c_str(), record, engine)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { shops().fechar(); });
}
