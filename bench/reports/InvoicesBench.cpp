// The issued-invoices consultation over a large register, on SQLite and on
// PostgreSQL over loopback: 500,000 invoices (VENDRIX_BENCH_NOTAS sets
// fewer) of 5,000 customers over three years, one in fifty cancelled.
//   Reports/InvoicesFirstPage/<engine>  the first page and the totals of the whole
//                                       register, as the screen reads them;
//   Reports/InvoicesFirstPageOnly/<engine>, Reports/InvoicesTotalsOnly/<engine>
//                                       each half of it alone;
//   Reports/InvoicesMonth/<engine>      the same for one month of one company;
//   Reports/InvoicesLayout              laying out the printed listing of 5,000 invoices
//                                       (counter "pages/s").
// Goals: first page and totals within 500 ms; at least 100 pages a second.
// PostgreSQL needs the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB).
// Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "sales/reports/NotasEmitidas.h"

#include "tests/support/BancosSemeados.h"

#include "bench/support/BenchmarksComFontes.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

namespace notas = sales::relatorios::notas;

int quantas()
{
    // The short run reaches past the month consulted (June 2024).
    return bench::Tamanho("VENDRIX_BENCH_NOTAS", 500000, 100000);
}

void semear(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    const int n = quantas();
    Transaction tx(s);
    s.command(u"INSERT INTO t_emp (cdemp, deemp, estemp) VALUES (1, 'MATRIZ', 'PR'), (2, 'FILIAL', 'PR')"_s);
    s.command(u"INSERT INTO t_fpgto (cdfpg, defpg) VALUES (1, 'A VISTA'), (2, 'A PRAZO')"_s);
    // Documents of 11 and 14 characters, half in another state.
    s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli, cnpj_cpfcli, estcli) SELECT g.x, 1, 'CLIENTE ' || "
              "CAST(g.x AS VARCHAR(10)), CASE WHEN g.x % 2 = 0 THEN '12345678901' ELSE '12345678000190' END, "
              "CASE WHEN g.x % 4 = 0 THEN 'SC' ELSE 'PR' END FROM "_s
              + test::SerieDeNumeros(s, 5000) + u" g"_s);
    const QString momento = s.dialect().isSQLite()
        ? u"datetime('2024-01-01', '+' || CAST(g.x * 3153 / 1000 AS VARCHAR(10)) || ' minutes')"_s
        : u"TIMESTAMP '2024-01-01' + (g.x * 3153 / 1000) * INTERVAL '1 minute'"_s;
    s.command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, serie, modelo, tiponf, emis, cdcli, empcli, nrven, empven, st, "
              "env, cfop, vlnf, vlpro, vldes, base, icms, cdfpg, cdusu, idnota) SELECT g.x, 1 + g.x % 2, g.x, '1', "
              "CASE WHEN g.x % 3 = 0 THEN '55' ELSE '65' END, CASE WHEN g.x % 3 = 0 THEN 'NFE' ELSE 'NFC' END, %1, "
              "1 + g.x % 5000, 1, g.x, 1 + g.x % 2, CASE WHEN g.x % 50 = 0 THEN 'C' ELSE 'A' END, "
              "CASE WHEN g.x % 40 = 0 THEN 'N' ELSE 'S' END, CASE WHEN g.x % 25 = 0 THEN '1202' ELSE '5102' END, "
              "10 + g.x % 500, 11 + g.x % 500, 1, 10 + g.x % 500, 1.8, 1 + g.x % 2, 'CAIXA', "
              "'4124' || CAST(100000000 + g.x AS VARCHAR(12)) FROM "_s.arg(momento)
              + test::SerieDeNumeros(s, n) + u" g"_s);
    tx.commit();
    EsquemaBase::atualizarEstatisticas(s, {u"t_nfs"_s, u"t_cli"_s});
}

test::BancosSemeados &bancos()
{
    static test::BancosSemeados todos(u"vxbenchinvoices"_s, [](Session &s) { semear(s); });
    return todos;
}

enum class Parte { Ambas, Pagina, Totais };

void consulta(benchmark::State &state, bool postgres, bool doMes, Parte parte)
{
    Session *s = bancos().abrir(state, postgres);
    if (!s)
        return;
    notas::FiltroDasNotas f;
    if (doMes) {
        f.cdemp = 1;
        f.ini = QDate(2024, 6, 1);
        f.fin = QDate(2024, 6, 30);
    }
    for (auto _ : state) {
        const ConsultaPaginada c = notas::ConsultaDasNotas(f, false);
        const PaginaDaConsulta p = parte == Parte::Totais ? PaginaDaConsulta{} : LerPagina(*s, c, {}, 200);
        const notas::TotaisDasNotas t =
            parte == Parte::Pagina ? notas::TotaisDasNotas{} : notas::TotaisDaLinha(LerTotais(*s, c));
        if ((parte != Parte::Totais && p.linhas.isEmpty()) || (parte != Parte::Pagina && t.qtde == 0))
            state.SkipWithError("the consultation came back empty");
        benchmark::DoNotOptimize(t);
    }
    // The goal is the screen's, page and totals together; the halves apart have none.
    if (parte == Parte::Ambas)
        state.counters["goal_ms"] = 500;
}

void impresso(benchmark::State &state)
{
    QList<notas::NotaEmitida> l;
    for (int i = 1; i <= 5000; ++i) {
        notas::NotaEmitida n;
        n.numnf = i;
        n.emis = QDateTime(QDate(2026, 5, 1 + i % 28), QTime(10, 0));
        n.decli = u"CLIENTE %1"_s.arg(i);
        n.vlnf = Currency::fromInt(i % 900 + 10);
        n.vlpro = n.vlnf;
        n.defpg = u"A VISTA"_s;
        n.serie = u"1"_s;
        n.cfop = u"5102"_s;
        n.st = u"A"_s;
        l << n;
    }
    qint64 paginas = 0;
    for (auto _ : state)
        paginas += notas::RelatorioDasNotasEmitidas(l, u"MATRIZ"_s, u"Período : 01/05/2026 a 31/05/2026"_s,
                                                    QDateTime(QDate(2026, 6, 1), QTime(8, 0)))
                       .pageCount();
    state.counters["pages/s"] = benchmark::Counter(double(paginas), benchmark::Counter::kIsRate);
    state.counters["goal_pages/s"] = 100;
}

void registerAll()
{
    for (const auto &[postgres, nome] : {std::pair{false, "SQLite"}, std::pair{true, "PostgreSQL"}}) {
        benchmark::RegisterBenchmark((std::string("Reports/InvoicesFirstPage/") + nome).c_str(), consulta, postgres, false, Parte::Ambas)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string("Reports/InvoicesFirstPageOnly/") + nome).c_str(), consulta, postgres,
                                     false, Parte::Pagina)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string("Reports/InvoicesTotalsOnly/") + nome).c_str(), consulta, postgres,
                                     false, Parte::Totais)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string("Reports/InvoicesMonth/") + nome).c_str(), consulta, postgres, true, Parte::Ambas)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    }
    benchmark::RegisterBenchmark("Reports/InvoicesLayout", impresso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

} // namespace

int main(int argc, char **argv)
{
    // The listing measures its text: fonts need a GUI application, and no display is needed.
    return vx::bench::ExecutarBenchmarksComFontes(argc, argv, registerAll, [] { bancos().fechar(); });
}
