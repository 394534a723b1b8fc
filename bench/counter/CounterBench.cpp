// The counter on a shop of 1,000,000 products (the first through the register
// import of an items file, the rest its copies; the load time is printed), on SQLite and on
// PostgreSQL over loopback and through a proxy that adds 1.5 ms each way (a
// 3 ms round trip):
//   Scan/code, Scan/barcode, Scan/label   one entry resolved and its sale
//                                         data loaded (counter p99_ms);
//   Save20                                a 20-line sale of products read
//                                         by the counter's lookup, with a
//                                         card in three and cash, as the
//                                         counter saves it (header, lines,
//                                         stock, payments, titles, ticket);
//   Open                                  what the counter reads when it
//                                         opens (register, payment types,
//                                         the consumer, the salesperson).
// Goals: a scan's mean within 20 times (SQLite) or 5 times (PostgreSQL) one
// indexed SELECT of a product, prepared once, measured on the same shop and
// link right after the scans ("lookup_ms"; "ratio" is the scan over it,
// "goal_ratio" its limit, "goal_ms" the limit in time); Save20's median within
// 1.2 times (SQLite) or 1.3 times (PostgreSQL) its floor on the same shop and
// link right after: the rows that sale wrote, written again raw for as many
// sales of new products ("raw_ms", "ratio", "goal_ratio", "goal_ms"; the
// floor is checked against the program's sale before the run; through the
// proxy "roundTrips/sale" and "raw_roundTrips/sale" count each one's
// exchanges); opening ≤ 2 s. PostgreSQL needs the test
// cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.
// VENDRIX_BENCH_PRODUCTS and VENDRIX_BENCH_SALES set the shop's products and
// Save20's sales (for a profile of a few sales on a small shop); the goals are
// stated for the full sizes.

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "sales/counter/ConsultasDoPdv.h"
#include "sales/counter/GravacaoDoPdv.h"
#include "sales/counter/VendaDoPdv.h"
#include "registers/auxiliary/ImportacaoDeCadastros.h"

#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestCluster.h"

#include "tests/support/BancoDeBenchmark.h"
#include "tests/support/ItensParaImportar.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/CargaDeProdutos.h"
#include "bench/support/PisoDaVenda.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

using namespace vx;
using namespace vx::sales;
using namespace std::chrono_literals;

namespace {

const int Products = vx::bench::Tamanho("VENDRIX_BENCH_PRODUCTS", 1000000, 2000);
constexpr auto SlowLan = 1500us;

enum class Engine { SQLite, PostgreSQL };
enum class Link { Loopback, SlowLan };

struct Shop : test::BancoDeBenchmark
{
    Session &session(Link link) { return link == Link::SlowLan && proxied ? *proxied : *direct; }
};

// The shop's first product goes in as a shop's own do, through the register
// import of an items file; every other is that row written again in one
// statement a slice, with what the file gives line n for what differs from
// line to line (code, old code, barcode, description, brand, maker's code),
// and the triggers' balance and search rows written once for all after it
// (on PostgreSQL; SQLite's triggers run per row). Then every balance is made
// large enough for any run.
constexpr int ProductsPerSlice = 100000;

// The columns of T_ITENS a copy of a product writes, as the engine lists them.
QStringList productColumns(Session &s)
{
    QSqlQuery q = s.exec(s.dialect().isSQLite()
                             ? QStringLiteral("SELECT name FROM pragma_table_info('T_ITENS') ORDER BY cid")
                             : QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                              "current_schema() AND table_name = 't_itens' AND is_generated = 'NEVER' "
                                              "ORDER BY ordinal_position"));
    QStringList columns;
    while (q.next())
        columns << q.value(0).toString();
    return columns;
}

