// The SINTEGRA file of a month of 20,000 outgoing invoices of 5 items and
// 2,000 purchase receipts of 3 items (1,000 products), on SQLite and on
// PostgreSQL over loopback. Goal: the whole file in 5 s on PostgreSQL, with
// the process's peak memory flat as the rows stream (the counter "pico_MB"
// is what the run added to the peak). PostgreSQL needs the test cluster
// (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "fiscal/sintegra/GeracaoDoSintegra.h"

#include "tests/support/BancoDeBenchmark.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/Executar.h"
#include "bench/support/Tamanho.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <map>
#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// The goal is stated for 20,000 invoices; the short CI run takes 200.
const int Notas = vx::bench::Tamanho(20000, 200);
// ItensPorNota sizes the insert into T_ITNFS and is also the divisor that deals its rows out to
// the invoices, so 20,000 invoices bring 100,000 item rows.
constexpr int ItensPorNota = 5;
const int Entradas = vx::bench::Tamanho(2000, 20);
constexpr int ItensPorEntrada = 3;
constexpr int Produtos = 1000;

enum class Engine { SQLite, PostgreSQL };

// Fills an empty shop with the month arquivoDoMes asks for. The schema comes first, the rows go in
// under one transaction, and the statistics are taken after the commit.
void seed(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    const bool pg = s.dialect().isPostgreSQL();
    // A query giving n from 1 to a count, with the count left open as %1 and filled by serie.arg()
    // at each use. The recursive form adds n + 1 while n is below the count, so a count of 3 gives
    // 1, 2, 3.
    const QString serie = pg ? u"SELECT g AS n FROM generate_series(1, %1) g"_s
                             : u"WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
                               "SELECT n FROM c"_s;
    Transaction tx(s);
    // Whatever the schema step left in T_EMP goes, so that code 1 is free and the test company
    // stands alone.
    s.command(u"DELETE FROM T_EMP"_s);
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, ENDEMP, BAIEMP, CIDEMP, ESTEMP, CEPEMP, FONEMP, FAXEMP, CNPJEMP, "
              "IEEMP, CONTEMP, INSCMUN) VALUES (1, 'COMERCIO DE TESTE LTDA', 'RUA A 1', 'CENTRO', 'MANAUS', 'AM', "
              "'69010001', '9232345678', '9232345679', '11222333000181', '041234567', 'JOSE', '123')"_s);
    // On PostgreSQL the products go in without TG_INSERT_ITENS running for each row, so nothing
    // that trigger would do is done for them.
    if (pg)
        s.command(u"ALTER TABLE T_ITENS DISABLE TRIGGER TG_INSERT_ITENS"_s);
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO) SELECT n, 1, 'PRODUTO ' || "
              "CAST(n AS VARCHAR(10)), 'UN', 9.9 FROM (%1) s"_s.arg(serie.arg(Produtos)));
    // Back on before the commit, so the disabled state does not outlive this transaction.
    if (pg)
        s.command(u"ALTER TABLE T_ITENS ENABLE TRIGGER TG_INSERT_ITENS"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, DECLI, CNPJ_CPFCLI, INSC_RGCLI, ESTCLI) SELECT n, 'CLIENTE', "
              "'11444777000161', '045556667', 'AM' FROM (%1) s"_s.arg(serie.arg(100)));
    s.command(u"INSERT INTO T_FOR (CDFOR, DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ESTFOR) VALUES "
              "(1, 'FORNECEDOR', '61585865000151', '110042490114', 'SP')"_s);
    // Clients are dealt by n % 100 + 1, within the 100 just inserted: invoice 99 gets client 100
    // and invoice 100 gets client 1. The value 49.5 is five items at 9.9. In these texts the space
    // after a modulo sign keeps QString::arg from taking it for a place marker.
    s.command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, CDCLI, CFOP, EMIS, VLNF, ST) SELECT n, 1, n, "
              "'1', '55', n % 100 + 1, '5102', '2026-03-15 10:00:00', 49.5, 'A' FROM (%1) s"_s.arg(serie.arg(Notas)));
    // Integer division groups the rows: 1 to 5 fall on invoice 1, and row 6 gives 5 / 5 + 1 = 2.
    // Rates of 17 and 0 alternate by row, so an invoice mixes both.
    s.command(u"INSERT INTO T_ITNFS (CDEMP, NUMNF, SERIE, CDITEM, QTDE, PRECO, PICMS, CODCST, PERDESC) SELECT 1, "
              "(n - 1) / %2 + 1, '1', n % %3 + 1, 1, 9.9, CASE WHEN n % 2 = 0 THEN 17 ELSE 0 END, '000', 0 "
              "FROM (%1) s"_s.arg(serie.arg(Notas * ItensPorNota)).arg(ItensPorNota).arg(Produtos));
    s.command(u"INSERT INTO T_PDC (NrReq, empent, CodFor, nrNFC, serie, modelo, Dtche, CFOP, totnf, baseCalc, Aliq, "
              "StaReq) SELECT n, 1, 1, CAST(n AS VARCHAR(12)), '1', '55', '2026-03-10 09:00:00', '1102', 30, 30, 12, "
              "'E' FROM (%1) s"_s.arg(serie.arg(Entradas)));
    // The same grouping by three: row 4 gives 3 / 3 + 1 = receipt 2. Three items of 10 make the 30
    // written as the receipt's total and base.
    s.command(u"INSERT INTO T_ITPDC (NRREQ, CDITEM, QTSOL, VALCMP, ALIQNF, VL_BC_ICMS, CFOP) SELECT (n - 1) / %2 + 1, "
              "n % %3 + 1, 1, 10, 12, 10, '1102' FROM (%1) s"_s.arg(serie.arg(Entradas * ItensPorEntrada))
                  .arg(ItensPorEntrada)
                  .arg(Produtos));
    tx.commit();
    // The planner gets figures for the loaded tables, not for the empty ones the schema step made.
    s.command(u"ANALYZE"_s);
}

