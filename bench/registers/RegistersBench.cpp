// The customer list over 200,000 customers, on SQLite and on PostgreSQL
// over loopback:
//   Registers/FirstPage/<kind>   the first page (200 rows) and the totals of
//                                the filter, as the list tab opens or
//                                reloads: "Cadastro" with no period, and
//                                "Pedidos" with the last 366 days;
//   Registers/Contains           a name searched anywhere (" XXX", three
//                                letters or more), first page and totals,
//                                a different text each time.
// Reports ms per call and, for the searches, the 99th percentile. Goals:
// first page with totals at most 200 ms; contains at most 50 ms p99.
// PostgreSQL needs the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB).
// Run the Release build. VENDRIX_BENCH_KEEP=1 keeps the SQLite file (its
// path is printed) for a look at the plans.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "core/procedures/SqlSupport.h"
#include "registers/customers/ListaDeClientes.h"

#include "tests/support/TestCluster.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/LojaDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

const int Clientes = vx::bench::Tamanho(200000, 2000);
// A fixed day instead of the clock, so the period asked always falls on the same seeded sales,
// whatever day the bench runs.
const QDate Hoje(2026, 4, 15);

// semear() indexes the two name lists with % 16 and the streets with % 5. A shorter list would be
// read past its end, and entries added to it would not be used until those numbers change too.
const char *const Nomes[] = {"MARIA", "JOSE", "ANA", "JOAO", "ANTONIO", "FRANCISCA", "CARLOS", "PAULO", "LUCAS",
                             "JULIANA", "MARCOS", "PATRICIA", "RAFAEL", "ALINE", "BRUNO", "CAMILA"};
const char *const Sobrenomes[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES", "PEREIRA",
                                  "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO", "ROCHA", "BARBOSA"};
const char *const Ruas[] = {"RUA DAS FLORES", "AVENIDA BRASIL", "RUA SETE", "TRAVESSA DA PAZ", "ESTRADA VELHA"};

enum class Engine { SQLite, PostgreSQL };

// One engine's database: dir is set for SQLite, schema for PostgreSQL. Members are destroyed in
// reverse order, so the session goes first, before the schema or the directory holding its file.
// Keep session last.
struct Loja
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<test::ScopedPostgresSchema> schema;
    std::unique_ptr<Session> session;
};

// Customers are written in batches as the loop goes, while their sales wait in memory and are
// written after the last customer. Everything is in one transaction, and the statistics are
// refreshed after it.
void semear(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'LOJA')"_s);
    QList<QVariantList> linhas;
    QList<QVariantList> vendas;
    auto gravar = [&] {
        for (const BatchStatement &b : procedures::sql::insertStatements(
                 s.dialect(), u"T_CLI"_s,
                 {"CDCLI", "CDEMP", "DECLI", "FANTCLI", "ENDCLI", "ATIVOCLI", "LMTCREDCLI", "DATACADCLI", "CNPJ_CPFCLI",
                  "CIDCLI", "BAICLI", "CEPCLI", "FONECLI"},
                 linhas))
            s.command(b.sql, b.values);
        linhas.clear();
    };
    for (int i = 1; i <= Clientes; ++i) {
        // First name, two surnames and a mark made from the number. Customer 300 takes indexes 12,
        // 2 and 1: RAFAEL OLIVEIRA SANTOS. The names repeat after 4,096 customers; the mark is
        // what contem() searches for.
        const QString nome = u"%1 %2 %3 %4"_s.arg(QLatin1String(Nomes[i % 16]), QLatin1String(Sobrenomes[(i / 16) % 16]),
                                                  QLatin1String(Sobrenomes[(i / 256) % 16]), bench::MarcaDoNumero(i));
        linhas << QVariantList{i, 1, nome, nome.section(u' ', 0, 0), u"%1 %2"_s.arg(QLatin1String(Ruas[i % 5])).arg(i),
                               i % 10 == 0 ? u"N"_s : u"S"_s, i % 3 == 0 ? 500 : 0,
                               QDate(2020, 1, 1).addDays(i % 2000).toString(u"yyyy-MM-dd 00:00:00"_s),
                               QString::number(10000000000LL + i), u"MANAUS"_s, u"CENTRO"_s, u"69005000"_s,
                               u"3232%1"_s.arg(i % 10000, 4, 10, QChar(u'0'))};
        // Every fourth customer gets one sale, dated from 2025-01-01 to 2026-05-12. Some sales
        // therefore fall before the 366 days up to Hoje and some after, and the period filter has
        // rows to leave out.
        if (i % 4 == 0)
            vendas << QVariantList{i, 1, i, 1, u"A"_s,
                                   QDate(2025, 1, 1).addDays(i % 500).toString(u"yyyy-MM-dd 10:00:00"_s)};
        if (linhas.size() == 2000)
            gravar();
    }
    gravar();
    for (const BatchStatement &b : procedures::sql::insertStatements(
             s.dialect(), u"T_VENDAS"_s, {"NRVEN_V", "CDEMP_V", "CDCLI_V", "EMPCLI", "STATUS_V", "EMISVEN_V"}, vendas))
        s.command(b.sql, b.values);
    tx.commit();
    EsquemaBase::atualizarEstatisticas(s, {u"T_CLI"_s, u"T_VENDAS"_s});
}

