// The sales reports over a large history, on SQLite and on PostgreSQL over
// loopback: 1,000,000 sale lines (VENDRIX_BENCH_LINHAS sets fewer), five
// lines a sale.
//   Reports/ProfitCalculation/<engine>  the profit of every product over the whole history
//                                       (2,000 products in 40 groups, one year);
//   Reports/ProfitLayout                laying out the complete profit printout of 5,000 products
//                                       (counter "pages/s");
//   Reports/ProductRanking/<engine>     the billing screen's product ranking over the whole
//                                       history: its totals and first page (50,000 products,
//                                       three years; counter "peak_MB", the peak above the process's memory before it);
//   Reports/ProductRankingTotals/<engine>, Reports/ProductRankingFirstPage/<engine>
//                                       the same ranking's two statements apart;
//   Reports/ProductRankingNextPage/<engine>
//                                       the page after the first (scrolling the grid), per page,
//                                       on the consultation's connection (counter
//                                       "other_connection_ms": the same page on another
//                                       connection, as the screen reads its later pages);
//   Reports/SupplierRanking/<engine>   the supplier tab's consultation: its totals and first page
//                                       (one supplier: every line is its own);
//   Reports/GroupRanking/<engine>      the group tab's consultation (40 groups).
// CPU times are the whole process's (SQLite reads in slices on threads of its own).
// Goals: the profit calculation within 2 s on PostgreSQL and 4 s on SQLite;
// at least 100 pages a second; the ranking within 2 s on PostgreSQL and 4 s
// on SQLite with memory that does not grow with the lines. PostgreSQL needs
// the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "sales/reports/ApuracaoDeLucro.h"
#include "sales/reports/FaturamentoERanking.h"

#include "tests/support/BancosSemeados.h"

#include "bench/support/BenchmarksComFontes.h"
#include "bench/support/Memoria.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>


#include <map>
#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

namespace rel = sales::relatorios;

enum class Engine { SQLite, PostgreSQL };

int linhas()
{
    return bench::Tamanho("VENDRIX_BENCH_LINHAS", 1000000, 2000);
}

void semear(Session &s, int produtos, int dias)
{
    AtualizarEstruturaDoBanco(s);
    const int n = linhas();
    const int vendas = (n + 4) / 5;
    Transaction tx(s);
    s.command(u"INSERT INTO t_emp (cdemp, deemp) VALUES (1, 'MATRIZ'), (2, 'FILIAL')"_s);
    s.command(u"INSERT INTO t_gritens (cdgru, degru) SELECT g.x, 'GRUPO ' || CAST(g.x AS VARCHAR(10)) FROM "_s + test::SerieDeNumeros(s, 40)
              + u" g"_s);
    s.command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, servicosn, cdgruit, mrcitem, preco) SELECT g.x, 1, "
              "'PRODUTO ' || CAST(g.x AS VARCHAR(10)), 'UN', 'N', 1 + g.x % 40, 'MARCA ' || CAST(g.x % 20 AS VARCHAR(10)), 10 "
              "FROM "_s + test::SerieDeNumeros(s, produtos) + u" g"_s);
    s.command(u"INSERT INTO t_vende (cdven, deven) VALUES (1, 'VENDEDOR')"_s);
    const QString dia = s.dialect().isSQLite()
        ? u"datetime('2025-06-01', '+' || CAST(g.x % %1 AS VARCHAR(5)) || ' days')"_s.arg(dias)
        : u"TIMESTAMP '2025-06-01' + (g.x % %1) * INTERVAL '1 day'"_s.arg(dias);
    s.command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdven_v, status_v, restringe_v, emisven_v, totpro_v) SELECT g.x, "
              "1 + g.x % 2, 1, 'E', 'N', %1, 50 FROM "_s.arg(dia) + test::SerieDeNumeros(s, vendas) + u" g"_s);
    s.command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, qtdesol_iv, precpra_iv, "
              "perdes_iv, st, custo_iv, precmin_iv, icms, custop, TribFed, CredIcms, PisCofins, cdven_iv, servicosn_iv, "
              // Each line belongs to its sale's store (the sale's company is 1 + its number % 2).
              "cdgru_iv) SELECT g.x, 1 + (g.x - 1) / 5, 1 + (1 + (g.x - 1) / 5) % 2, 1, 1 + g.x % "_s
              + QString::number(produtos)
              + u", 1, 1 + g.x % 3, 10, 0, CASE WHEN g.x % 20 = 0 THEN 'E' ELSE 'S' END, 6, 8, 1.8, 0.5, 0.9, 0.4, 0.37, "
                "1, 'N', 1 + (g.x % 40) FROM "_s
              + test::SerieDeNumeros(s, n) + u" g"_s);
    tx.commit();
    EsquemaBase::atualizarEstatisticas(s, {u"t_itens"_s, u"t_vendas"_s, u"t_itsven"_s});
}