// Products `primeiro` to `ultimo` as copies of product 1, with line n's own values.
void copyProducts(Session &s, const QStringList &columns, int primeiro, int ultimo)
{
    const QString series = s.dialect().isPostgreSQL()
                               ? QStringLiteral("SELECT g AS n FROM generate_series(%1, %2) g")
                               : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT %1 UNION ALL SELECT n + 1 FROM c "
                                                "WHERE n < %2) SELECT n FROM c");
    const QMap<QString, QString> ofLine{
        {QStringLiteral("cditem"), QStringLiteral("s.n")},
        {QStringLiteral("oldcod"), QStringLiteral("s.n + 5000000")},
        {QStringLiteral("barcodeit"), QStringLiteral("CAST(7890000000000 + s.n AS VARCHAR(20))")},
        {QStringLiteral("deitem"), test::DescricaoDoItemEmSql(QStringLiteral("s.n"))},
        {QStringLiteral("cod_do_fab"), QStringLiteral("'FAB' || CAST(s.n AS VARCHAR(12))")},
        {QStringLiteral("mrcitem"), QStringLiteral("'MARCA ' || CAST(s.n % 37 AS VARCHAR(12))")}};
    QStringList values;
    for (const QString &c : columns)
        values << ofLine.value(c.toLower(), QStringLiteral("t.") + c);
    Transaction tx(s);
    s.command(QStringLiteral("INSERT INTO T_ITENS (%1) SELECT %2 FROM T_ITENS t CROSS JOIN (%3) s WHERE t.CDITEM = 1")
                  .arg(columns.join(u", "), values.join(u", "), series.arg(primeiro).arg(ultimo)));
    tx.commit();
}

bool seed(Session &s, const QString &arquivo)
{
    AtualizarEstruturaDoBanco(s);
    {
        Transaction tx(s);
        s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, REPRESN, PDVMODOFICHA) VALUES (1, 'N', 'S')"));
        s.command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (6, 1, 'CONSUMIDOR')"));
        s.command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, DEVEN, TPCOMVEN, PCOMVEN) VALUES (3, 'ANA', 'V', 5)"));
        s.command(QStringLiteral("INSERT INTO T_CST (CODCST, ICMS_L, PAGIMP) VALUES ('000', 18, 'S'), ('060', 0, 'N')"));
        s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (1, 'DINHEIRO', 'S'), "
                                 "(2, 'CARTAO', 'S')"));
        s.command(QStringLiteral("INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE) VALUES (7, 1, 'CAIXA1', "
                                 "'2024-03-25')"));
        tx.commit();
    }
    bench::CacheDaCarga cache(s);
    bench::CargaDeProdutos carga(s);
    registers::ImportacaoDeCadastros importacao(s, registers::LeiauteDeImportacao::Itens,
                                                [] { return QDateTime::currentDateTime(); });
    const registers::ResultadoDaImportacao r = importacao.importar(arquivo, true, [](int, int) { return true; });
    if (!r.recusadas.isEmpty() || r.importados != 1 ||
        s.scalar(QStringLiteral("SELECT count(*) FROM T_ITENS WHERE CDITEM = 1")).toInt() != 1)
        return false;
    QElapsedTimer t;
    t.start();
    const QStringList columns = productColumns(s);
    for (int primeiro = 2; primeiro <= Products; primeiro += ProductsPerSlice) {
        const int ultimo = std::min(Products, primeiro + ProductsPerSlice - 1);
        copyProducts(s, columns, primeiro, ultimo);
        fprintf(stderr, "  %d products in %.1f s\n", ultimo, double(t.elapsed()) / 1000);
    }
    carga.concluir(QStringLiteral("1000000"));
    // The scans ask for product n by its code, barcode 7890000000000 + n and
    // old code: line n must have become product n.
    if (s.scalar(QStringLiteral("SELECT count(*) FROM T_ITENS WHERE CDITEM BETWEEN 1 AND ? AND OLDCOD = CDITEM + 5000000 "
                                "AND BARCODEIT = CAST(7890000000000 + CDITEM AS VARCHAR(20))"),
                 {Products})
            .toInt() != Products)
        return false;
    s.command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 1000000 WHERE SALDO <> 1000000"));
    // On PostgreSQL the shop is left as autovacuum leaves a catalogue written
    // a while ago: otherwise the million rows just written call autovacuum
    // to their tables while the first scans and their limit are timed.
    s.command(s.dialect().isPostgreSQL() ? QStringLiteral("VACUUM (ANALYZE)") : QStringLiteral("ANALYZE"));
    return true;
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
    // A shop that did not load is not tried again by every benchmark.
    static std::set<Engine> falharam;
    if (falharam.count(engine))
        return nullptr;
    falharam.insert(engine);
    auto sh = std::make_unique<Shop>();
    if (!sh->abrir(engine != Engine::SQLite, QStringLiteral("vxcounterbench")))
        return nullptr;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("itens.csv"));
    if (!test::EscreverItensParaImportar(arquivo, 1, 1))
        return nullptr;
    QElapsedTimer t;
    t.start();
    bool carregada = false;
    try {
        carregada = seed(*sh->direct, arquivo);
    } catch (const Error &e) {
        fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
    if (!carregada) {
        fprintf(stderr, "the shop's products did not load whole\n");
        return nullptr;
    }
    falharam.erase(engine);
    // VENDRIX_BENCH_KEEP=1 keeps the SQLite file or the PostgreSQL schema for a look at its plans.
    if (qEnvironmentVariableIntValue("VENDRIX_BENCH_KEEP") == 1) {
        if (sh->dir) {
            sh->dir->setAutoRemove(false);
            fprintf(stderr, "SQLite file kept: %s\n", qPrintable(sh->dir->filePath(QStringLiteral("bench.db"))));
        }
        if (sh->schema) {
            sh->schema->keep();
            fprintf(stderr, "PostgreSQL schema kept: %s\n", qPrintable(sh->schema->name()));
        }
    }
    fprintf(stderr, "%s shop with %d products loaded in %.1f s\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL",
            Products, double(t.elapsed()) / 1000);
    slot = std::move(sh);
    return slot.get();
}

