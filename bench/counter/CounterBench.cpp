// The counter on a shop of 1,000,000 products, on SQLite and on PostgreSQL
// over loopback and through a proxy that adds 1.5 ms each way (a 3 ms round
// trip):
//   Scan/code, Scan/barcode, Scan/label   one entry resolved and its sale
//                                         data loaded (counter p99_ms);
//   Save20                                a 20-line sale with a card in
//                                         three and cash, as the counter
//                                         saves it (header, lines, stock,
//                                         payments, titles, ticket);
//   Open                                  what the counter reads when it
//                                         opens (register, payment types,
//                                         the consumer, the salesperson).
// Goals: scan p99 ≤ 50 ms on both engines; Save20 ≤ 2 ms on loopback and
// ≤ 12 ms through the proxy; opening ≤ 2 s. PostgreSQL needs the test
// cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "sales/counter/ConsultasDoPdv.h"
#include "sales/counter/GravacaoDoPdv.h"
#include "sales/counter/VendaDoPdv.h"

#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestCluster.h"

#include "tests/support/BancoDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

using namespace vx;
using namespace vx::sales;
using namespace std::chrono_literals;

namespace {

constexpr int Products = 1000000;
constexpr auto SlowLan = 1500us;

enum class Engine { SQLite, PostgreSQL };
enum class Link { Loopback, SlowLan };

struct Shop : test::BancoDeBenchmark
{
    Session &session(Link link) { return link == Link::SlowLan && proxied ? *proxied : *direct; }
};

void seed(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    const bool pg = s.dialect().isPostgreSQL();
    Transaction tx(s);
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, REPRESN, PDVMODOFICHA) VALUES (1, 'N', 'S')"));
    s.command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (6, 1, 'CONSUMIDOR')"));
    s.command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, DEVEN, TPCOMVEN, PCOMVEN) VALUES (3, 'ANA', 'V', 5)"));
    s.command(QStringLiteral("INSERT INTO T_CST (CODCST, ICMS_L, PAGIMP) VALUES ('000', 18, 'S')"));
    s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (1, 'DINHEIRO', 'S'), "
                             "(2, 'CARTAO', 'S')"));
    s.command(QStringLiteral("INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE) VALUES (7, 1, 'CAIXA1', "
                             "'2024-03-25')"));
    if (pg)
        s.command(QStringLiteral("ALTER TABLE T_ITENS DISABLE TRIGGER TG_INSERT_ITENS"));
    const QString series = pg ? QStringLiteral("SELECT g AS n FROM generate_series(1, %1) g")
                              : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
                                               "WHERE n < %1) SELECT n FROM c");
    s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, PRECOMIN, CUSTO, VALCMP, "
                             "BARCODEIT, CODCST, OLDCOD) SELECT n, 1, 'PRODUTO ' || n, 'UN', 9.90, 9, 5, 4.5, "
                             "CAST(7890000000000 + n AS VARCHAR(18)), '000', n + 5000000 FROM (%1) s")
                  .arg(series.arg(Products)));
    if (pg) {
        s.command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) SELECT 1, n, 1, 1000000 FROM (%1) s")
                      .arg(series.arg(Products)));
        s.command(QStringLiteral("ALTER TABLE T_ITENS ENABLE TRIGGER TG_INSERT_ITENS"));
    } else {
        s.command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 1000000"));
    }
    tx.commit();
    s.command(QStringLiteral("ANALYZE"));
}

std::map<Engine, std::unique_ptr<Shop>> &shops()
{
    static std::map<Engine, std::unique_ptr<Shop>> all;
    return all;
}

Shop *shop(Engine engine)
{
    auto &slot = shops()[engine];
    if (slot)
        return slot.get();
    auto sh = std::make_unique<Shop>();
    if (!sh->abrir(engine != Engine::SQLite, QStringLiteral("vxcounterbench")))
        return nullptr;
    QElapsedTimer t;
    t.start();
    seed(*sh->direct);
    fprintf(stderr, "%s shop with %d products loaded in %.1f s\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL",
            Products, double(t.elapsed()) / 1000);
    slot = std::move(sh);
    return slot.get();
}

Session *prepare(benchmark::State &state, Engine engine, Link link)
{
    Shop *sh = shop(engine);
    if (!sh) {
        state.SkipWithError("no PostgreSQL server (VENDRIX_TEST_PG_HOST)");
        for (auto _ : state) {
        }
        return nullptr;
    }
    if (sh->proxy)
        sh->proxy->setDelay(link == Link::SlowLan ? std::chrono::microseconds(SlowLan) : 0us);
    return &sh->session(link);
}

