// The order screen's item lookup over a catalogue of 1,000,000 products (or
// VENDRIX_BENCH_PRODUCTS), each with its balance row, a promotion for one
// in ten, reservations, price changes and a customer history of sales:
//   Orders/ByCode/<engine>      a product by its code, the customer's last
//                               price included;
//   Orders/ByBarcode/<engine>   the same by its barcode;
//   Orders/Anywhere/<engine>    the first page of a description search that
//                               finds its text anywhere (" 1234"), served by
//                               the trigram index on PostgreSQL and the
//                               FTS5 trigram table on SQLite; goal: at
//                               most 200 ms on either engine;
// <engine> is SQLite, PostgreSQL over loopback, or PostgreSQL through the
// round-trip proxy holding every exchange 3 ms each way. Reports ms per
// call, the 99th percentile and the round trips per lookup. Goals: p99 at
// most 50 ms in one round trip, also through the proxy.
// PostgreSQL needs the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB).
// Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "sales/orders/entry/ConsultaDeItensDoPedido.h"
#include "sales/orders/entry/PesquisaDeItensDoPedido.h"

#include "tests/support/BancoDeBenchmark.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/CargaDeProdutos.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

int produtos()
{
    return bench::Tamanho("VENDRIX_BENCH_PRODUCTS", 1000000, 2000);
}

enum class Engine { SQLite, PostgreSQL, Proxy };

void semear(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'LOJA')"_s);
    s.command(u"INSERT INTO T_CST (CODCST, DECST, ICMS_L) VALUES ('000', 'TRIBUTADA', 18)"_s);
    const QString serie = u"WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < %1) "_s;
    const int n = produtos();
    // Each product gets its balance row and its search row.
    bench::CargaDeProdutos carga(s);
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, BARCODEIT, COD_DO_FAB, PRECO, PRECOMIN, ATIVOSN, "
              "CODCST, NEGATIVO) "_s +
              serie.arg(n) +
              u"SELECT n, 1, 'PRODUTO ' || CAST(n AS VARCHAR(12)), 'UN', CAST(7890000000000 + n AS VARCHAR(20)), "
              "CAST(n AS VARCHAR(12)), 10, 8, "
              "'S', '000', 'S' FROM g"_s);
    carga.concluir(u"100"_s);
    s.command(u"INSERT INTO T_ITPROMO (CDITEM, EMPITEM, EMPROMO, PRECOPROMO, DATA_PROMO) "_s + serie.arg(n / 10) +
              u"SELECT n * 10, 1, 1, 9, '2099-01-01 00:00:00' FROM g"_s);
    s.command(u"INSERT INTO t_itreserv (cditem, empitem, empsolic, qtde, st) "_s + serie.arg(n / 10) +
              u"SELECT n * 10, 1, 1, 1, 'A' FROM g"_s);
    s.command(u"INSERT INTO T_ALTPRCIT (CDITEM, EMPITEM, DATALT) "_s + serie.arg(n / 10) +
              u"SELECT n * 10, 1, '2024-01-01 00:00:00' FROM g"_s);
    const int vendas = std::min(n, 200000);
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, TOTVEN_V) "_s +
              serie.arg(vendas) + u"SELECT n, 1, n % 2000, 1, 'E', '2024-03-01 00:00:00', 10 FROM g"_s);
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, ST) "_s +
              serie.arg(vendas * 3) + u"SELECT 1 + (n - 1) / 3, 1, 1, 1 + (CAST(n AS BIGINT) * 7919) % %1, 1, 1, 10, 'S' FROM g"_s.arg(n));
    tx.commit();
    EsquemaBase::atualizarEstatisticas(s);
}

std::map<bool, std::unique_ptr<test::BancoDeBenchmark>> &lojas()
{
    static std::map<bool, std::unique_ptr<test::BancoDeBenchmark>> todas;
    return todas;
}

// The median and the 99th percentile of the calls, in ms.
void registrarTempos(benchmark::State &state, std::vector<double> &tempos)
{
    std::sort(tempos.begin(), tempos.end());
    if (tempos.empty())
        return;
    state.counters["p99_ms"] = tempos[std::min(tempos.size() - 1, size_t(double(tempos.size()) * 0.99))];
    state.counters["ms"] = tempos[tempos.size() / 2];
}

