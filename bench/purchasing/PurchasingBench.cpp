// Concluding a supplier's invoice of 300 lines (header, lines, entry
// movements and balances, product costs and prices, price history, three
// payables) in one transaction, on SQLite and on PostgreSQL over loopback
// and through a proxy that adds 1.5 ms each way (a 3 ms round trip, a slow
// shop LAN). Goals: 300 ms on SQLite, 2 s through the proxy. PostgreSQL
// needs the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the
// Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "stock/purchasing/CustoDaNota.h"
#include "stock/purchasing/RecebimentoDeNota.h"

#include "tests/support/BancoDeBenchmark.h"

#include "bench/support/BancosDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <map>
#include <memory>

using namespace vx;
using namespace std::chrono_literals;

namespace {

// Used by seed for the products, by modelo for the note's lines and by conclude for the items
// count, so the three stay in step when it changes.
constexpr int Lines = 300;
constexpr auto SlowLan = 1500us; // each way

enum class Engine { SQLite, PostgreSQL };
enum class Link { Loopback, SlowLan };

// One seeded database for an engine, with the note built from it. It outlives a single benchmark
// run: both PostgreSQL links work on the same Shop.
struct Shop : test::BancoDeBenchmark
{
    // Number given to the last note. It is kept here and not in conclude because the library may
    // call conclude several times while it settles the iteration count, and numbering must go on
    // across those calls and across links.
    int notes = 0;
    stock::NotaDeEntrada model;
};

void seed(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, APELIDO, ESTEMP) VALUES (1, 'MATRIZ', 'AM')"));
    s.command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, ESTFOR, CODRED, PORTFOR, MULFOR) VALUES "
                             "(7, 1, 'FORNECEDOR', 'SP', 12, 3, 2)"));
    s.command(QStringLiteral("INSERT INTO T_CST (CODCST, PAGIMP, ICMS_L, CFOPEXT) VALUES ('000', 'S', 18, '6102')"));
    s.command(QStringLiteral("INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, MOVSN) VALUES ('1102', 'COMPRA', 'E', 'N')"));
    // Codes run from 1 to Lines because modelo looks the products up by the same numbers.
    for (int i = 1; i <= Lines; ++i)
        s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CODCST, PRECO, PRECOMIN, CUSTO, "
                                 "VALCMP, MARGEM) VALUES (?, 1, 'PRODUTO', 'UN', '000', 20, 18, 9, 8, 100)"),
                  {i});
    tx.commit();
}

stock::AmbienteDoRecebimento ambiente()
{
    stock::AmbienteDoRecebimento a;
    a.usuario = QStringLiteral("CAIXA1");
    a.hostname = QStringLiteral("BENCH");
    a.ip = QStringLiteral("127.0.0.1");
    return a;
}

// The note as the screen leaves it: 300 products looked up and priced.
stock::NotaDeEntrada modelo(Session &s)
{
    stock::NotaDeEntrada n;
    stock::CabecalhoDaNota &h = n.cabecalho;
    h.CodFor = 7;
    h.empfor = h.empent = h.empfat = 1;
    h.modelo = QStringLiteral("55");
    h.serie = QStringLiteral("1");
    h.CFOP = QStringLiteral("1102");
    h.prvFat = QDate(2024, 3, 20);
    h.Dtche = QDate(2024, 3, 22);
    const stock::AmbienteDoRecebimento a = ambiente();
    for (int i = 1; i <= Lines; ++i) {
        stock::LinhaDaNota l;
        l.QtSol = l.qtSol2 = Currency::fromInt(3);
        // The lookup result is dereferenced at once, so the products must already be seeded when
        // this runs.
        stock::PreencherNovaLinha(h, l, *stock::BuscarProduto(s, i, {}, 1, a), false);
        l.valcmp = Currency::fromInt(10);
        // With 3 units at 10 on each of the 300 lines, totpro ends at 9000.
        h.totpro += l.QtSol * l.valcmp;
        n.linhas << l;
    }
    // Needs the finished totpro, so it comes after the loop; the pricing and the payables below
    // then take the header it has completed.
    stock::CalcularTotais(h);
    for (stock::LinhaDaNota &l : n.linhas)
        stock::LancarPrecos(h, l, {}, false, l.preco);
    n.parcelas = stock::MontarParcelas(h.totnf, 3, 30, QDate(2024, 4, 20), QStringLiteral("1"), QStringLiteral("1"), {});
    return n;
}

