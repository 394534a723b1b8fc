// A counter sale of 20 items (header, items, requisition lines with their
// stock movements and balances, receivables over three instalments) in one
// transaction, on SQLite and on PostgreSQL over loopback and through a proxy
// that adds 1.5 ms each way (a 3 ms round trip, a slow shop LAN):
//   Sale20/plan        the sale plan, as the counter writes a sale;
//   Sale20/oneByOne    the procedures called one after the other;
//   Sale20/rawRows     the same rows inserted with one statement per table
//                      (and one balance update), the floor of any writer;
//   RoundTrip          SELECT 1: what one round trip costs on the link;
//   Fsync              4 KiB appended to a file and fdatasync, as a commit
//                      appends to SQLite's log: the floor of a durable commit.
// Each runs on a new shop ("empty") and on one with 1,000,000 products and
// 200,000 sale lines of history ("large"). PostgreSQL needs the test cluster
// (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.
// Goal: the plan's sale within 1.2 times the same rows written raw on
// SQLite and within 1.3 times on PostgreSQL, the raw rows measured on the
// same shop and link right after the plan's sales ("raw_ms"; "ratio" is the
// plan's median over it, "goal_ratio" its limit, "goal_ms" the limit in
// time). On SQLite "fsync_ms" is a durable append beside the shop's file,
// what the log's sync of a commit cannot go below.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SalePlan.h"
#include "core/procedures/SaleProcedures.h"
#include "core/procedures/SaleRequisition.h"

#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestCluster.h"

#include "tests/support/BancoDeBenchmark.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/CargaDeProdutos.h"
#include "bench/support/LojaDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <time.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace vx;
using namespace vx::procedures;
using namespace std::chrono_literals;

namespace {

constexpr int Items = 20;
const int LargeProducts = vx::bench::Tamanho(1000000, 2000);
const int HistorySales = vx::bench::Tamanho(10000, 100); // of 20 lines each
constexpr auto SlowLan = 1500us;    // each way

enum class Engine { SQLite, PostgreSQL };
enum class Link { Loopback, SlowLan };

struct Shop : test::BancoDeBenchmark
{
    Engine engine = Engine::SQLite;
    int products = Items;
    int nextRaw = 900000000;
    int sales = 0;

