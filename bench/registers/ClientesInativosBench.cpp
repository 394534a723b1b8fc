// The active and inactive customers over a long history, on SQLite and on
// PostgreSQL over loopback: 100,000 customers and 1,000,000 sales
// (VENDRIX_BENCH_CLIENTES sets fewer customers; the sales are ten per
// customer, over four years).
//   ClientesInativos/<Ativos|Inativos>/FirstPage/<period>/<engine>  the first 200 rows;
//   ClientesInativos/<Ativos|Inativos>/Totals/<period>/<engine>     the count;
// where <period> is Year (2025) or WholeHistory (every sale counts).
// Goal: each answered within 2 s on PostgreSQL and 4 s on SQLite. PostgreSQL needs the test cluster (VENDRIX_TEST_PG_HOST/_PORT/
// _USER/_DB). Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/dm/ModeloPaginado.h"
#include "registers/service/ClientesInativos.h"

#include "tests/support/BancosSemeados.h"

#include "bench/support/BancosDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <map>
#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

enum class Engine { SQLite, PostgreSQL };

int clientes()
{
    return bench::Tamanho("VENDRIX_BENCH_CLIENTES", 100000, 2000);
}

void semear(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    const int n = clientes();
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'MATRIZ')"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, DATACADCLI) SELECT x, 1, 'CLIENTE ' || x, "
              "'2022-01-01 00:00:00' FROM "_s
              + test::SerieDeNumeros(s, n) + u" s"_s);
    // Ten sales a customer, one every ~146 days from 2022: the most recent
    // ones of a third of the customers fall in the period asked.
    const QString data = s.dialect().isSQLite()
                             ? u"datetime('2022-01-01', '+' || ((x % 10) * 146 + (x / 10) % 3 * 20) || ' days')"_s
                             : u"TIMESTAMP '2022-01-01' + (((x % 10) * 146 + (x / 10) % 3 * 20) || ' days')::interval"_s;
    s.command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, TOTVEN_V, STATUS_V, RESTRINGE_V, EMISVEN_V) "
              "SELECT x, x, 1, (x / 10) + 1, 100, CASE WHEN x % 7 = 0 THEN 'C' ELSE 'E' END, 'N', "_s
              + data + u" FROM "_s + test::SerieDeNumeros(s, n * 10) + u" s WHERE (x / 10) + 1 <= "_s + QString::number(n));
    tx.commit();
    s.command(s.dialect().isSQLite() ? u"ANALYZE"_s : u"ANALYZE T_VENDAS"_s);
}

test::BancosSemeados &bancos()
{
    static test::BancosSemeados todos(u"vxbenchclientesinativos"_s, semear);
    return todos;
}

Session *banco(benchmark::State &state, Engine engine)
{
    return bancos().abrir(state, engine == Engine::PostgreSQL);
}

double metaMs(Engine engine)
{
    return engine == Engine::PostgreSQL ? 2000 : 4000;
}

registers::FiltroDosClientes filtro(bool ativos, bool todoOHistorico)
{
    registers::FiltroDosClientes f;
    f.ini = todoOHistorico ? QDate(2000, 1, 1) : QDate(2025, 1, 1);
    f.fin = todoOHistorico ? QDate(2100, 12, 31) : QDate(2025, 12, 31);
    f.ativos = ativos;
    f.ordem = registers::OrdemDosClientes::Total;
    return f;
}

void primeiraPagina(benchmark::State &state, Engine engine, bool ativos, bool todoOHistorico)
{
    Session *s = banco(state, engine);
    if (!s)
        return;
    const ConsultaPaginada c = registers::ClientesInativos::Consulta(s->dialect(), filtro(ativos, todoOHistorico));
    for (auto _ : state)
        benchmark::DoNotOptimize(LerPagina(*s, c, {}, 200).linhas.size());
    state.counters["goal_ms"] = metaMs(engine);
}

void totais(benchmark::State &state, Engine engine, bool ativos, bool todoOHistorico)
{
    Session *s = banco(state, engine);
    if (!s)
        return;
    const ConsultaPaginada c = registers::ClientesInativos::Consulta(s->dialect(), filtro(ativos, todoOHistorico));
    for (auto _ : state)
        benchmark::DoNotOptimize(LerTotais(*s, c));
    state.counters["goal_ms"] = metaMs(engine);
}

void registerAll()
{
    for (const auto &[engine, nome] : {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL"}})
        for (const auto &[ativos, lista] : {std::pair{true, "Ativos"}, std::pair{false, "Inativos"}})
            for (const auto &[tudo, periodo] : {std::pair{false, "/Year/"}, std::pair{true, "/WholeHistory/"}}) {
                benchmark::RegisterBenchmark(
                    (std::string("ClientesInativos/") + lista + "/FirstPage" + periodo + nome).c_str(), primeiraPagina,
                    engine, ativos, tudo)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(3);
                benchmark::RegisterBenchmark((std::string("ClientesInativos/") + lista + "/Totals" + periodo + nome).c_str(),
                                             totais, engine, ativos, tudo)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(3);
            }
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { bancos().fechar(); });
}
