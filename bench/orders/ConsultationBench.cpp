// The general order consultation over 1,000,000 orders (or
// VENDRIX_BENCH_ORDERS) of two companies, spread over about three and a half
// years, 20,000 customers and 20 salespeople:
//   Consultation/FirstPage/<period>/<engine>  the first page (200 rows, the
//                                             screen's page) of one month;
//   Consultation/Figures/<period>/<engine>    the same month's figures, one
//                                             aggregate over the same clause;
// <period> is the issue date (the screen's default), the effected date, or
// the status date of the cancelled orders (one in twenty); the month lies in the middle of the history, so no walk in order-number
// order finds it quickly by luck. <engine> is SQLite or PostgreSQL over
// loopback. Reports ms per call (median and best). Goals: first page at most
// 300 ms, figures at most 1 s, on both engines. PostgreSQL needs the test
// cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.
// VENDRIX_BENCH_KEEP=1 keeps the SQLite file (its path is printed) for a
// look at the plans.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "sales/orders/consultation/ClausulaDaConsulta.h"
#include "sales/orders/consultation/ConsultaDePedidos.h"

#include "tests/support/BancosSemeados.h"

#include "bench/support/BancosDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <map>
#include <memory>

using namespace vx;
using namespace vx::sales::consulta;
using namespace Qt::StringLiterals;

namespace {

constexpr int PorDia = 800; // orders a day: 1M orders make about 1,250 days

int pedidos()
{
    // The short run keeps three months, so the middle one fills its first page of cancelled orders.
    return bench::Tamanho("VENDRIX_BENCH_ORDERS", 1000000, 3 * 30 * PorDia);
}

// The month consulted: the one holding the history's middle day.
QDate mesConsultado()
{
    const QDate meio = QDate(2023, 1, 1).addDays(pedidos() / PorDia / 2);
    return QDate(meio.year(), meio.month(), 1);
}

enum class Engine { SQLite, PostgreSQL };
enum class Periodo { Emissao, Efetivado, Cancelados };

void semear(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    const bool sqlite = s.dialect().isSQLite();
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'LOJA 1'), (2, 'LOJA 2')"_s);
    const QString serie = u"WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < %1) "_s;
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CIDCLI, ESTCLI) "_s + serie.arg(20000) +
              u"SELECT n, 1, 'CLIENTE ' || CAST(n AS VARCHAR(12)), 'SAO PAULO', 'SP' FROM g"_s);
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) "_s + serie.arg(20) +
              u"SELECT n, 'VENDEDOR ' || CAST(n AS VARCHAR(12)) FROM g"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) "_s + serie.arg(5) +
              u"SELECT n, 'TIPO ' || CAST(n AS VARCHAR(12)) FROM g"_s);
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) "_s + serie.arg(5) +
              u"SELECT n, 'CONDICAO ' || CAST(n AS VARCHAR(12)) FROM g"_s);
    // Order n is issued on day n / PorDia of the history and effected two
    // days later; one in twenty is cancelled, one in ten still open.
    const QString dia = sqlite ? u"datetime('2023-01-01 09:00:00', '+' || (n / %1) || ' days')"_s.arg(PorDia)
                               : u"(TIMESTAMP '2023-01-01 09:00:00' + (n / %1) * INTERVAL '1 day')"_s.arg(PorDia);
    const QString efetivado = sqlite
                                  ? u"datetime('2023-01-01 09:00:00', '+' || (n / %1 + 2) || ' days')"_s.arg(PorDia)
                                  : u"(TIMESTAMP '2023-01-01 09:00:00' + (n / %1 + 2) * INTERVAL '1 day')"_s.arg(PorDia);
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDTPG_V, CDFPG_V, STATUS_V, "
              "EMISVEN_V, DTEFETIV, DTSTAT_V, MOTIVOCANC, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, LR, VLR_ENTRADA, "
              "AVALATD) "_s +
              serie.arg(pedidos()) +
              u"SELECT n, 1 + n % 2, 1 + n % 20000, 1, 1 + n % 20, 1 + n % 5, 1 + n % 5, "
              "CASE WHEN n % 20 = 0 THEN 'C' WHEN n % 10 = 1 THEN 'A' ELSE 'E' END, "_s +
              dia + u", "_s + efetivado + u", "_s + dia +
              u", CASE WHEN n % 20 = 0 THEN 'DESISTIU' END, 100 + n % 50, n % 3, 0, 100 + n % 50 - n % 3, 20.5, CASE WHEN n % 10 = 1 THEN 10 ELSE 0 END, "
              "n % 6 FROM g"_s);
    tx.commit();
    EsquemaBase::atualizarEstatisticas(s);
}

test::BancosSemeados &lojas()
{
    static test::BancosSemeados todas(u"vxbenchconsulta"_s, semear);
    return todas;
}

Session *loja(benchmark::State &state, Engine engine)
{
    return lojas().abrir(state, engine == Engine::PostgreSQL);
}

