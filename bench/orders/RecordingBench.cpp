// A 20-item sales order recorded whole (header, items with their costing,
// write-offs with stock, a requisition to another store, a composite row
// with two raw materials and their formulas, three instalments, the
// delivery address and the header's last values, in one transaction), on
// SQLite and on PostgreSQL over loopback and through a proxy that adds 3 ms
// each way. Reports ms and round trips per order. Goal: at most 3 round
// trips and 15 ms per order through the proxy. PostgreSQL needs the test
// cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.

#include "sales/orders/recording/GravacaoDoPedido.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"

#include "tests/support/BancoDeBenchmark.h"
#include "tests/support/RoundTripProxy.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/LojaDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <map>
#include <memory>

using namespace vx;
using namespace vx::sales::pedidos;
using namespace std::chrono_literals;

namespace {

constexpr int Items = 20;
constexpr auto SlowLan = 3000us; // each way

enum class Engine { SQLite, PostgreSQL };

Currency r(const char *t)
{
    return *Currency::parseInvariant(QString::fromLatin1(t));
}

void seed(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    bench::CadastrosDaVenda(s, "0");
    bench::ProdutosComSaldo(s, Items + 2);
    tx.commit();
}

PedidoParaGravar pedido()
{
    PedidoParaGravar p;
    p.idTerminal = NovoIdDeVenda();
    p.empresa = {1, false, true, false, r("10"), r("5"), r("3.65")};
    p.vendedor = {3, QStringLiteral("V"), r("5"), false};
    CabecalhoParaGravar &c = p.cabecalho;
    c.cdcli_v = 5;
    c.empcli = 1;
    c.cdemp = 1;
    c.tipoDeEntrega = QStringLiteral("ENTREGAR");
    c.totpro_V = r("396");
    c.pdesc_v = r("10");
    c.vdesc_v = r("39.60");
    c.cdtpg_v = 1;
    c.cdfpg_v = 7;
    p.pagamento = {true, 3, 1, false};
    p.usuario = QStringLiteral("VENDAS1");
    p.agora = QDateTime::currentDateTime();
    p.dataDeTrabalho = p.agora.date();
    p.endereco.ENDE = QStringLiteral("RUA DAS FLORES, 10");
    for (int i = 1; i <= Items; ++i) {
        ItemParaGravar it;
        it.item = i;
        it.cdemp_iv = 1;
        it.cditem_iv = i;
        it.deitem_iv = QStringLiteral("PRODUTO");
        it.unditem_iv = QStringLiteral("UN");
        it.qtdeSol_iv = r("2");
        it.precven_iv = it.precpra_iv = r("9.90");
        it.custo_iv = it.CUSTO = r("5");
        it.ICMS_L = r("18");
        p.itens << it;
    }
    p.itens[4].qtdepend = r("1");
    MateriaPrimaDoPedido mp;
    mp.CDEMP = 1;
    mp.MATPRIMA = Items + 1;
    mp.QTDEMP = r("2");
    mp.DEITEM = QStringLiteral("PRODUTO");
    mp.CDEMPMP = 1;
    mp.PRECO = r("1");
    MateriaPrimaDoPedido mp2 = mp;
    mp2.MATPRIMA = Items + 2;
    p.itens.last().materiasPrimas = {mp, mp2};
    return p;
}

bench::BancosPorMotor<Engine> &shops()
{
    static bench::BancosPorMotor<Engine> all(QStringLiteral("vxbenchorders"), seed);
    return all;
}

void run(benchmark::State &state, Engine engine, bool slow)
{
    test::BancoDeBenchmark *sh = shops().banco(engine);
    bench::MedirNoBanco(state, sh, slow, SlowLan, "roundTrips/order", [](Session &s) { GravarPedido(s, pedido()); });
    // The goals are stated for the slow link only.
    if (slow) {
        state.counters["goal_ms"] = 15;
        state.counters["goal_roundTrips/order"] = 3;
    }
}

void registerAll()
{
    for (const auto &[engine, slow, link] : {std::tuple{Engine::SQLite, false, "SQLite"},
                                             std::tuple{Engine::PostgreSQL, false, "PostgreSQL/loopback"},
                                             std::tuple{Engine::PostgreSQL, true, "PostgreSQL/6msRoundTrip"}})
        benchmark::RegisterBenchmark((std::string("Order/") + link).c_str(), run, engine, slow)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { shops().fechar(); });
}
