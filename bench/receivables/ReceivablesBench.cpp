// The receivables query over 1,000,000 titles (or VENDRIX_BENCH_TITLES) of
// 5,000 customers over four years, on SQLite and on PostgreSQL:
//   Receivables/FirstPage/<engine>   the first page (200 rows) of a month's
//                                    open titles with their figures;
//   Receivables/Totals/<engine>      the totals under the list (one
//                                    aggregate) and the monthly summary tab;
//   Receivables/DetailedReport       the detailed report of 5,000 rows laid
//                                    out, as pages per second.
// Goals: first page at most 200 ms, the tab's totals at most 1 s, the
// report at least 100 pages/s. PostgreSQL needs the test cluster
// (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DisplayList.h"
#include "core/report/Report.h"
#include "finance/receivables/ConsultaDeReceber.h"
#include "finance/receivables/RelatoriosDeReceber.h"
#include "finance/receivables/ResumosDeReceber.h"

#include "tests/support/BancoDeBenchmark.h"

#include "bench/support/BenchmarksComFontes.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>

#include <map>
#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

int titulos()
{
    return bench::Tamanho("VENDRIX_BENCH_TITLES", 1000000, 2000);
}

enum class Engine { SQLite, PostgreSQL };

// Loads one company, 5,000 customers and the titles in one transaction, customers before the
// titles that refer to them. The statistics are refreshed after the commit, once all the rows are
// in place for the planner to count.
void semear(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO, JURDIA, MULAPV) VALUES (1, 'LOJA', 'LOJA', 0.1, 2)"_s);
    QList<QVariantList> clientes;
    for (int c = 1; c <= 5000; ++c)
        clientes << QVariantList{c, 1, u"CLIENTE %1"_s.arg(c, 5, 10, QChar(u'0'))};
    for (const BatchStatement &b :
         procedures::sql::insertStatements(s.dialect(), u"T_CLI"_s, {"CDCLI", "CDEMP", "DECLI"}, clientes))
        s.command(b.sql, b.values);
    QList<QVariantList> linhas;
    // Writes the rows gathered so far and empties the list, which it holds by reference. The loop
    // calls it at every 2,000 rows and once more at the end for the remainder. With 1,000,000
    // titles that last call gets an empty list, so insertStatements has to accept one.
    const auto gravar = [&] {
        for (const BatchStatement &b : procedures::sql::insertStatements(
                 s.dialect(), u"T_REC"_s,
                 {"CODEMP", "NRTIT", "SEQTIT", "CODCLI", "EMPCLI", "CODPOR", "DTREG", "VALTIT", "VENTIT", "PCTIT",
                  "STATIT", "CUSTAS", "VLDESC"},
                 linhas))
            s.command(b.sql, b.values);
        linhas.clear();
    };
    const QDate inicio(2022, 1, 1);
    const int n = titulos();
    for (int i = 1; i <= n; ++i) {
        // Offsets 0 to 1459 put the due dates between 2022-01-01 and 2025-12-30, inside the 48
        // months that mes() cycles through.
        const QDate v = inicio.addDays(i % 1460);
        // Six titles in ten get A, three Q and one C. As 1460 is a multiple of 10, all titles due
        // on the same day share one status: offsets 0 to 5 are A, 6 to 8 are Q, 9 is C.
        const char *status = i % 10 < 6 ? "A" : i % 10 < 9 ? "Q" : "C";
        // The value is built as text with two decimals: title 1234 gives 50 + 284 and 34, so
        // 334.34. The registration date is 30 days before the due date.
        linhas << QVariantList{1, i, 1, 1 + i % 5000, 1, 341, procedures::sql::bind(v.addDays(-30).startOfDay()),
                               u"%1.%2"_s.arg(50 + i % 950).arg(i % 100, 2, 10, QChar(u'0')),
                               procedures::sql::bind(v.startOfDay()), 0, QString::fromLatin1(status), 0, 0};
        if (linhas.size() == 2000)
            gravar();
    }
    gravar();
    tx.commit();
    EsquemaBase::atualizarEstatisticas(s, {u"T_REC"_s, u"T_CLI"_s});
}

std::map<Engine, std::unique_ptr<test::BancoDeBenchmark>> &bancos()
{
    static std::map<Engine, std::unique_ptr<test::BancoDeBenchmark>> todos;
    return todos;
}

