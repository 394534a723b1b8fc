// The counter's 20-item sale through the main data module's whole-sale
// writer (header, items, write-offs with their stock, three instalments, a
// cash payment and the sale row's last values, all in one transaction), on
// SQLite and on PostgreSQL over loopback and through a proxy that adds 1.5 ms
// each way (a 3 ms round trip):
//   WholeSale/writer   GravarVendaCompleta, as the counter saves a sale;
//   WholeSale/rawRows  the same tables' rows inserted with one statement per
//                      table and no rule run, nothing read: the floor.
// Reports ms and round trips per sale. Goal: at most 3 round trips, and the
// writer's median within 1.2 times (SQLite) or 1.3 times (PostgreSQL) the
// raw rows' written on the same shop and link right after ("raw_ms";
// "ratio", "goal_ratio" and "goal_ms" beside it). PostgreSQL needs the test cluster
// (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.

#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/procedures/SqlSupport.h"

#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestCluster.h"

#include "tests/support/BancoDeBenchmark.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/LojaDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace vx;
using procedures::Parameters;
using namespace std::chrono_literals;

namespace {

constexpr int Items = 20;
constexpr auto SlowLan = 1500us; // each way

enum class Engine { SQLite, PostgreSQL };

struct Shop : test::BancoDeBenchmark
{
    qint64 nextRaw = 900000000;
};

void seed(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    bench::CadastrosDaVenda(s, "0");
    bench::ProdutosComSaldo(s, Items);
    tx.commit();
}

bench::BancosPorMotor<Engine, Shop> &shops()
{
    static bench::BancosPorMotor<Engine, Shop> all(QStringLiteral("vxbenchdm"), seed);
    return all;
}

VendaCompleta sale()
{
    VendaCompleta v;
    v.idTerminal = NovoIdDeVenda();
    v.cabecalho = {{"cdemp_v", 1},  {"cdcli_v", 5},    {"cdfpg_v", 7},        {"restringe_v", "N"},
                   {"cdven_v", 3},  {"status_v", "A"}, {"totpro_V", "396.00"}, {"totven_v", "396.00"},
                   {"codusu_v", "CAIXA1"}, {"cdtpg_v", 1}, {"empcli", 1}};
    for (int i = 1; i <= Items; ++i) {
        ItemDaVendaCompleta item;
        item.item = {{"cdemp_iv", 1},      {"cditem_iv", i},       {"deitem_iv", "PRODUTO"}, {"qtdeSol_iv", "2"},
                     {"precven_iv", "9.90"}, {"precpra_iv", "9.90"}, {"Status_iv", "E"},      {"empitem", 1},
                     {"empven", 1},        {"custo_iv", "5"},      {"MP", "N"}};
        item.baixa = Parameters{{"cdemp", 1},      {"cditem", i},        {"qtde", "2"}, {"status_v", "E"},
                                {"restringe_v", "N"}, {"empitem", 1},     {"empven", 1}};
        v.itens << item;
    }
    v.titulos = Parameters{{"cdemp", 1}, {"cdcli", 5},     {"cdven", 3},   {"cdtpg", 1},
                           {"cdfpg", 7}, {"PORTADOR", 1}, {"empcli", 1}, {"obstit", "VENDA"}};
    PagamentoDaVenda cash;
    cash.cdtpg = 1;
    cash.valor = *Currency::parseInvariant(u"396.00");
    cash.cdusu = QStringLiteral("CAIXA1");
    cash.nrcx = 1;
    v.pagamentos << cash;
    v.atualizacaoFinal = {{QStringLiteral("STATUS_V"), QStringLiteral("E")}, {QStringLiteral("CODCX"), 1}};
    return v;
}

void writer(Shop &, Session &s)
{
    GravarVendaCompleta(s, sale());
}

// The same tables' rows with no rule: one multi-row INSERT per table.
void rawRows(Shop &sh, Session &s)
{
    namespace sql = procedures::sql;
    const qint64 nrven = ++sh.nextRaw;
    const QDateTime now = QDateTime::currentDateTime();
    QList<BatchStatement> batch;
    batch << sql::insertStatement(QStringLiteral("T_VENDAS"),
                                  {{QStringLiteral("NRVEN_V"), nrven}, {QStringLiteral("CDEMP_V"), 1},
                                   {QStringLiteral("CDCLI_V"), 5}, {QStringLiteral("TOTVEN_V"), QStringLiteral("396")},
                                   {QStringLiteral("EMISVEN_V"), now}});
    QList<QVariantList> items, lines, moves, titles;
    for (int i = 1; i <= Items; ++i) {
        items << QVariantList{nrven, 1, i, 1, 1, QStringLiteral("2"), QStringLiteral("9.90")};
        lines << QVariantList{nrven, 1, i, 1, 1, QStringLiteral("2")};
        moves << QVariantList{1, i, 1, QStringLiteral("2"), QStringLiteral("S"), QStringLiteral("V"), nrven, now};
    }
    for (int k = 1; k <= 3; ++k)
        titles << QVariantList{1, nrven, k, 5, QStringLiteral("132"), now, nrven};
    const Dialect &d = s.dialect();
    batch << sql::insertStatements(d, QStringLiteral("T_ITSVEN"),
                                   {"NRVEN_IV", "CDEMP_IV", "CDITEM_IV", "EMPITEM", "EMPVEN", "QTDESOL_IV", "PRECVEN_IV"},
                                   items)
          << sql::insertStatements(d, QStringLiteral("T_ITSRQV"),
                                   {"NRVEN_V", "CDEMP", "CDITEM", "EMPITEM", "EMPVEN", "QTDE"}, lines)
          << sql::insertStatements(d, QStringLiteral("T_MOVEST"),
                                   {"CDEMP", "CDITEM", "EMPITEM", "QTDE", "ST", "ESPECIE", "NUMDOC", "DATA"}, moves)
          << sql::insertStatements(d, QStringLiteral("T_REC"),
                                   {"CODEMP", "NRTIT", "SEQTIT", "CODCLI", "VALTIT", "VENTIT", "NRVEN"}, titles)
          << sql::insertStatement(QStringLiteral("T_PGCAIXA"), {{QStringLiteral("CDEMP"), 1},
                                                                {QStringLiteral("NRVEN"), nrven},
                                                                {QStringLiteral("VALOR"), QStringLiteral("396")}})
          << BatchStatement{QStringLiteral("UPDATE T_SALDOIT SET SALDO = SALDO - 2 WHERE CDEMP = 1 AND CDITEM <= ?"),
                            {Items}};
    Transaction tx(s);
    s.runBatch(batch);
    tx.commit();
}

using Writer = void (*)(Shop &, Session &);

// The time of one sale, in milliseconds.
double vezDe(Writer write, Shop &sh, Session &s)
{
    QElapsedTimer t;
    t.start();
    write(sh, s);
    return double(t.nsecsElapsed()) / 1e6;
}

void run(benchmark::State &state, Engine engine, bool slow, Writer write)
{
    Shop *sh = shops().banco(engine);
    std::vector<double> vendas;
    Session *usada = nullptr;
    bench::MedirNoBanco(state, sh, slow, SlowLan, "roundTrips/sale", [&](Session &s) {
        vendas.push_back(vezDe(write, *sh, s));
        usada = &s;
    });
    // The goals are the writer's; the raw rows, written on the same shop
    // and link right after, are its floor.
    if (write != &writer || !usada)
        return;
    std::vector<double> cru;
    for (std::size_t i = 0; i < std::clamp<std::size_t>(vendas.size(), 20, 200); ++i)
        cru.push_back(vezDe(&rawRows, *sh, *usada));
    bench::RazaoAoPiso(state, engine == Engine::SQLite, vendas, bench::Mediana(cru));
    if (slow)
        state.counters["goal_roundTrips/sale"] = 3;
}

void registerAll()
{
    for (const auto &[name, write] : {std::pair{"writer", &writer}, std::pair{"rawRows", &rawRows}})
        for (const auto &[engine, slow, link] : {std::tuple{Engine::SQLite, false, "SQLite"},
                                                 std::tuple{Engine::PostgreSQL, false, "PostgreSQL/loopback"},
                                                 std::tuple{Engine::PostgreSQL, true, "PostgreSQL/3msRoundTrip"}})
            benchmark::RegisterBenchmark((std::string("WholeSale/") + name + "/" + link).c_str(), run, engine, slow,
                                         write)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { shops().fechar(); });
}