Session *prepare(benchmark::State &state, Engine engine, Link link)
{
    Shop *sh = shop(engine);
    if (!sh) {
        state.SkipWithError("no PostgreSQL server (VENDRIX_TEST_PG_HOST), or the shop did not load");
        for (auto _ : state) {
        }
        return nullptr;
    }
    if (sh->proxy)
        sh->proxy->setDelay(link == Link::SlowLan ? std::chrono::microseconds(SlowLan) : 0us);
    return &sh->session(link);
}

enum class Kind { Code, Barcode, Label };

// The mean of a product's price read by its code, the statement prepared
// once: the floor of any scan, in milliseconds.
double indexedLookupMs(Session &s, qint64 desde)
{
    const QString sql = QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = ?");
    s.scalar(sql, {qint64(1)});
    // At least 500 lookups and a fifth of a second of them (of the order of
    // the scans' own stretch), so that a moment of load on the shared machine
    // moves the limit no more than it moves the mean it is compared with.
    const int minimo = vx::bench::Rapido() ? 20 : 500;
    const qint64 periodoNs = vx::bench::Rapido() ? 10000000 : 200000000;
    QElapsedTimer t;
    t.start();
    int vezes = 0;
    while (vezes < minimo || t.nsecsElapsed() < periodoNs) {
        benchmark::DoNotOptimize(s.scalar(sql, {qint64(1 + (desde + vezes) * 49999 % Products)}));
        ++vezes;
    }
    return double(t.nsecsElapsed()) / 1e6 / vezes;
}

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
    if (ns.empty())
        return;
    double soma = 0;
    for (qint64 v : ns)
        soma += double(v);
    const double media = soma / double(ns.size()) / 1e6;
    std::sort(ns.begin(), ns.end());
    state.counters["mean_ms"] = media;
    state.counters["p99_ms"] = double(ns[size_t(double(ns.size() - 1) * 0.99)]) / 1e6;
    // The limit, on the same shop and link right after: one indexed SELECT
    // of a product, prepared once, in one round trip.
    const double consulta = indexedLookupMs(*s, n);
    const double limite = engine == Engine::SQLite ? 20 : 5;
    state.counters["lookup_ms"] = consulta;
    state.counters["goal_ratio"] = limite;
    state.counters["goal_ms"] = limite * consulta;
    if (consulta > 0)
        state.counters["ratio"] = media / consulta;
}