test::BancosSemeados &bancos()
{
    static test::BancosSemeados todos(u"vxbenchreports"_s, [](Session &s) { semear(s, 2000, 365); });
    return todos;
}

test::BancosSemeados &bancosDoRanking()
{
    static test::BancosSemeados todos(u"vxbenchranking"_s, [](Session &s) { semear(s, bench::Tamanho(50000, 2000), 3 * 365); });
    return todos;
}

Session *banco(benchmark::State &state, Engine engine)
{
    return bancos().abrir(state, engine == Engine::PostgreSQL);
}

// VENDRIX_BENCH_FATIAS=n reads SQLite in n slices at most (1: one
// statement); unset, as many as the machine gives.
int fatias()
{
    return qEnvironmentVariableIntValue("VENDRIX_BENCH_FATIAS");
}

// The calculation's and the rankings' limit.
double metaMs(Engine engine)
{
    return engine == Engine::PostgreSQL ? 2000 : 4000;
}

rel::FiltroDaApuracao todoOHistorico()
{
    rel::FiltroDaApuracao f;
    f.ini = QDate(2000, 1, 1);
    f.fin = QDate(2100, 12, 31);
    return f;
}

void apuracao(benchmark::State &state, Engine engine)
{
    Session *s = banco(state, engine);
    if (!s)
        return;
    for (auto _ : state) {
        const auto linhas = rel::ApurarLucro(*s, todoOHistorico(), true, rel::OrigemDasLinhas::Tabelas, fatias());
        // An empty result would time nothing: the seed must reach the view.
        if (linhas.isEmpty())
            state.SkipWithError("the profit calculation came back empty");
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["goal_ms"] = metaMs(engine);
}

rel::FiltroDoFaturamento todoORanking()
{
    rel::FiltroDoFaturamento f;
    f.inicio = QDate(2000, 1, 1);
    f.fim = QDate(2100, 12, 31);
    return f;
}

// The ranking's totals or its first page, each alone.
void lerRanking(benchmark::State &state, Session &s, bool totais)
{
    const rel::FiltroDoFaturamento f = todoORanking();
    if (totais) {
        benchmark::DoNotOptimize(rel::LerTotais(s, f, fatias()));
        return;
    }
    const PaginaDaConsulta p = LerPagina(
        s, rel::ConsultaDoRanking(s.dialect(), rel::Dimensao::Produto, f, u"TOTAL"_s, true, rel::OrigemDasLinhas::Tabelas, fatias()),
        {}, 100);
    if (p.linhas.isEmpty())
        state.SkipWithError("the ranking came back empty");
}

// The consultation of a tab of the screen: the product tab, or another
// (whose totals are read apart from its ranking).
void ranking(benchmark::State &state, Engine engine, rel::Dimensao dimensao)
{
    Session *s = bancosDoRanking().abrir(state, engine == Engine::PostgreSQL);
    if (!s)
        return;
    // VENDRIX_BENCH_SQL=1 prints the two statements, for a look at their plans.
    if (qEnvironmentVariableIntValue("VENDRIX_BENCH_SQL") == 1) {
        const rel::FiltroDoFaturamento f = todoORanking();
        const auto totais = rel::ConsultaDosTotais(s->dialect(), f);
        const auto pagina = rel::ConsultaDoRanking(s->dialect(), rel::Dimensao::Produto, f).Pagina({}, 100);
        qInfo("totals (values %s, %s):\n%s;\nfirst page:\n%s;", qPrintable(totais.second.value(0).toString()),
              qPrintable(totais.second.value(1).toString()), qPrintable(totais.first), qPrintable(pagina.first));
    }
    // The screen's consultation: its totals and first page, in one call.
    // Its memory is the peak above what the process held before (the
    // seeding of the history does not count).
    const rel::FiltroDoFaturamento f = todoORanking();
    const bench::PicoDeMemoria pico;
    for (auto _ : state) {
        const rel::ConsultaDoFaturamento c = rel::ConsultarFaturamento(*s, dimensao, f, f, 100, fatias());
        if (c.primeira.linhas.isEmpty() || c.totais.total.isZero())
            state.SkipWithError("the ranking came back empty");
        benchmark::DoNotOptimize(c);
    }
    state.counters["peak_MB"] = pico.mb();
    state.counters["goal_ms"] = metaMs(engine);
}

// The product ranking's second page, after the consultation read its first.
void paginaSeguinte(benchmark::State &state, Engine engine)
{
    Session *s = bancosDoRanking().abrir(state, engine == Engine::PostgreSQL);
    if (!s)
        return;
    const rel::FiltroDoFaturamento f = todoORanking();
    double outraConexao = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const rel::ConsultaDoFaturamento c = rel::ConsultarFaturamento(*s, rel::Dimensao::Produto, f, f, 100, fatias());
        const QVariantList depois = c.ranking.ChaveDe(c.primeira.colunas, c.primeira.linhas.value(99));
        state.ResumeTiming();
        const PaginaDaConsulta p = LerPagina(*s, c.ranking, depois, 100);
        state.PauseTiming();
        {
            // Closed before the timing resumes: a connection's close (its
            // PRAGMA optimize) is not the page's.
            Session outra(s->info());
            outra.open();
            QElapsedTimer relogio;
            relogio.start();
            const PaginaDaConsulta q = LerPagina(outra, c.ranking, depois, 100);
            outraConexao += double(relogio.elapsed());
            if (p.linhas.size() != 100 || q.linhas != p.linhas)
                state.SkipWithError("the second page is not the same on both connections");
        }
        state.ResumeTiming();
    }
    state.counters["other_connection_ms"] = outraConexao / double(state.iterations());
}