// Opens and seeds the engine's database on first use, then hands the same one to the later
// benchmarks. The slot is filled only after seeding, so a failed open leaves it empty and the next
// benchmark tries again. On nullptr the benchmark is already marked as skipped and the caller must
// simply return.
Session *banco(benchmark::State &state, Engine engine)
{
    auto &slot = bancos()[engine];
    if (!slot) {
        auto b = std::make_unique<test::BancoDeBenchmark>();
        if (!b->abrir(engine == Engine::PostgreSQL, u"vxbenchreceivables"_s)) {
            state.SkipWithError("no PostgreSQL server (VENDRIX_TEST_PG_HOST)");
            // Once SkipWithError has been called, this loop runs zero times.
            for (auto _ : state) {
            }
            return nullptr;
        }
        semear(*b->direct);
        slot = std::move(b);
    }
    return slot->direct.get();
}

// Turns a counter into a whole month, wrapping after December 2025. The end is the day before the
// next month starts, so 25 gives 2024-02-01 to 2024-02-29.
finance::FiltroDaConsulta mes(int i)
{
    finance::FiltroDaConsulta f;
    const QDate ini = QDate(2022, 1, 1).addMonths(i % 48);
    f.ini = ini;
    f.fin = ini.addMonths(1).addDays(-1);
    return f;
}

void primeiraPagina(benchmark::State &state, Engine engine)
{
    Session *s = banco(state, engine);
    if (!s)
        return;
    // The counter is raised before use, so the first month asked is February 2022. In 50
    // iterations only February and March 2022 come up twice.
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(finance::ListarTitulosDaConsulta(*s, mes(++i), QDate(2024, 6, 1), 200));
    state.counters["goal_ms"] = 200;
}

void totais(benchmark::State &state, Engine engine)
{
    Session *s = banco(state, engine);
    if (!s)
        return;
    int i = 0;
    // Both queries count in one iteration, so the goal covers their sum.
    for (auto _ : state) {
        const finance::FiltroDaConsulta f = mes(++i);
        benchmark::DoNotOptimize(finance::TotalizarConsulta(*s, f, QDate(2024, 6, 1)));
        benchmark::DoNotOptimize(finance::ResumirTitulos(*s, finance::TipoDeResumo::Mensal, f));
    }
    state.counters["goal_ms"] = 1000;
}

// Needs no database: the lines are made in memory, 200 per due day from 1 to 25 January 2024,
// already in the due date order the report is asked for.
void relatorio(benchmark::State &state)
{
    QList<finance::LinhaDaConsulta> linhas;
    for (int i = 0; i < 5000; ++i) {
        finance::LinhaDaConsulta l;
        l.nrtit = i;
        l.seqtit = 1;
        l.cliente = u"CLIENTE %1"_s.arg(i % 300);
        l.valtit = Currency::fromInt(100 + i % 50);
        l.ventit = QDate(2024, 1, 1).addDays(i / 200);
        l.statit = u"A"_s;
        finance::CalcularFigurasDaLinha(l, QDate(2024, 6, 1));
        linhas << l;
    }
    const finance::TotaisDaConsulta t = finance::TotalizarLinhas(linhas);
    const finance::CabecalhoDeReceber c{u"< TODAS >"_s, u"01/01/2024 - 31/01/2024"_s, QDateTime::currentDateTime(),
                                        u"Sistema Vendrix"_s};
    qint64 paginas = 0;
    // This clock spans all the iterations, as paginas does, so the rate is total pages over total
    // seconds: 360 pages in 2 s give 180 pages/s.
    QElapsedTimer relogio;
    relogio.start();
    for (auto _ : state) {
        const auto r = finance::MontarRelatorioDetalhado(linhas, t, finance::FiltroDaConsulta::Ordem::Vencto, true, c);
        paginas += r->build().pageCount();
    }
    state.counters["pages_per_s"] = double(paginas) / (double(relogio.nsecsElapsed()) / 1e9);
    state.counters["goal_pages_per_s"] = 100;
}

// Only registers: a database is opened and seeded when a benchmark that uses it first runs.
void registerAll()
{
    for (const auto &[engine, nome] : {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL"}}) {
        benchmark::RegisterBenchmark((std::string("Receivables/FirstPage/") + nome).c_str(), primeiraPagina, engine)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(vx::bench::Tamanho(50, 5));
        benchmark::RegisterBenchmark((std::string("Receivables/Totals/") + nome).c_str(), totais, engine)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(vx::bench::Tamanho(20, 5));
    }
    benchmark::RegisterBenchmark("Receivables/DetailedReport", relatorio)->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarksComFontes(argc, argv, registerAll, [] { bancos().clear(); });
}