    Session &session(Link link)
    {
        if (link == Link::Loopback || !proxied)
            return *direct;
        return *proxied;
    }
    // Distinct products for the n-th sale, spread over the catalogue.
    qint64 product(int sale, int line) const
    {
        if (products == Items)
            return line + 1;
        return 1 + (qint64(sale) * Items + line) * 49999 % products;
    }
};

void seed(Session &s, bool large)
{
    AtualizarEstruturaDoBanco(s);
    const bool pg = s.dialect().isPostgreSQL();
    Transaction tx(s);
    bench::CadastrosDaVenda(s, "2.5");
    if (!large) {
        bench::ProdutosComSaldo(s, Items);
        tx.commit();
        return;
    }
    // The catalogue in one statement, its balances and search rows after it.
    const QString series = pg ? QStringLiteral("SELECT g AS n FROM generate_series(1, %1) g")
                              : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
                                               "WHERE n < %1) SELECT n FROM c");
    bench::CacheDaCarga cache(s);
    bench::CargaDeProdutos carga(s);
    s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CUSTO, VALCMP, BARCODEIT) "
                             "SELECT n, 1, 'PRODUTO ' || n, 'UN', 9.90, 5, 4.5, CAST(7890000000000 + n AS VARCHAR(18)) "
                             "FROM (%1) s")
                  .arg(series.arg(LargeProducts)));
    carga.concluir(QStringLiteral("1000000"));
    // History: 10,000 sales of 20 lines, each line with its requisition and
    // its movement.
    s.command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, TOTVEN_V, EMISVEN_V, "
                             "CODUSU_V) SELECT n, 1, 5, 1, 'E', 396, '2024-01-01 10:00:00', 'CAIXA1' FROM (%1) s")
                  .arg(series.arg(HistorySales)));
    const QString line = QStringLiteral("(n - 1) / %1 + 1").arg(Items);
    const QString product = QStringLiteral("1 + (n * 7) % %1").arg(LargeProducts);
    s.command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, CDEMP_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                             "PRECPRA_IV, CUSTO_IV, STATUS_IV) SELECT %1, 1, 1, %2, 1, 2, 9.90, 5, 'E' FROM (%3) s")
                  .arg(line, product, series.arg(HistorySales * Items)));
    s.command(QStringLiteral("INSERT INTO T_ITSRQV (NRVEN_V, CDEMP, EMPVEN, CDITEM, EMPITEM, QTDE, STATUS_V, RESTRINGE_V) "
                             "SELECT %1, 1, 1, %2, 1, 2, 'E', 'N' FROM (%3) s")
                  .arg(line, product, series.arg(HistorySales * Items)));
    s.command(QStringLiteral("INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, QTDE, ST, ESPECIE, NUMDOC, DATA, DATADOC, "
                             "SALDOANT, SLDANTEMP) SELECT 1, %2, 1, 2, 'S', 'V', %1, '2024-01-01 10:00:00', "
                             "'2024-01-01 10:00:00', 1000000, 1000000 FROM (%3) s")
                  .arg(line, product, series.arg(HistorySales * Items)));
    s.command(QStringLiteral("INSERT INTO T_CONTADOR (NOME, VALOR) VALUES ('T_VENDAS.NRVEN_V', ?)"), {HistorySales});
    tx.commit();
    // The lookups of a sale on a big shop, as the schema's index list names
    // them; already there once that list has them.
    s.command(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UQ_T_SALDOIT_ITEM_EMP ON T_SALDOIT (CDITEM, EMPITEM, CDEMP)"));
    s.command(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_T_ITSVEN_VENDA ON T_ITSVEN (NRVEN_IV, EMPVEN)"));
    s.command(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_T_ITSVEN_ITEM ON T_ITSVEN (CDITEM_IV, EMPITEM)"));
    s.command(QStringLiteral("ANALYZE"));
    // A shop's file at rest has its log folded in: left to the checkpointer,
    // the seed's log (most of a gigabyte) is copied back while the first
    // sales are timed, and every read of theirs searches it.
    if (!pg)
        s.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// Loaded once per run and kept until main() ends (before Qt goes).
std::map<std::pair<Engine, bool>, std::unique_ptr<Shop>> &shops()
{
    static std::map<std::pair<Engine, bool>, std::unique_ptr<Shop>> all;
    return all;
}

Shop *shop(Engine engine, bool large)
{
    auto &slot = shops()[{engine, large}];
    if (slot)
        return slot.get();
    auto shop = std::make_unique<Shop>();
    shop->engine = engine;
    shop->products = large ? LargeProducts : Items;
    if (!shop->abrir(engine != Engine::SQLite, QStringLiteral("vxbench")))
        return nullptr;
    QElapsedTimer t;
    t.start();
    seed(*shop->direct, large);
    if (large)
        fprintf(stderr, "%s shop with %d products and %d sale lines loaded in %.1f s\n",
                engine == Engine::SQLite ? "SQLite" : "PostgreSQL", LargeProducts, HistorySales * Items,
                double(t.elapsed()) / 1000);
    slot = std::move(shop);
    return slot.get();
}

Parameters header()
{
    return {{"cdemp_v", 1},      {"cdcli_v", 5},          {"cdfpg_v", 7},  {"restringe_v", "N"},
            {"cdven_v", 3},      {"status_v", "E"},       {"totpro_V", "396.00"}, {"totven_v", "396.00"},
            {"codusu_v", "CAIXA1"}, {"cdtpg_v", 1},       {"empcli", 1}};
}

Parameters item(int nrven, qint64 product)
{
    return {{"nrven_iv", nrven}, {"cdemp_iv", 1}, {"cditem_iv", product}, {"deitem_iv", "PRODUTO"},
            {"qtdeSol_iv", "2"}, {"precven_iv", "9.90"}, {"precpra_iv", "9.90"}, {"Status_iv", "E"},
            {"empitem", 1},      {"empven", 1},           {"custo_iv", "5"},     {"MP", "N"}};
}

Parameters line(int nrven, qint64 product)
{
    return {{"cdemp", 1},         {"nrven_V", nrven}, {"cditem", product}, {"qtde", "2"},
            {"status_v", "E"},    {"restringe_v", "N"}, {"empitem", 1},    {"empven", 1}};
}

Parameters titles(int nrven)
{
    return {{"cdemp", 1},    {"nrven", nrven},   {"cdcli", 5},      {"cdven", 3},  {"cdtpg", 1},
            {"cdfpg", 7},    {"PORTADOR", 1},    {"empcli", 1},     {"empven", 1}, {"obstit", "VENDA"}};
}

void salePlan(Shop &shop, Session &s)
{
    Transaction tx(s);
    SalePlan plan;
    plan.header(header());
    for (int i = 0; i < Items; ++i) {
        // The item and line in their declared types, as the counter gives
        // them to the plan.
        plan.item(bench::ItemDaVenda(shop.product(shop.sales, i)));
        plan.requisition(bench::BaixaDaVenda(shop.product(shop.sales, i)));
    }
    plan.receivables(titles(0));
    plan.write(s, tx);
}

void saleOneByOne(Shop &shop, Session &s)
{
    Transaction tx(s);
    const int nrven = stpCabVenda(s, header());
    for (int i = 0; i < Items; ++i) {
        StpGravaItem(s, item(nrven, shop.product(shop.sales, i)));
        Stp_insitsrqv(s, line(nrven, shop.product(shop.sales, i)));
    }
    stp_insTitPorVend(s, titles(nrven));
    tx.commit();
}

// The rows of one sale, one INSERT per table and one balance update, with
// no rule run and nothing read.
void rawRows(Shop &shop, Session &s)
{
    const int nrven = ++shop.nextRaw;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    auto rows = [](const QString &tuple, int count) {
        QStringList t;
        for (int i = 0; i < count; ++i)
            t << tuple;
        return t.join(QStringLiteral(", "));
    };
    QList<BatchStatement> batch;
    batch << BatchStatement{QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, RESTRINGE_V, "
                                           "CDVEN_V, STATUS_V, TOTPRO_V, TOTVEN_V, CODUSU_V, CDTPG_V, EMPCLI, EMISVEN_V) "
                                           "VALUES (?, 1, 5, 7, 'N', 3, 'E', '396.00', '396.00', 'CAIXA1', 1, 1, ?)"),
                            {nrven, now}};
    BatchStatement items{QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, CDEMP_IV, CDITEM_IV, DEITEM_IV, QTDESOL_IV, "
                                        "PRECVEN_IV, PRECPRA_IV, STATUS_IV, EMPITEM, EMPVEN, CUSTO_IV, MP) VALUES ") +
                             rows(QStringLiteral("(?, 1, ?, 'PRODUTO', '2', '9.90', '9.90', 'E', 1, 1, '5', 'N')"), Items),
                         {}};
    BatchStatement lines{QStringLiteral("INSERT INTO T_ITSRQV (CDEMP, NRVEN_V, CDITEM, EMPITEM, EMPVEN, QTDE, STATUS_V, "
                                        "RESTRINGE_V) VALUES ") +
                             rows(QStringLiteral("(1, ?, ?, 1, 1, '2', 'E', 'N')"), Items),
                         {}};
    BatchStatement movements{QStringLiteral("INSERT INTO T_MOVEST (SLDANTEMP, SALDOANT, DATADOC, CODUSU, DATA, CDEMP, "
                                            "NUMDOC, ESPECIE, CDITEM, QTDE, VALOR, ST, CLIFOR, EMPITEM, EMPVEN, EMPMOV, "
                                            "EMPFOR, PRECO, CUSTO, COMPRA) VALUES ") +
                                 rows(QStringLiteral("('1000', '1000', ?, 'CAIXA1', ?, 1, ?, 'V', ?, '2', '5', 'S', 5, "
                                                     "1, 1, 1, 1, '9.90', '5', '4.5')"),
                                      Items),
                             {}};
    QStringList balances;
    QVariantList balanceValues;
    for (int i = 0; i < Items; ++i) {
        const qint64 product = shop.product(shop.sales, i);
        items.values << nrven << product;
        lines.values << nrven << product;
        movements.values << now << now << nrven << product;
        balances << QStringLiteral("(CAST(? AS BIGINT))");
        balanceValues << product;
    }
    batch << items << lines << movements;
    batch << BatchStatement{QStringLiteral("INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, CODPOR, VALTIT, DTREG, "
                                           "VENTIT, EMTBOR, STATIT, USUSTA, VENCLI, CODRED, NRVEN, CDTPG, OBSTIT, "
                                           "GERADOPOR, EMPCLI, EMPVEN) VALUES ") +
                                rows(QStringLiteral("(1, ?, ?, 5, 1, '128.70', ?, ?, 'N', 'A', 'CAIXA1', 3, 100, ?, 1, "
                                                    "'VENDA', 'VE', 1, 1)"),
                                     3),
                            {nrven, 1, now, now, nrven, nrven, 2, now, now, nrven, nrven, 3, now, now, nrven}};
    batch << BatchStatement{QStringLiteral("UPDATE T_SALDOIT SET SALDO = ROUND(COALESCE(SALDO, 0) - 2, 4) FROM (VALUES %1) "
                                           "AS v WHERE CDEMP = 1 AND CDITEM = v.column1 AND EMPITEM = 1")
                                .arg(balances.join(QStringLiteral(", "))),
                            balanceValues};
    Transaction tx(s);
    s.runBatch(batch);
    tx.commit();
}

// 4 KiB appended to a file and synced, as a commit appends to SQLite's log.
bool appendAndSync(int fd)
{
    static const char page[4096] = {};
    return ::write(fd, page, sizeof page) == sizeof page && ::fdatasync(fd) == 0;
}

// The median of a few durable appends beside the shop's file, in
// milliseconds: the floor a SQLite sale's goal is stated against.
double fsyncMs(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/fsync.bin"));
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_APPEND, 0600);
    if (fd < 0)
        return 0;
    std::vector<double> ms;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        if (!appendAndSync(fd))
            break;
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    ::close(fd);
    ::unlink(path.constData());
    return bench::Mediana(std::move(ms));
}