// The two halves of the ranking apart: its totals, and its first page.
void rankingEmPartes(benchmark::State &state, Engine engine, bool totais)
{
    Session *s = bancosDoRanking().abrir(state, engine == Engine::PostgreSQL);
    if (!s)
        return;
    for (auto _ : state)
        lerRanking(state, *s, totais);
}

void impresso(benchmark::State &state)
{
    QList<rel::LinhaDaApuracao> l;
    for (int i = 1; i <= 5000; ++i) {
        rel::LinhaDaApuracao x;
        x.cditem = i;
        x.deitem = u"PRODUTO %1"_s.arg(i);
        x.Qtde = Currency::fromInt(i % 17 + 1);
        x.TotalVenda = Currency::fromInt(i * 3);
        x.Custo = Currency::fromInt(i);
        x.LucroReal = Currency::fromInt(i * 2);
        l << x;
    }
    rel::CabecalhoDaApuracao c;
    c.emissao = QDateTime(QDate(2026, 6, 1), QTime(8, 0));
    qint64 paginas = 0;
    for (auto _ : state)
        paginas += rel::RelatorioDaApuracao(l, rel::VarianteDaApuracao::Completa, c).pageCount();
    state.counters["pages/s"] = benchmark::Counter(double(paginas), benchmark::Counter::kIsRate);
    state.counters["goal_pages/s"] = 100;
}

void registerAll()
{
    // Each timed three times, in wall time, with the whole process's CPU.
    const auto registrar = [](const std::string &nome, auto funcao, auto... argumentos) {
        benchmark::RegisterBenchmark(nome.c_str(), funcao, argumentos...)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MeasureProcessCPUTime()
            ->Iterations(3);
    };
    const std::pair<Engine, std::string> motores[] = {{Engine::SQLite, "SQLite"}, {Engine::PostgreSQL, "PostgreSQL"}};
    for (const auto &[engine, nome] : motores)
        registrar("Reports/ProfitCalculation/" + nome, apuracao, engine);
    for (const auto &[engine, nome] : motores)
        registrar("Reports/ProductRanking/" + nome, ranking, engine, rel::Dimensao::Produto);
    for (const auto &[engine, nome] : motores)
        for (const auto &[totais, parte] : {std::pair{true, "Totals"}, std::pair{false, "FirstPage"}})
            registrar("Reports/ProductRanking" + std::string(parte) + "/" + nome, rankingEmPartes, engine, totais);
    for (const auto &[engine, nome] : motores) {
        registrar("Reports/ProductRankingNextPage/" + nome, paginaSeguinte, engine);
        registrar("Reports/SupplierRanking/" + nome, ranking, engine, rel::Dimensao::Fornecedor);
        registrar("Reports/GroupRanking/" + nome, ranking, engine, rel::Dimensao::Grupo);
    }
    benchmark::RegisterBenchmark("Reports/ProfitLayout", impresso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

} // namespace

int main(int argc, char **argv)
{
    // The printout measures its text: fonts need a GUI application, and no display is needed.
    return vx::bench::ExecutarBenchmarksComFontes(argc, argv, registerAll, [] { bancos().fechar(); bancosDoRanking().fechar(); });
}