// Built at the first call. The callback seeds an engine's database the first time shop() asks for
// it, and reports the load on stderr, apart from the results on stdout.
bench::BancosPorMotor<Engine> &shops()
{
    static bench::BancosPorMotor<Engine> all(u"vxsintegra"_s, [](Session &s) {
        QElapsedTimer t;
        t.start();
        seed(s);
        fprintf(stderr, "%s: %d invoices loaded in %.1f s\n", s.dialect().isPostgreSQL() ? "PostgreSQL" : "SQLite",
                Notas, double(t.elapsed()) / 1000);
    });
    return all;
}

// The session belongs to shops() and is valid until fechar(). Null means the engine's database
// could not be opened.
Session *shop(Engine engine)
{
    test::BancoDeBenchmark *b = shops().banco(engine);
    return b ? b->direct.get() : nullptr;
}

// The process's highest resident memory so far, in kilobytes on Linux. It does not fall when
// memory is freed, so a difference of two readings is 0 when the work between them stayed under an
// earlier peak.
long picoKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Receives the generator's log without keeping the lines, so that the log does not add to the
// memory being measured.
struct LogContado final : sintegra::IDestinoDoLog
{
    void limpar() override {}
    void adicionar(const sintegra::LinhaDoLog &) override { ++linhas; }
    int linhas = 0;
};

void arquivoDoMes(benchmark::State &state, Engine engine)
{
    Session *s = shop(engine);
    if (!s) {
        state.SkipWithError("no PostgreSQL test cluster");
        for (auto _ : state) {
        }
        return;
    }
    // The folder and the file in it are removed when the function returns, so the file's size has
    // to be read before that.
    QTemporaryDir pasta;
    // Year 2026 and month 3 match the dates written by seed(); another month would leave the
    // seeded invoices out.
    const sintegra::PedidoDoSintegra pedido = sintegra::PedidoDoMes(1, 2026, 3, pasta.path());
    // Read after shop(), so that the peak of a first load is not charged to the generation.
    const long antes = picoKb();
    sintegra::ResultadoDoSintegra r;
    for (auto _ : state) {
        LogContado log;
        sintegra::GeracaoDoSintegra g(*s, SystemClock::instance(), log);
        r = g.gerar(pedido);
        if (!r.gravado)
            state.SkipWithError("the file was not written");
    }
    // r and the file are those of the last iteration, since the iterations share one request.
    state.counters["registros54"] = r.total54;
    state.counters["MB"] = double(QFileInfo(pedido.arquivo).size()) / 1e6;
    // Kilobytes over 1024, while the file's size above is in millions of bytes.
    state.counters["pico_MB"] = double(picoKb() - antes) / 1024;
    // The time's goal is stated for PostgreSQL alone.
    if (engine == Engine::PostgreSQL)
        state.counters["goal_ms"] = 5000;
}

// Real time is reported because on PostgreSQL much of the work is done in the server's process,
// which this one's CPU time does not show.
void registerAll()
{
    for (const auto &[engine, name] : {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL"}})
        benchmark::RegisterBenchmark((std::string("SintegraDoMes/") + name).c_str(), arquivoDoMes, engine)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
}

} // namespace

// The closing callback drops the databases while Qt's drivers are still there.
int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { shops().fechar(); });
}