using Writer = void (*)(Shop &, Session &);

// The CPU time the session's server process has used, in milliseconds: the
// server's own part of a sale, with the client's and the link's taken out.
// 0 where the process's clock cannot be read (SQLite, another machine or
// user).
double serverCpuMs(const Session &s)
{
    const int pid = s.serverProcess();
    clockid_t clock{};
    timespec t{};
    if (pid <= 0 || clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0)
        return 0;
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The median of `vezes` raw sales on `s`, in milliseconds; with `serverMs`,
// the server's CPU per raw sale.
double rawRowsMs(Shop &shop, Session &s, int vezes, double *serverMs = nullptr)
{
    const double serverBefore = serverCpuMs(s);
    std::vector<double> ms;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        rawRows(shop, s);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        ++shop.sales;
    }
    if (serverMs)
        *serverMs = (serverCpuMs(s) - serverBefore) / vezes;
    return bench::Mediana(std::move(ms));
}

void run(benchmark::State &state, Engine engine, Link link, bool large, Writer write)
{
    Shop *sh = shop(engine, large);
    if (bench::SemBanco(state, sh))
        return;
    Session &s = sh->session(link);
    if (sh->proxy)
        sh->proxy->setDelay(link == Link::SlowLan ? std::chrono::microseconds(SlowLan) : 0us);
    if (sh->proxy)
        sh->proxy->reset();
    const int trips = sh->proxy ? sh->proxy->roundTrips() : 0;
    int count = 0;
    std::vector<double> each;
    // The writer thread's CPU split into the program's own (SQLite runs in
    // it) and the kernel's (log writes, syncs, page faults), per sale.
    rusage before{}, after{};
    const double serverBefore = serverCpuMs(s);
    getrusage(RUSAGE_THREAD, &before);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        write(*sh, s);
        each.push_back(double(t.nsecsElapsed()) / 1e6);
        ++sh->sales;
        ++count;
    }
    getrusage(RUSAGE_THREAD, &after);
    const double serverAfter = serverCpuMs(s);
    if (count > 0) {
        auto ms = [](const timeval &from, const timeval &to) {
            return double(to.tv_sec - from.tv_sec) * 1e3 + double(to.tv_usec - from.tv_usec) / 1e3;
        };
        state.counters["user_ms"] = ms(before.ru_utime, after.ru_utime) / count;
        state.counters["sys_ms"] = ms(before.ru_stime, after.ru_stime) / count;
        state.counters["faults"] = double(after.ru_minflt - before.ru_minflt) / count;
        state.counters["median_ms"] = bench::Mediana(each);
        // The server's CPU per sale.
        if (engine == Engine::PostgreSQL)
            state.counters["server_ms"] = (serverAfter - serverBefore) / count;
    }
    if (engine == Engine::SQLite && sh->dir)
        state.counters["fsync_ms"] = fsyncMs(sh->dir->path());
    // The goal, from the floor measured on the same shop and link right
    // after: the plan's sale within 1.2 (SQLite) or 1.3 (PostgreSQL) times
    // the same rows written raw.
    if (write == &salePlan && count > 0) {
        double rawServerMs = 0;
        bench::RazaoAoPiso(state, engine == Engine::SQLite, each,
                           rawRowsMs(*sh, s, std::clamp(count, 20, 200), &rawServerMs));
        if (engine == Engine::PostgreSQL)
            state.counters["raw_server_ms"] = rawServerMs;
    }
    if (sh->proxy && link == Link::SlowLan && count > 0)
        state.counters["roundTrips/sale"] = double(sh->proxy->roundTrips() - trips) / count;
    state.counters["sales/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// One statement of no work: what a round trip costs on the link.
void ping(benchmark::State &state, Link link)
{
    Shop *sh = shop(Engine::PostgreSQL, false);
    if (bench::SemBanco(state, sh))
        return;
    sh->proxy->setDelay(link == Link::SlowLan ? std::chrono::microseconds(SlowLan) : 0us);
    Session &s = sh->session(link);
    for (auto _ : state)
        s.scalar(QStringLiteral("SELECT 1"));
}

void fsyncFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("fsync.bin")));
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_APPEND, 0600);
    for (auto _ : state) {
        if (!appendAndSync(fd))
            state.SkipWithError("write or fdatasync failed");
    }
    ::close(fd);
}

void registerAll()
{
    struct W
    {
        const char *name;
        Writer write;
    };
    const W writers[] = {{"plan", &salePlan}, {"oneByOne", &saleOneByOne}, {"rawRows", &rawRows}};
    benchmark::RegisterBenchmark("Fsync", fsyncFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RoundTrip/PostgreSQL/loopback", ping, Link::Loopback)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("RoundTrip/PostgreSQL/3msRoundTrip", ping, Link::SlowLan)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (bool large : {false, true}) {
        for (const W &w : writers) {
            for (const auto &[engine, link, name] :
                 {std::tuple{Engine::SQLite, Link::Loopback, "SQLite"},
                  std::tuple{Engine::PostgreSQL, Link::Loopback, "PostgreSQL/loopback"},
                  std::tuple{Engine::PostgreSQL, Link::SlowLan, "PostgreSQL/3msRoundTrip"}}) {
                const std::string label =
                    std::string("Sale20/") + w.name + "/" + name + (large ? "/large" : "/empty");
                benchmark::RegisterBenchmark(label.c_str(), run, engine, link, large, w.write)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { shops().clear(); });
}