std::map<Engine, std::unique_ptr<Loja>> &lojas()
{
    static std::map<Engine, std::unique_ptr<Loja>> todas;
    return todas;
}

// Returns the engine's database, creating and seeding it the first time. The slot is a reference
// into the map and is filled at the very end, so a missing server or an exception while seeding
// leaves it empty instead of half loaded.
Loja *loja(Engine engine)
{
    auto &slot = lojas()[engine];
    if (slot)
        return slot.get();
    auto l = std::make_unique<Loja>();
    if (engine == Engine::SQLite) {
        l->dir = std::make_unique<QTemporaryDir>();
        TVendrixDbConnectionInfo info;
        info.Driver = tddSQLite;
        info.DriverID = u"SQLite"_s;
        info.Database = l->dir->filePath(u"bench.db"_s);
        l->session = std::make_unique<Session>(info);
    } else {
        const TVendrixDbConnectionInfo info = test::postgresAdminInfo();
        // An empty server name means no test cluster is configured; lojaOuPula() turns the nullptr
        // into a skipped benchmark.
        if (info.Server.isEmpty())
            return nullptr;
        l->schema = std::make_unique<test::ScopedPostgresSchema>(u"vxbenchregisters"_s);
        l->session = std::make_unique<Session>(info);
    }
    l->session->open();
    semear(*l->session);
    // Only SQLite has a dir, so the variable has no effect on PostgreSQL. An unset or non-numeric
    // value reads as 0 and the directory is removed with its Loja.
    if (l->dir && qEnvironmentVariableIntValue("VENDRIX_BENCH_KEEP") == 1) {
        l->dir->setAutoRemove(false);
        qInfo("SQLite file kept: %s", qPrintable(l->dir->filePath(u"bench.db"_s)));
    }
    slot = std::move(l);
    return slot.get();
}

// The shop of the engine, or the benchmark skipped when it has none.
Loja *lojaOuPula(benchmark::State &state, Engine engine)
{
    Loja *l = loja(engine);
    if (!l) {
        state.SkipWithError("no PostgreSQL server (VENDRIX_TEST_PG_HOST)");
        for (auto _ : state) {
        }
    }
    return l;
}

// The two calls the list makes to open, timed together by contem(). primeiraPagina() makes them
// itself because it needs a reading in between.
void abrirLista(registers::ListaDeClientes &lista, const registers::FiltroDeClientes &f)
{
    benchmark::DoNotOptimize(lista.Pagina(f, 0, 200));
    benchmark::DoNotOptimize(lista.Totais(f));
}