Session *loja(benchmark::State &state, Engine engine, test::RoundTripProxy **proxy)
{
    const bool postgres = engine != Engine::SQLite;
    auto &slot = lojas()[postgres];
    if (!slot) {
        auto l = std::make_unique<test::BancoDeBenchmark>();
        if (!l->abrir(postgres, u"vxbenchorders"_s)) {
            state.SkipWithError("no PostgreSQL server (VENDRIX_TEST_PG_HOST)");
            for (auto _ : state) {
            }
            return nullptr;
        }
        semear(*l->direct);
        slot = std::move(l);
    }
    *proxy = slot->proxy.get();
    if (slot->proxy)
        slot->proxy->setDelay(engine == Engine::Proxy ? std::chrono::milliseconds(3) : std::chrono::milliseconds(0));
    return engine == Engine::Proxy ? slot->proxied.get() : slot->direct.get();
}

void consulta(benchmark::State &state, Engine engine, bool porBarras)
{
    test::RoundTripProxy *proxy = nullptr;
    Session *s = loja(state, engine, &proxy);
    if (!s)
        return;
    sales::pedidos::ConsultaDeItensDoPedido c(*s);
    sales::pedidos::ContextoDaConsulta ctx;
    ctx.empresaLogada = ctx.empresaPreferencial = 1;
    ctx.ultimoPreco = true;
    ctx.cdcli = 17;
    std::vector<double> tempos;
    int trocas = 0;
    int i = 0;
    for (auto _ : state) {
        const qint64 codigo = 1 + (qint64(++i) * 7919) % produtos();
        const QString texto = porBarras ? QString::number(7890000000000LL + codigo) : QString::number(codigo);
        if (proxy && engine == Engine::Proxy)
            proxy->reset();
        QElapsedTimer t;
        t.start();
        const auto r = c.LocalizarItemPeloCodigo(texto, ctx);
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
        if (proxy && engine == Engine::Proxy)
            trocas += proxy->roundTrips();
        if (!r.item.encontrado())
            state.SkipWithError("product not found");
    }
    registrarTempos(state, tempos);
    state.counters["goal_ms"] = 50;
    if (engine == Engine::Proxy && state.iterations() > 0) {
        state.counters["round_trips"] = double(trocas) / double(state.iterations());
        state.counters["goal_round_trips"] = 1;
    }
}

// The first page of an "anywhere" description search, by description.
void pesquisa(benchmark::State &state, Engine engine)
{
    test::RoundTripProxy *proxy = nullptr;
    Session *s = loja(state, engine, &proxy);
    if (!s)
        return;
    sales::pedidos::PesquisaDeItensDoPedido p(*s);
    sales::pedidos::ContextoDaConsulta ctx;
    ctx.empresaLogada = ctx.empresaPreferencial = 1;
    sales::pedidos::PedidoDePesquisa pedido;
    pedido.ordenarPorSaldo = false;
    std::vector<double> tempos;
    int i = 0;
    for (auto _ : state) {
        const qint64 codigo = 1000 + (qint64(++i) * 7919) % std::max(1, produtos() / 10);
        pedido.regras = pedido.texto = u" "_s + QString::number(codigo);
        QElapsedTimer t;
        t.start();
        const auto pagina = p.Pagina(pedido, ctx);
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
        if (pagina.isEmpty())
            state.SkipWithError("nothing found");
    }
    registrarTempos(state, tempos);
    state.counters["goal_ms"] = 200;
}

} // namespace

BENCHMARK_CAPTURE(pesquisa, Anywhere/SQLite, Engine::SQLite)->Iterations(vx::bench::Tamanho(50, 5));
BENCHMARK_CAPTURE(pesquisa, Anywhere/PostgreSQL, Engine::PostgreSQL)->Iterations(vx::bench::Tamanho(200, 5));
BENCHMARK_CAPTURE(consulta, ByCode/SQLite, Engine::SQLite, false)->Iterations(vx::bench::Tamanho(2000, 5));
BENCHMARK_CAPTURE(consulta, ByBarcode/SQLite, Engine::SQLite, true)->Iterations(vx::bench::Tamanho(2000, 5));
BENCHMARK_CAPTURE(consulta, ByCode/PostgreSQL, Engine::PostgreSQL, false)->Iterations(vx::bench::Tamanho(2000, 5));
BENCHMARK_CAPTURE(consulta, ByBarcode/PostgreSQL, Engine::PostgreSQL, true)->Iterations(vx::bench::Tamanho(2000, 5));
BENCHMARK_CAPTURE(consulta, ByCode/Proxy, Engine::Proxy, false)->Iterations(vx::bench::Tamanho(300, 5));
BENCHMARK_CAPTURE(consulta, ByBarcode/Proxy, Engine::Proxy, true)->Iterations(vx::bench::Tamanho(300, 5));

int main(int argc, char **argv)
{
    // The databases go while the application (and Qt's SQL drivers) still live.
    return vx::bench::ExecutarBenchmarks(argc, argv, [] {}, [] { lojas().clear(); });
}