// The clause of an administrator's consultation of the month, every company.
Clausula clausulaDoMes(Session &s, Periodo periodo)
{
    UsuarioDaConsulta admin;
    admin.codigo = u"ADMIN"_s;
    admin.administrador = true;
    admin.hoje = mesConsultado().addMonths(1).addDays(-1);
    FiltroDaConsulta f;
    f.ini = TextoDaData(mesConsultado());
    f.fin = TextoDaData(mesConsultado().addMonths(1).addDays(-1));
    f.tipoData = periodo == Periodo::Efetivado ? DataDoPeriodo::Efetivado : DataDoPeriodo::Emissao;
    if (periodo == Periodo::Cancelados)
        f.status = u"C"_s;
    return ClausulaDaConsulta(s.dialect(), admin).Montar(f);
}

void registrarTempos(benchmark::State &state, std::vector<double> &tempos)
{
    std::sort(tempos.begin(), tempos.end());
    if (tempos.empty())
        return;
    state.counters["ms"] = tempos[tempos.size() / 2];
    state.counters["best_ms"] = tempos.front();
}

// Times `chamada` (which answers whether its result is what the month holds)
// over the month's clause.
template <typename Chamada>
void medir(benchmark::State &state, Engine engine, Periodo periodo, double metaMs, const char *falha, Chamada chamada)
{
    Session *s = loja(state, engine);
    if (!s)
        return;
    const Clausula clausula = clausulaDoMes(*s, periodo);
    ConsultaDePedidos consulta(*s);
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const bool certo = chamada(consulta, clausula);
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!certo)
            state.SkipWithError(falha);
    }
    registrarTempos(state, tempos);
    state.counters["goal_ms"] = metaMs;
}

void primeiraPagina(benchmark::State &state, Engine engine, Periodo periodo)
{
    medir(state, engine, periodo, 300, "the month's first page is not full",
          [](ConsultaDePedidos &c, const Clausula &clausula) {
              return c.Pagina(clausula, OrdemDaLista::Pedido, std::nullopt, 200).size() == 200;
          });
}

void figuras(benchmark::State &state, Engine engine, Periodo periodo)
{
    medir(state, engine, periodo, 1000, "the month holds no order", [](ConsultaDePedidos &c, const Clausula &clausula) {
        return c.Totais(clausula, false).pedidos > 0;
    });
}

} // namespace

BENCHMARK_CAPTURE(primeiraPagina, FirstPage/Issue/SQLite, Engine::SQLite, Periodo::Emissao)->Iterations(vx::bench::Tamanho(20, 5));
BENCHMARK_CAPTURE(figuras, Figures/Issue/SQLite, Engine::SQLite, Periodo::Emissao)->Iterations(vx::bench::Tamanho(10, 5));
BENCHMARK_CAPTURE(primeiraPagina, FirstPage/Effected/SQLite, Engine::SQLite, Periodo::Efetivado)->Iterations(vx::bench::Tamanho(20, 5));
BENCHMARK_CAPTURE(figuras, Figures/Effected/SQLite, Engine::SQLite, Periodo::Efetivado)->Iterations(vx::bench::Tamanho(10, 5));
BENCHMARK_CAPTURE(primeiraPagina, FirstPage/Cancelled/SQLite, Engine::SQLite, Periodo::Cancelados)->Iterations(vx::bench::Tamanho(20, 5));
BENCHMARK_CAPTURE(figuras, Figures/Cancelled/SQLite, Engine::SQLite, Periodo::Cancelados)->Iterations(vx::bench::Tamanho(10, 5));
BENCHMARK_CAPTURE(primeiraPagina, FirstPage/Issue/PostgreSQL, Engine::PostgreSQL, Periodo::Emissao)->Iterations(vx::bench::Tamanho(20, 5));
BENCHMARK_CAPTURE(figuras, Figures/Issue/PostgreSQL, Engine::PostgreSQL, Periodo::Emissao)->Iterations(vx::bench::Tamanho(10, 5));
BENCHMARK_CAPTURE(primeiraPagina, FirstPage/Effected/PostgreSQL, Engine::PostgreSQL, Periodo::Efetivado)->Iterations(vx::bench::Tamanho(20, 5));
BENCHMARK_CAPTURE(figuras, Figures/Effected/PostgreSQL, Engine::PostgreSQL, Periodo::Efetivado)->Iterations(vx::bench::Tamanho(10, 5));
BENCHMARK_CAPTURE(primeiraPagina, FirstPage/Cancelled/PostgreSQL, Engine::PostgreSQL, Periodo::Cancelados)->Iterations(vx::bench::Tamanho(20, 5));
BENCHMARK_CAPTURE(figuras, Figures/Cancelled/PostgreSQL, Engine::PostgreSQL, Periodo::Cancelados)->Iterations(vx::bench::Tamanho(10, 5));

int main(int argc, char **argv)
{
    // The databases go while the application (and Qt's SQL drivers) still live.
    return vx::bench::ExecutarBenchmarks(argc, argv, [] {}, [] { lojas().fechar(); });
}
