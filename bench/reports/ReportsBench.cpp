// The customer report over 100,000 customers (or VENDRIX_BENCH_CUSTOMERS),
// three orders each, one in ten cancelled:
//   Reports/CustomerQuery/<engine>  the report's whole list by name, with
//                                   each customer's order figures; goal: at
//                                   most 2 s on both engines;
//   Reports/CardsPdf                the cards of 2,400 customers laid out
//                                   and written as PDF; goal: at least 100
//                                   pages a second (counter pages_per_s).
// PostgreSQL needs the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB).
// Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "core/report/Renderer.h"
#include "sales/reports/ConsultasDeFaturamento.h"
#include "sales/reports/RelatorioDeClientes.h"

#include "tests/support/BancoDeBenchmark.h"

#include "bench/support/BenchmarksComFontes.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <map>
#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// Both the seeding and the row count check in consulta read this size, so the two must keep using
// it together: a figure changed in one place alone would fail every query run.
int clientes()
{
    return bench::Tamanho("VENDRIX_BENCH_CUSTOMERS", 100000, 2000);
}

// Fills an empty database in one transaction, customers before their orders. The structure has to
// be there first, and the statistics come last, once the rows they describe are committed.
void semear(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (1, 'LOJA', 'LOJA')"_s);
    // Yields the numbers 1 to %1, one row each. It starts from a fixed row, so even a limit of 0
    // gives one row.
    const QString serie = u"WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < %1) "_s;
    const int n = clientes();
    // The document number is 10000000000 + n, which keeps it at 11 digits and different for each
    // customer: customer 7 gets 10000000007.
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CIDCLI, BAICLI, ESTCLI, ATIVOCLI, DATACADCLI, CNPJ_CPFCLI, "
              "ENDCLI, FONECLI) "_s +
              serie.arg(n) +
              u"SELECT n, 1, 'CLIENTE ' || CAST(n AS VARCHAR(12)), 'CIDADE ' || CAST(n % 50 AS VARCHAR(4)), "
              "'BAIRRO ' || CAST(n % 300 AS VARCHAR(4)), 'PR', 'S', '2024-01-01 00:00:00', "
              "CAST(10000000000 + n AS VARCHAR(20)), 'RUA ' || CAST(n AS VARCHAR(12)), '4133330000' FROM g"_s);
    // Integer division hands out three orders in a row to each customer: orders 1, 2 and 3 go to
    // customer 1, order 4 to customer 2. Every tenth order is cancelled, so order 10, of customer
    // 4, is the first.
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, TOTVEN_V) "_s +
              serie.arg(n * 3) +
              u"SELECT n, 1, 1 + (n - 1) / 3, 1, CASE WHEN n % 10 = 0 THEN 'C' ELSE 'E' END, '2024-03-01 00:00:00', 10 "
              "FROM g"_s);
    tx.commit();
    EsquemaBase::atualizarEstatisticas(s);
}

// One database per engine, keyed by the postgres flag and built on first use. The map owns them;
// callers only borrow the session.
std::map<bool, std::unique_ptr<test::BancoDeBenchmark>> &lojas()
{
    static std::map<bool, std::unique_ptr<test::BancoDeBenchmark>> todas;
    return todas;
}

// Opens and seeds the engine's database on the first call and returns the same session afterwards.
// Returns null, with the benchmark already marked as skipped, when it cannot be opened.
Session *loja(benchmark::State &state, bool postgres)
{
    auto &slot = lojas()[postgres];
    if (!slot) {
        auto l = std::make_unique<test::BancoDeBenchmark>();
        if (!l->abrir(postgres, u"vxbenchreports"_s)) {
            state.SkipWithError("no PostgreSQL server (VENDRIX_TEST_PG_HOST)");
            // With the error set this loop runs no iteration; it only takes the state through its
            // start and end.
            for (auto _ : state) {
            }
            return nullptr;
        }
        semear(*l->direct);
        // Stored only after the seeding has finished, so a failed attempt leaves the slot empty
        // and the next call starts over.
        slot = std::move(l);
    }
    return slot->direct.get();
}

void consulta(benchmark::State &state, bool postgres)
{
    // Seeding happens here, before the loop, and so stays out of the timing.
    Session *s = loja(state, postgres);
    if (!s)
        return;
    sales::relatorios::FiltroDeClientes f;
    double pior = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const PaginaDaConsulta p = sales::relatorios::faturamento::LerTudo(*s, sales::relatorios::ConsultaDeClientes(*s, f));
        // Keeps the slowest run, in milliseconds, because the goal is a ceiling: runs of 900, 1100
        // and 950 ms report 1100. The clock is read before the row count is checked.
        pior = std::max(pior, double(t.nsecsElapsed()) / 1e6);
        if (p.linhas.size() != clientes())
            state.SkipWithError("wrong row count");
    }
    state.counters["worst_ms"] = pior;
    state.counters["goal_ms"] = 2000;
}

// Needs no database: the rows are made in memory beforehand, so only layout and PDF writing are
// timed.
void fichas(benchmark::State &state)
{
    QList<QVariantMap> linhas;
    for (int i = 1; i <= 2400; ++i)
        linhas << QVariantMap{{u"cdcli"_s, QString::number(i)},       {u"decli"_s, u"CLIENTE %1"_s.arg(i)},
                              {u"cnpj_cpfcli"_s, u"123.456.789-09"_s}, {u"endcli"_s, u"RUA DAS FLORES, 100"_s},
                              {u"baicli"_s, u"CENTRO"_s},             {u"cidcli"_s, u"CURITIBA"_s},
                              {u"estcli"_s, u"PR"_s},                 {u"cepcli"_s, u"80000-000"_s},
                              {u"fonecli"_s, u"4133334444"_s},        {u"emailcli"_s, u"cliente@exemplo.com.br"_s}};
    int paginas = 0;
    double segundos = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const report::Document d = sales::relatorios::ImprimirFichasDeClientes(linhas, QDateTime::currentDateTime());
        const QByteArray pdf = report::pdfBytes(d);
        segundos += double(t.nsecsElapsed()) / 1e9;
        paginas += d.pageCount();
        benchmark::DoNotOptimize(pdf.size());
    }
    // Pages and seconds are summed over the runs, then divided: 1200 pages in 8 s give 150. The
    // test avoids dividing by zero when no run was timed.
    state.counters["pages_per_s"] = segundos > 0 ? paginas / segundos : 0;
    state.counters["goal_pages_per_s"] = 100;
}

} // namespace

// These macros register before main starts, which is why main passes an empty registration
// function.
BENCHMARK_CAPTURE(consulta, CustomerQuery/SQLite, false)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(consulta, CustomerQuery/PostgreSQL, true)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(fichas)->Name("Reports/CardsPdf")->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The PDF writer needs fonts, so a GUI application (offscreen is enough).
    return vx::bench::ExecutarBenchmarksComFontes(argc, argv, {}, [] { lojas().clear(); });
}