// The tables a counter sale adds rows to, by where each keeps the sale's
// number; its floor writes the same rows again (bench::PisoDaVenda).
const QList<bench::PisoDaVenda::Tabela> &TabelasDaVenda()
{
    static const QList<bench::PisoDaVenda::Tabela> t{{QStringLiteral("T_VENDAS"), QStringLiteral("NRVEN_V")},
                                                     {QStringLiteral("T_ITSVEN"), QStringLiteral("NRVEN_IV")},
                                                     {QStringLiteral("T_ITSRQV"), QStringLiteral("NRVEN_V")},
                                                     {QStringLiteral("T_MOVEST"), QStringLiteral("NUMDOC"),
                                                      QStringLiteral("ESPECIE = 'V'")},
                                                     {QStringLiteral("T_REC"), QStringLiteral("NRVEN")},
                                                     {QStringLiteral("T_PGCAIXA"), QStringLiteral("NRVEN")}};
    return t;
}

// What a sale and its raw copy rightly differ in: the sale's own number
// and terminal id, the sale row's key its items carry, the stamps the
// triggers give, and the balances before (the copy writes the program's
// sale's instead of figuring them).
const QStringList &ProprioDeCadaVenda()
{
    static const QStringList c{QStringLiteral("NRVEN_V"),   QStringLiteral("NRVEN_IV"),  QStringLiteral("NRVEN"),
                               QStringLiteral("NUMDOC"),    QStringLiteral("NRTIT"),     QStringLiteral("ID_VENDA_TERMINAL"),
                               QStringLiteral("AUTOCOD_V"), QStringLiteral("UPDATEDAT"), QStringLiteral("CREATEDAT"),
                               QStringLiteral("SLDANTEMP"), QStringLiteral("SALDOANT")};
    return c;
}

// A counter sale of 20 lines as the counter makes one: each product read by
// the counter's own lookup (its prices, costs, taxes), one to three of each,
// a card in three instalments and the rest in cash.
struct VendaDeVinte
{
    VendaDoPdv venda;
    ContextoDaGravacao contexto;
    QList<bench::PisoDaVenda::Produto> produtos;
};

ContextoDaGravacao contextoDoBalcao()
{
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
    return c;
}

std::unique_ptr<VendaDeVinte> vendaDeVinte(Session &s, qint64 n)
{
    auto venda = std::make_unique<VendaDeVinte>();
    VendaDeVinte &v = *venda;
    v.contexto = contextoDoBalcao();
    ConsultasDoPdv consultas(s, 1, QDateTime::currentDateTime());
    for (int i = 0; i < 20; ++i) {
        const std::optional<ItemDoPdv> item = consultas.PorCodigo(1 + (n * 20 + i) * 7919 % Products);
        if (!item)
            return nullptr;
        const int linha = v.venda.AdicionarItem(item->produto, item->produto.preco, Currency::fromInt(1 + i % 3), 3, 1);
        v.contexto.produtos.insert(v.venda.itens().linha(linha - 1).seq, item->custeio);
        v.produtos << bench::PisoDaVenda::Produto{item->produto.cditem, item->produto.deitem, item->custeio.MRCITEM};
    }
    v.venda.PreencherCabecalhoVenda(6, 1, 1, 3, QStringLiteral("CAIXA1"), {});
    v.venda.AdicionarPagamento(2, QStringLiteral("CARTAO"), Currency::fromInt(30), 3);
    v.venda.AdicionarPagamento(1, QStringLiteral("DINHEIRO"), v.venda.totalAPagar() - Currency::fromInt(30), 0);
    v.contexto.agora = QDateTime::currentDateTime();
    return venda;
}