enum class Kind { Code, Barcode, Label };

void scan(benchmark::State &state, Engine engine, Link link, Kind kind)
{
    Session *s = prepare(state, engine, link);
    if (!s)
        return;
    std::vector<qint64> ns;
    qint64 n = 0;
    for (auto _ : state) {
        // A new counter opening every time: nothing comes from the cache.
        ConsultasDoPdv c(*s, 1, QDateTime::currentDateTime());
        const qint64 p = 1 + (n++ * 49999) % Products;
        QElapsedTimer t;
        t.start();
        std::optional<ItemDoPdv> i;
        if (kind == Kind::Code)
            i = c.PorCodigo(p);
        else if (kind == Kind::Barcode)
            i = c.PorBarras(QString::number(7890000000000 + p));
        else
            i = c.PorEtiqueta(QStringLiteral("2%1012503").arg(p % 100000, 6, 10, QChar(u'0')),
                              QStringLiteral("%1").arg(p % 100000, 6, 10, QChar(u'0')));
        ns.push_back(t.nsecsElapsed());
        benchmark::DoNotOptimize(i);
    }
    if (!ns.empty()) {
        std::sort(ns.begin(), ns.end());
        state.counters["p99_ms"] = double(ns[size_t(double(ns.size() - 1) * 0.99)]) / 1e6;
    }
}

void save20(benchmark::State &state, Engine engine, Link link)
{
    Session *s = prepare(state, engine, link);
    if (!s)
        return;
    ContextoDaGravacao c;
    c.empresa.CDEMP = 1;
    c.empresa.PDVMODOFICHA = true;
    c.vendedor = {3, QStringLiteral("V"), Currency::fromInt(5), false};
    c.CODDIN = 1;
    c.caixa = 7;
    c.usuarioDoCaixa = c.usuario = QStringLiteral("CAIXA1");
    TipoDePagamento cartao;
    cartao.cdtpg = 2;
    cartao.QUITPG = QStringLiteral("S");
    cartao.DUP_POR_PARCCND = QStringLiteral("C");
    cartao.TAXA_ADM = Currency::fromInt(3);
    c.tipos.insert(2, cartao);
    qint64 n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        VendaDoPdv v;
        for (int i = 0; i < 20; ++i) {
            ProdutoDaLinha p;
            p.cditem = int(1 + (n * 20 + i) * 7919 % Products);
            p.empitem = 1;
            p.deitem = QStringLiteral("PRODUTO");
            p.undven = QStringLiteral("UN");
            p.codcst = QStringLiteral("000");
            v.AdicionarItem(p, Currency::fromInt(2), Currency::fromInt(1 + i % 3), 3, 1);
        }
        ++n;
        v.PreencherCabecalhoVenda(6, 1, 1, 3, QStringLiteral("CAIXA1"), {});
        v.AdicionarPagamento(2, QStringLiteral("CARTAO"), Currency::fromInt(30), 3);
        v.AdicionarPagamento(1, QStringLiteral("DINHEIRO"), v.totalAPagar() - Currency::fromInt(30), 0);
        c.agora = QDateTime::currentDateTime();
        state.ResumeTiming();
        GravarVendaDoPdv(*s, v, c, nullptr);
    }
}

void open(benchmark::State &state, Engine engine, Link link)
{
    Session *s = prepare(state, engine, link);
    if (!s)
        return;
    for (auto _ : state) {
        ConsultasDoPdv c(*s, 1, QDateTime::currentDateTime());
        benchmark::DoNotOptimize(c.CaixaAberto(QStringLiteral("CAIXA1")));
        benchmark::DoNotOptimize(c.TiposDePagamento());
        benchmark::DoNotOptimize(c.ObterCliente(6));
        benchmark::DoNotOptimize(c.ObterVendedor(3));
    }
}

void registerAll()
{
    const std::tuple<Engine, Link, const char *> links[] = {
        {Engine::SQLite, Link::Loopback, "SQLite"},
        {Engine::PostgreSQL, Link::Loopback, "PostgreSQL/loopback"},
        {Engine::PostgreSQL, Link::SlowLan, "PostgreSQL/3msRoundTrip"}};
    for (const auto &[engine, link, name] : links) {
        for (const auto &[kind, k] : {std::pair{Kind::Code, "code"}, std::pair{Kind::Barcode, "barcode"},
                                      std::pair{Kind::Label, "label"}})
            benchmark::RegisterBenchmark((std::string("Scan/") + k + "/" + name).c_str(), scan, engine, link, kind)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("Save20/") + name).c_str(), save20, engine, link)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("Open/") + name).c_str(), open, engine, link)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shops().clear();
    return 0;
}