void primeiraPagina(benchmark::State &state, Engine engine, registers::TipoDeData tipo)
{
    Loja *l = lojaOuPula(state, engine);
    if (!l)
        return;
    registers::ListaDeClientes lista(*l->session, u"01"_s, 0, Hoje);
    registers::FiltroDeClientes f;
    f.tipoData = tipo;
    // Only this kind has a period; for Cadastro the dates keep their defaults.
    if (tipo == registers::TipoDeData::Opcao1) {
        f.ini = Hoje.addDays(-366);
        f.fin = Hoje;
    }
    // The page and the totals apart too, to tell which one costs.
    std::vector<double> paginas, totais, ambos;
    for (auto _ : state) {
        // One timer read twice: after the page, and after the totals. Readings of 30 and 75 ms
        // mean 30 for the page, 45 for the totals and 75 for both.
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(lista.Pagina(f, 0, 200));
        const double pagina = double(t.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(lista.Totais(f));
        const double tudo = double(t.nsecsElapsed()) / 1e6;
        paginas.push_back(pagina);
        totais.push_back(tudo - pagina);
        ambos.push_back(tudo);
    }
    // Takes a copy, so sorting leaves the caller's samples in order. With an even count it picks
    // the upper of the two middle values: of 20 samples, the 11th smallest.
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["page_ms"] = mediana(paginas);
    state.counters["totals_ms"] = mediana(totais);
    state.counters["median_ms"] = mediana(ambos);
    state.counters["best_ms"] = ambos.empty() ? 0.0 : *std::min_element(ambos.begin(), ambos.end());
    state.counters["goal_ms"] = 200;
}

void contem(benchmark::State &state, Engine engine)
{
    Loja *l = lojaOuPula(state, engine);
    if (!l)
        return;
    registers::ListaDeClientes lista(*l->session, u"01"_s, 0, Hoje);
    registers::FiltroDeClientes f;
    f.tipoData = registers::TipoDeData::Cadastro;
    std::vector<double> tempos;
    int i = 0;
    // The multiplication comes before the remainder: with 200,000 customers, iteration 1 uses
    // number 7919 and iteration 26 uses 205,894 % 200,000 = 5,894. Over the registered iterations
    // the product stays well within int and the remainder is never 0, so the mark belongs to a
    // seeded customer.
    for (auto _ : state) {
        // Three letters of a mark, anywhere in the name: a different text
        // each time, so no cache answers for the engine.
        f.nome = u" "_s + bench::MarcaDoNumero(7919 * ++i % Clientes).left(3);
        // Started after the text is built, so only the page and the totals are measured.
        QElapsedTimer t;
        t.start();
        abrirLista(lista, f);
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    if (!tempos.empty()) {
        std::sort(tempos.begin(), tempos.end());
        // With 200 samples the index is 198, the second slowest; with 5 it is 4, the slowest. The
        // minimum keeps the index inside the list.
        state.counters["p99_ms"] = tempos[std::min(tempos.size() - 1, size_t(tempos.size() * 0.99))];
    }
    state.counters["goal_ms"] = 50;
}

// The iteration counts are fixed so that the library does not choose them: the percentile in
// contem() depends on how many samples there are.
void registerAll()
{
    for (const auto &[engine, nome] : {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL"}}) {
        benchmark::RegisterBenchmark((std::string("Registers/FirstPage/Cadastro/") + nome).c_str(), primeiraPagina,
                                     engine, registers::TipoDeData::Cadastro)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(vx::bench::Tamanho(20, 5));
        benchmark::RegisterBenchmark((std::string("Registers/FirstPage/Pedidos/") + nome).c_str(), primeiraPagina,
                                     engine, registers::TipoDeData::Opcao1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(vx::bench::Tamanho(20, 5));
        benchmark::RegisterBenchmark((std::string("Registers/Contains/") + nome).c_str(), contem, engine)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(vx::bench::Tamanho(200, 5));
    }
}

} // namespace

// Clearing the map destroys each Loja, and with it the session and the temporary schema or
// directory, unless the SQLite file was asked to be kept.
int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { lojas().clear(); });
}