// The floor of the counter's sale, made from sale `n` written by the
// program and checked: its raw copy adds as many rows to the same tables,
// and the same rows but for what each sale has of its own.
std::optional<bench::PisoDaVenda> pisoDaVenda(Session &s, qint64 n, qint64 numeroDaCopia, QString *erro)
{
    // A sale before it, so that the counters it takes its numbers from are
    // there (the shop's first sale adds their rows).
    std::unique_ptr<VendaDeVinte> v = vendaDeVinte(s, n);
    if (v)
        GravarVendaDoPdv(s, v->venda, v->contexto, nullptr);
    v = vendaDeVinte(s, n + 1);
    if (!v) {
        *erro = QStringLiteral("a product of the sale is missing");
        return std::nullopt;
    }
    const QMap<QString, qint64> antes = bench::LinhasPorTabela(s);
    const VendaGravada g = GravarVendaDoPdv(s, v->venda, v->contexto, nullptr);
    const QMap<QString, qint64> doPrograma = bench::Diferenca(antes, bench::LinhasPorTabela(s));
    std::optional<bench::PisoDaVenda> piso = bench::PisoDaVenda::copiar(s, TabelasDaVenda(), g.nrven, v->produtos, erro);
    if (!piso)
        return std::nullopt;
    const QMap<QString, qint64> antesDaCopia = bench::LinhasPorTabela(s);
    piso->escrever(s, numeroDaCopia, NovoIdDeVenda(), v->produtos);
    const QMap<QString, qint64> daCopia = bench::Diferenca(antesDaCopia, bench::LinhasPorTabela(s));
    if (daCopia != doPrograma) {
        QStringList a, b;
        for (auto i = doPrograma.begin(); i != doPrograma.end(); ++i)
            a << QStringLiteral("%1 +%2").arg(i.key()).arg(i.value());
        for (auto i = daCopia.begin(); i != daCopia.end(); ++i)
            b << QStringLiteral("%1 +%2").arg(i.key()).arg(i.value());
        *erro = QStringLiteral("the sale added %1, its copy %2").arg(a.join(u", "), b.join(u", "));
        return std::nullopt;
    }
    *erro = bench::PisoDaVenda::comparar(s, TabelasDaVenda(), g.nrven, numeroDaCopia, ProprioDeCadaVenda());
    if (!erro->isEmpty())
        return std::nullopt;
    return piso;
}

void save20(benchmark::State &state, Engine engine, Link link)
{
    Session *s = prepare(state, engine, link);
    if (!s)
        return;
    // The lines are read on the shop's own link: their lookups are the
    // scans' to measure, not the sale's.
    Session &direta = *shops()[engine]->direct;
    static qint64 vendas = 0;          // every sale of the run takes new products
    static qint64 copias = 900000000;  // the raw copies' numbers
    QString erro;
    std::optional<bench::PisoDaVenda> piso;
    try {
        piso = pisoDaVenda(*s, vendas, ++copias, &erro);
        vendas += 2;
    } catch (const Error &e) {
        erro = e.message();
    }
    if (!piso) {
        state.SkipWithError(("the sale's floor does not hold: " + erro.toStdString()).c_str());
        for (auto _ : state) {
        }
        return;
    }
    Shop &sh = *shops()[engine];
    const bool contar = link == Link::SlowLan && sh.proxy;
    if (contar)
        sh.proxy->reset();
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<VendaDeVinte> v = vendaDeVinte(direta, vendas++);
        if (!v) {
            state.SkipWithError("a product of the sale is missing");
            break;
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        GravarVendaDoPdv(*s, v->venda, v->contexto, nullptr);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    if (ms.empty())
        return;
    if (contar) {
        state.counters["roundTrips/sale"] = double(sh.proxy->roundTrips()) / double(ms.size());
        sh.proxy->reset();
    }
    // The floor on the same shop and link right after: as many raw sales,
    // each of new products as the program's were.
    std::vector<double> cru;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        const std::unique_ptr<VendaDeVinte> v = vendaDeVinte(direta, vendas++);
        if (!v)
            break;
        QElapsedTimer t;
        t.start();
        piso->escrever(*s, ++copias, NovoIdDeVenda(), v->produtos);
        cru.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    if (contar && !cru.empty())
        state.counters["raw_roundTrips/sale"] = double(sh.proxy->roundTrips()) / double(cru.size());
    bench::RazaoAoPiso(state, engine == Engine::SQLite, ms, bench::Mediana(cru));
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
    state.counters["goal_ms"] = 2000;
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
        // Enough sales that the median and the floor's hold still from run to run.
        benchmark::RegisterBenchmark((std::string("Save20/") + name).c_str(), save20, engine, link)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(vx::bench::Tamanho("VENDRIX_BENCH_SALES", 300, 3))
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("Open/") + name).c_str(), open, engine, link)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { shops().clear(); });
}
