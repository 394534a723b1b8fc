// The payables query over 100,000 titles of 50 suppliers spread over two
// years: the first page of the list (200 rows) with the totals of the whole
// query, and the analytic printout in pages per second. Goals: first page
// with totals at most 200 ms; at least 100 pages a second. PostgreSQL needs
// the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release
// build; VENDRIX_BENCH_TITLES changes the number of titles.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "core/report/Report.h"
#include "finance/payables/ConsultaDePagar.h"
#include "finance/payables/RelatoriosDePagar.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/BenchmarksComFontes.h"
#include "tests/support/BancoDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <map>
#include <memory>

using namespace vx;

namespace {

// Times the payables query and the analytic printout against generated titles. The filling
// function goes to a shared holder of databases, from which each benchmark takes the one for its
// engine. Both benchmarks start from the same one-year filter: one runs the list and the totals on
// every pass, the other reads its rows once and then builds the report repeatedly. The entry point
// passes on the registration and the closing of the databases as callbacks.
const QDate First(2023, 1, 1);
// Due dates run from day 0 to day 729, that is from 2023-01-01 to 2024-12-30.
constexpr int Days = 730;

int titles()
{
    return bench::Tamanho("VENDRIX_BENCH_TITLES", 100'000, 2000);
}

enum class Engine { SQLite, PostgreSQL };

// Every value derives from the row number, so each engine gets the same data and runs can be
// compared.
void seed(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP) VALUES (1), (2)"));
    QStringList fornecedores;
    for (int f = 1; f <= 50; ++f)
        fornecedores << QStringLiteral("(%1, 1, 'FORNECEDOR %1', '11', '3333-0000')").arg(f);
    s.command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, DDDFOR, FONEFOR) VALUES ") +
              fornecedores.join(QStringLiteral(", ")));
    s.command(QStringLiteral("INSERT INTO T_PLACON (CODRED, CODCTA, DECTA, DEBCRE, TIPO) VALUES "
                             "(300, '2.01', 'FORNECEDORES', 'D', 'A')"));
    constexpr int PerStatement = 500;
    const int n = titles();
    // One INSERT carries up to 500 rows, which spares a round trip per title; the last one may be
    // shorter.
    for (int base = 0; base < n; base += PerStatement) {
        QStringList linhas;
        for (int i = base; i < base + PerStatement && i < n; ++i) {
            const QDate vence = First.addDays(i % Days);
            // Title 77 becomes company 2, number '000077', supplier 28, due 2023-03-19, value 127,
            // percentage 10 and note PARCIAL, as 77 divides by both 7 and 11. Since 50 is even, a
            // supplier's titles all fall in one company.
            linhas << QStringLiteral("(%1, '%2', '1/1', %3, 1, '%4', '%5', %6, %7, 0.5, 2, 'A', 300, '%8', %9)")
                          .arg(1 + i % 2)
                          .arg(i, 6, 10, QLatin1Char('0'))
                          .arg(1 + i % 50)
                          .arg(vence.addDays(-30).toString(QStringLiteral("yyyy-MM-dd")))
                          .arg(vence.toString(QStringLiteral("yyyy-MM-dd")))
                          .arg(50 + i % 950)
                          .arg(i % 7 == 0 ? 10 : 0)
                          .arg(i % 11 == 0 ? QStringLiteral("PARCIAL") : QStringLiteral("-"))
                          .arg(i);
        }
        s.command(QStringLiteral("INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, DTREG, VENTIT, VALTIT, PCTIT, "
                                 "JURDIA, MULVEN, STATIT, CODRED, OBSTIT, PEDCOM) VALUES ") +
                  linhas.join(QStringLiteral(", ")));
    }
    tx.commit();
    // As a shop's database would be, with the planner's statistics taken.
    EsquemaBase::atualizarEstatisticas(s, {QStringLiteral("T_PAG"), QStringLiteral("T_FOR")});
}

// The local static is built on the first call, so the benchmarks and the closing callback share
// one set of databases.
bench::BancosPorMotor<Engine> &books()
{
    static bench::BancosPorMotor<Engine> all(QStringLiteral("vxbenchpayables"), seed);
    return all;
}

finance::FiltroDePagar umAno()
{
    finance::FiltroDePagar f;
    f.ini = First;
    // Day 364 is 2023-12-31. With 100,000 titles, 50,005 have due dates in this span.
    f.fin = First.addDays(364);
    return f;
}

void firstPage(benchmark::State &state, Engine engine)
{
    test::BancoDeBenchmark *b = books().banco(engine);
    // This check must come before b is dereferenced below.
    if (bench::SemBanco(state, b))
        return;
    const finance::FiltroDePagar f = umAno();
    // This is 2024-12-31, a day after the last due date, so every title is past due; a fixed date
    // keeps results independent of the day of the run.
    const QDate hoje = First.addDays(Days);
    qint64 total = 0;
    for (auto _ : state) {
        const auto linhas = finance::ListarTitulosAPagar(*b->direct, f, hoje, finance::TamanhoDaPaginaDePagar);
        const finance::TotaisDePagar t = finance::TotalizarTitulosAPagar(*b->direct, f, hoje);
        total = t.titulos;
        benchmark::DoNotOptimize(linhas.size());
    }
    state.counters["titles"] = double(total);
    state.counters["goal_ms"] = 200;
}

void analyticPages(benchmark::State &state)
{
    test::BancoDeBenchmark *b = books().banco(Engine::SQLite);
    finance::FiltroDePagar f = umAno();
    f.ordem = finance::FiltroDePagar::Ordem::Fornecedor;
    // Read before the loop, so the rate measures building the report and not the query; at most
    // 5,000 rows are asked for.
    const auto linhas = finance::ListarTitulosAPagar(*b->direct, f, First.addDays(Days), 5000);
    int paginas = 0;
    for (auto _ : state) {
        // The period in the heading is plain text and has to be changed together with the filter's
        // dates.
        const report::Document d =
            finance::MontarRelatorioAnaliticoDePagar(linhas, f.ordem, {QStringLiteral("< TODAS >"),
                                                                        QStringLiteral("01/01/2023 à 31/12/2023"),
                                                                        QDateTime::currentDateTime()})
                ->build();
        paginas += d.pageCount();
    }
    // The pages add up over all passes and the library divides them by the elapsed time: 400 pages
    // in 2 s show as 200.
    state.counters["pages/s"] = benchmark::Counter(double(paginas), benchmark::Counter::kIsRate);
    state.counters["goal_pages/s"] = 100;
}

void registerAll()
{
    // Real time is used because PostgreSQL works in its own process, which this program's CPU time
    // would leave out.
    for (const auto &[engine, name] :
         {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL/loopback"}})
        benchmark::RegisterBenchmark((std::string("PayablesFirstPage/") + name).c_str(), firstPage, engine)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("PayablesAnalyticReport", analyticPages)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    // The printout measures text: it needs the fonts of a GUI application (offscreen is enough).
    return vx::bench::ExecutarBenchmarksComFontes(argc, argv, registerAll, [] { books().fechar(); });
}
