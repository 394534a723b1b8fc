// The counter's 20-item sale through the main data module's whole-sale
// writer (header, items, write-offs with their stock, three instalments, a
// cash payment and the sale row's last values, all in one transaction), on
// SQLite and on PostgreSQL over loopback and through a proxy that adds 1.5 ms
// each way (a 3 ms round trip):
//   WholeSale/writer   GravarVendaCompleta, as the counter saves a sale;
//   WholeSale/rawRows  the rows the writer writes (the same tables, columns
//                      and values) with one statement per table, prepared
//                      once, no rule run and nothing read: the floor.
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
    QList<QString> raw; // the raw rows' statements, made once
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
    // The items and write-offs in the procedures' own types, as the counter
    // gives them.
    for (int i = 1; i <= Items; ++i) {
        ItemDaVendaCompleta item;
        item.entradasDoItem = bench::ItemDaVenda(i);
        item.entradasDaBaixa = bench::BaixaDaVenda(i);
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

// The rows the writer writes for this sale, with no rule run and nothing
// read: the same tables, rows and columns with the same values (the sale row
// with its last values, items of sixteen columns, requisition lines,
// movements with their balances before and the product's prices,
// receivables with their interest, the payment row, the balances with their
// stamps), one statement per table, each prepared once. The numbers are
// fixed instead of taken from the counters.
QString rowsOf(const QString &tuple, int count)
{
    QStringList t;
    for (int i = 0; i < count; ++i)
        t << tuple;
    return t.join(QStringLiteral(", "));
}

QList<QString> rawStatements(const Dialect &d)
{
    QList<QString> text;
    text << QStringLiteral("INSERT INTO T_VENDAS (CDEMP_V, CDCLI_V, CDFPG_V, RESTRINGE_V, CDVEN_V, TOTPRO_V, TOTVEN_V, "
                           "STATUS_V, DTSTAT_V, CODUSU_V, CDTPG_V, EMPCLI, NRVEN_V, EMISVEN_V, CODCX, ID_VENDA_TERMINAL) "
                           "VALUES (1, 5, 7, 'N', 3, '396.0000', '396.0000', 'E', ?, 'CAIXA1', 1, 1, ?, ?, 1, ?)")
         << QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, CDEMP_IV, CDITEM_IV, DEITEM_IV, EMBITEM_IV, PRECVEN_IV, "
                           "PRECPRA_IV, QTDESOL_IV, QTDEATE_IV, STATUS_IV, PESOBR_IV, CUSTO_IV, EMPITEM, EMPVEN, PRECOPIG, "
                           "MP) VALUES ") +
                rowsOf(QStringLiteral("(?, 1, ?, 'PRODUTO', '0.0000', '9.9000', '9.9000', '2.0000', '0.0000', 'E', "
                                      "'0.0000', '5.0000', 1, 1, '0.0000', 'N')"),
                       Items)
         << QStringLiteral("INSERT INTO T_ITSRQV (CDEMP, NRVEN_V, CDITEM, EMPITEM, EMPVEN, QTDE, STATUS_V, RESTRINGE_V) "
                           "VALUES ") +
                rowsOf(QStringLiteral("(1, ?, ?, 1, 1, '2.0000', 'E', 'N')"), Items)
         << QStringLiteral("INSERT INTO T_MOVEST (SLDANTEMP, SALDOANT, DATADOC, CODUSU, DATA, CDEMP, NUMDOC, ESPECIE, "
                           "CDITEM, QTDE, VALOR, ST, CLIFOR, EMPITEM, EMPVEN, EMPMOV, EMPFOR, DATALAN, PRECO, CUSTO, "
                           "COMPRA) VALUES ") +
                rowsOf(QStringLiteral("('1000000.0000', '1000000.0000', ?, 'CAIXA1', ?, 1, ?, 'V', ?, '2.0000', "
                                      "'5.0000', 'S', 5, 1, 1, 1, 1, ?, '9.9000', '5.0000', '4.5000')"),
                       Items)
         << QStringLiteral("INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, CODPOR, VALTIT, DTREG, VENTIT, EMTBOR, "
                           "STATIT, USUSTA, VENCLI, CODRED, NRVEN, CDTPG, OBSTIT, GERADOPOR, JURDIA, MULVEN, EMPCLI, "
                           "EMPVEN) VALUES ") +
                rowsOf(QStringLiteral("(1, ?, ?, 5, 1, '132.0000', ?, ?, 'N', 'A', 'CAIXA1', 3, 100, ?, 1, 'VENDA', "
                                      "'VE', '0.3300', '2.0000', 1, 1)"),
                       3)
         << QStringLiteral("INSERT INTO T_PGCAIXA (CDEMP, CDUSU, CDTPG, NRCX, VALOR, CODPOR, EMPVEN, PARCELAS, CDFPG, "
                           "TAXA_PG, TIPO, DATA, NRVEN) VALUES (1, 'CAIXA1', 1, 1, '396.0000', NULL, 1, 1, 7, '0.0000', "
                           "'V', ?, ?)")
         << QStringLiteral("UPDATE T_SALDOIT SET SALDO = ROUND(COALESCE(SALDO, 0) - 2, 4), DTALTSLD = %2, UPDATEDAT = %2 "
                           "FROM (VALUES %1) AS v WHERE CDEMP = 1 AND CDITEM = v.column1 AND EMPITEM = 1")
                .arg(rowsOf(QStringLiteral("(CAST(? AS BIGINT))"), Items), d.now());
    return text;
}

void rawRows(Shop &sh, Session &s)
{
    const qint64 nrven = ++sh.nextRaw;
    const QDateTime agora = QDateTime::currentDateTime();
    const QString now = agora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString today = agora.date().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    if (sh.raw.isEmpty())
        sh.raw = rawStatements(s.dialect());
    const QList<QString> &sql = sh.raw;
    QVariantList items, lines, moves, titles, balances;
    for (int i = 1; i <= Items; ++i) {
        items << nrven << i;
        lines << nrven << i;
        moves << now << now << nrven << i << now;
        balances << i;
    }
    for (int k = 1; k <= 3; ++k)
        titles << nrven << k << now << agora.date().addMonths(k).toString(QStringLiteral("yyyy-MM-dd 00:00:00")) << nrven;
    const QList<BatchStatement> batch{
        {sql.at(0), {today, nrven, now, NovoIdDeVenda()}},
        {sql.at(1), items},
        {sql.at(2), lines},
        {sql.at(3), moves},
        {sql.at(4), titles},
        {sql.at(5), {today, nrven}},
        {sql.at(6), balances},
    };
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