std::map<Engine, std::unique_ptr<Shop>> &shops()
{
    static std::map<Engine, std::unique_ptr<Shop>> all;
    return all;
}

// Opens and seeds an engine's database on first use and returns the kept one afterwards. A failed
// opening stores nothing, so the next call tries again and again gives null.
Shop *shop(Engine engine)
{
    auto &all = shops();
    auto it = all.find(engine);
    if (it != all.end())
        return it->second.get();
    auto s = std::make_unique<Shop>();
    if (!s->abrir(engine == Engine::PostgreSQL, QStringLiteral("bench_purchasing")))
        return nullptr;
    seed(*s->direct);
    s->model = modelo(*s->direct);
    // Stored only once seeded and modelled, so an exception on the way leaves no half-filled shop
    // in the map.
    return (all[engine] = std::move(s)).get();
}

// Setup stays outside the timed loop, so seeding does not count in the result.
void conclude(benchmark::State &state, Engine engine, Link link)
{
    Shop *s = shop(engine);
    if (!s) {
        state.SkipWithError("no PostgreSQL test cluster");
        return;
    }
    Session &session = link == Link::SlowLan && s->proxied ? *s->proxied : *s->direct;
    if (s->proxy) {
        // Set on every run, loopback included, because the proxy is shared and would otherwise
        // keep the delay of the previous run.
        s->proxy->setDelay(link == Link::SlowLan ? std::chrono::microseconds(SlowLan) : 0us);
        s->proxy->reset();
    }
    const stock::AmbienteDoRecebimento a = ambiente();
    stock::OpcoesDaConclusao o;
    o.compraECusto = o.venda = o.margemLucro = true;
    for (auto _ : state) {
        // A fresh copy each time leaves the model unchanged for the next iteration; the copying is
        // part of the measured time.
        stock::NotaDeEntrada n = s->model;
        n.cabecalho.nrNFC = QString::number(++s->notes);
        // The model's payables were built with number 1, so they have to follow the note's new
        // number.
        for (stock::ParcelaDaNota &p : n.parcelas)
            p.cdtit = p.numnf = n.cabecalho.nrNFC;
        stock::ConcluirNota(session, n, o, a);
    }
    // Counts lines, not notes: 10 iterations report 3000 items.
    state.SetItemsProcessed(state.iterations() * Lines);
    if (s->proxy && link == Link::SlowLan && state.iterations() > 0)
        state.counters["roundTrips/note"] = double(s->proxy->roundTrips()) / double(state.iterations());
    // No goal is stated for PostgreSQL over loopback.
    if (engine == Engine::SQLite)
        state.counters["goal_ms"] = 300;
    else if (link == Link::SlowLan)
        state.counters["goal_ms"] = 2000;
}

void registerAll()
{
    for (const auto &[engine, link, name] : {std::tuple{Engine::SQLite, Link::Loopback, "SQLite"},
                                             std::tuple{Engine::PostgreSQL, Link::Loopback, "PostgreSQL/loopback"},
                                             std::tuple{Engine::PostgreSQL, Link::SlowLan, "PostgreSQL/3msRoundTrip"}}) {
        const std::string label = std::string("Conclude300/") + name;
        benchmark::RegisterBenchmark(label.c_str(), conclude, engine, link)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Empties the map through the callback, rather than leaving the databases open until static
    // objects are destroyed.
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { shops().clear(); });
}
