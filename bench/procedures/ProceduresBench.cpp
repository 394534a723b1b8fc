// Writing one counter sale of 20 items through the procedures: header, items,
// requisition lines with their stock movements and balances, and the
// receivables over three instalments, in one transaction, on each engine.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SaleProcedures.h"
#include "core/procedures/SaleRequisition.h"

#include "tests/support/TestCluster.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::procedures;

namespace {

constexpr int Items = 20;

void seed(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, JURDIA, MULAPV, REPRESN) VALUES (1, 0.33, 2, 'N')"));
    for (int i = 1; i <= Items; ++i)
        s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CUSTO, VALCMP) "
                                 "VALUES (?, 1, 'PRODUTO', 'UN', 9.90, 5, 4.5)"),
                  {i});
    s.command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 1000000"));
    s.command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DIAVENCTO) VALUES (5, 1, 10)"));
    s.command(QStringLiteral("INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO) VALUES (7, 30), (7, 60), (7, 90)"));
    s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, TAXA_ADM, CODRED) VALUES (1, 2.5, 100)"));
    tx.commit();
}

void writeSale(Session &s)
{
    Transaction tx(s);
    const int nrven = stpCabVenda(s, {{"cdemp_v", 1}, {"cdcli_v", 5}, {"cdfpg_v", 7}, {"restringe_v", "N"},
                                      {"cdven_v", 3}, {"status_v", "E"}, {"totpro_V", "396.00"},
                                      {"totven_v", "396.00"}, {"codusu_v", "CAIXA1"}, {"cdtpg_v", 1}, {"empcli", 1}});
    for (int i = 1; i <= Items; ++i) {
        StpGravaItem(s, {{"nrven_iv", nrven}, {"cdemp_iv", 1}, {"cditem_iv", i}, {"deitem_iv", "PRODUTO"},
                         {"qtdeSol_iv", "2"}, {"precven_iv", "9.90"}, {"precpra_iv", "9.90"}, {"Status_iv", "E"},
                         {"empitem", 1}, {"empven", 1}, {"custo_iv", "5"}, {"MP", "N"}});
        Stp_insitsrqv(s, {{"cdemp", 1}, {"nrven_V", nrven}, {"cditem", i}, {"qtde", "2"}, {"status_v", "E"},
                          {"restringe_v", "N"}, {"empitem", 1}, {"empven", 1}});
    }
    stp_insTitPorVend(s, {{"cdemp", 1}, {"nrven", nrven}, {"cdcli", 5}, {"cdven", 3}, {"cdtpg", 1}, {"cdfpg", 7},
                          {"PORTADOR", 1}, {"empcli", 1}, {"empven", 1}, {"obstit", "VENDA"}});
    tx.commit();
}

void run(benchmark::State &state, Session &s)
{
    for (auto _ : state)
        writeSale(s);
    state.SetItemsProcessed(state.iterations() * Items);
    state.counters["sales/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Sale20Items_SQLite(benchmark::State &state)
{
    QTemporaryDir dir;
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = dir.filePath(QStringLiteral("bench.db"));
    Session s(info);
    s.open();
    seed(s);
    run(state, s);
}

void BM_Sale20Items_PostgreSQL(benchmark::State &state)
{
    const TVendrixDbConnectionInfo info = test::postgresAdminInfo();
    if (info.Server.isEmpty()) {
        state.SkipWithError("no PostgreSQL server (VENDRIX_TEST_PG_HOST)");
        for (auto _ : state) {
        }
        return;
    }
    test::ScopedPostgresSchema schema(QStringLiteral("vxbench"));
    Session s(info);
    s.open();
    seed(s);
    run(state, s);
}

BENCHMARK(BM_Sale20Items_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sale20Items_PostgreSQL)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
