// The cash book's day view (opening balance, the day's list with its
// names, the closed-day check and a wallet's cash and cheque split) over a
// book of 1,000,000 entries: 4 carriers, 2 companies, about 1,370 entries a
// day over two years. Goal: at most 100 ms per view on SQLite and on
// PostgreSQL over loopback. PostgreSQL needs the test cluster
// (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/TotaisDoCaixa.h"
#include "finance/payables/LivroCaixaDoDia.h"

#include "bench/support/BancosDeBenchmark.h"
#include "tests/support/BancoDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

#include <map>
#include <memory>

using namespace vx;

namespace {

const int Entries = vx::bench::Tamanho(1'000'000, 2000);
constexpr int Days = 730;
const QDate First(2023, 1, 1);

enum class Engine { SQLite, PostgreSQL };

void seed(Session &s)
{
    QElapsedTimer relogio;
    relogio.start();
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP) VALUES (1), (2)"));
    s.command(QStringLiteral("INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('341', 'ITAU', 'S'), "
                             "('237', 'BRADESCO', 'S'), ('900', 'CARTEIRA', 'S'), ('5', 'CAIXA LOJA', 'S')"));
    s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (1, 'DINHEIRO'), (4, 'CHEQUE'), (7, 'CARTAO')"));
    s.command(QStringLiteral("UPDATE T_CONFIG SET CODDIN = 1, CODCHE = 4"));
    s.command(QStringLiteral("INSERT INTO T_PLACON (CODRED, DECTA) VALUES (100, 'CAIXA')"));
    const int portadores[] = {341, 237, 900, 5};
    const int tipos[] = {1, 4, 7};
    // The day sums go in once, after the entries, as the schema fills them
    // for a book that predates them. Kept by the entry trigger, each of the
    // million entries rewrote its day's row: on PostgreSQL every such
    // update leaves the row's old version behind until a vacuum, and the
    // view read past about a million dead versions for its opening balance.
    const bool pg = s.dialect().isPostgreSQL();
    if (pg)
        s.command(QStringLiteral("ALTER TABLE T_FLUXOCX DISABLE TRIGGER TG_FLUXOCX_DIA"));
    else
        for (const char *gatilho : {"TG_FLUXOCX_DIA_INS", "TG_FLUXOCX_DIA_UPD", "TG_FLUXOCX_DIA_DEL"})
            s.command(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1StringView(gatilho)));
    constexpr int PerStatement = 500;
    for (int base = 0; base < Entries; base += PerStatement) {
        QString sql = QStringLiteral("INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, "
                                     "VALOR, STATUS, CODPOR, TRANSFSN) VALUES ");
        QStringList linhas;
        for (int i = base; i < base + PerStatement && i < Entries; ++i) {
            const QDateTime quando(First.addDays(i % Days), QTime((i / Days) % 24, 0));
            linhas << QStringLiteral("(%1, 'CAIXA1', '%2', 'D%3', 100, %4, 'MOVIMENTO', %5, '%6', %7, 'N')")
                          .arg(1 + i % 2)
                          .arg(quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                          .arg(i)
                          .arg(tipos[i % 3])
                          .arg(10 + i % 90)
                          .arg(i % 3 == 0 ? QStringLiteral("D") : QStringLiteral("C"))
                          .arg(portadores[(i / 7) % 4]);
        }
        s.command(sql + linhas.join(QStringLiteral(", ")));
    }
    s.command(QStringLiteral("DELETE FROM T_FLUXOCX_DIA"));
    s.command(PreencherTotaisDoCaixa(s.dialect()));
    if (pg)
        s.command(QStringLiteral("ALTER TABLE T_FLUXOCX ENABLE TRIGGER TG_FLUXOCX_DIA"));
    else
        for (const QString &sql : CriarTotaisDoCaixa(s.dialect()))
            s.command(sql);
    tx.commit();
    s.command(QStringLiteral("ANALYZE"));
    fprintf(stderr, "%s: %d cash book entries loaded in %.1f s\n", pg ? "PostgreSQL" : "SQLite", Entries,
            double(relogio.elapsed()) / 1000);
}

bench::BancosPorMotor<Engine> &books()
{
    static bench::BancosPorMotor<Engine> all(QStringLiteral("vxbenchfinance"), seed);
    return all;
}

void dayView(benchmark::State &state, Engine engine, std::optional<int> codpor)
{
    test::BancoDeBenchmark *b = books().banco(engine);
    if (bench::SemBanco(state, b))
        return;
    const finance::LivroCaixaDoDia livro(*b->direct, finance::PortadoresPermitidos(true, {}),
                                         QStringLiteral("CAIXA1"));
    finance::FiltroDoCaixa f;
    f.dia = First.addDays(Days - 10);
    f.codpor = codpor;
    qsizetype linhas = 0;
    for (auto _ : state) {
        const finance::VisaoDoCaixa v = livro.Ler(f);
        linhas = v.linhas.size();
        benchmark::DoNotOptimize(v.atual());
    }
    state.counters["rows"] = double(linhas);
    state.counters["goal_ms"] = 100;
}

void registerAll()
{
    for (const auto &[engine, name] :
         {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL/loopback"}})
        for (const auto &[codpor, carrier] :
             {std::pair{std::optional<int>(900), "wallet"}, std::pair{std::optional<int>(), "allCarriers"}})
            benchmark::RegisterBenchmark((std::string("CashBookDay/") + name + "/" + carrier).c_str(), dayView,
                                         engine, codpor)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { books().fechar(); });
}
