// Costs that must not grow with the catalogue: importing products into a new
// database (each product gets its zero balances from the balance trigger),
// and the counter's barcode lookup in a catalogue of a million products.
// PostgreSQL runs on the throwaway cluster of VENDRIX_TEST_PG_HOST (as
// scripts/test starts it), SQLite on a fresh file.
//
//   bench_migration --benchmark_filter=Importar   100k products, 1 or 100 per statement
//   bench_migration --benchmark_filter=Codigo     p50/p99 of the barcode lookup at 1M
//
// The lookup reports the time seen by the caller through Session (round
// trips included) and, on PostgreSQL, the server's own execution time of the
// same statement.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"

#include "tests/support/TestCluster.h"

#include "bench/support/Tamanho.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <random>

using namespace vx;

namespace {

namespace Constants {
const int ProdutosImportados = vx::bench::Tamanho(100000, 1000);
const int ProdutosDoCatalogo = vx::bench::Tamanho(1000000, 2000);
constexpr int Empresas = 3;
constexpr int ProdutosPorTransacao = 1000;
const int Consultas = vx::bench::Tamanho(5000, 100);
} // namespace Constants

QString codigoDeBarras(int n)
{
    return QString::number(7890000000000LL + n);
}

// A fresh database of the engine for `corpo`: a new SQLite file, or a
// schema of its own in the throwaway PostgreSQL cluster.
void emBancoNovo(benchmark::State &state, Dialect::Engine motor, const std::function<void(Session &)> &corpo)
{
    if (motor == Dialect::Engine::SQLite) {
        QTemporaryDir dir;
        TVendrixDbConnectionInfo info;
        info.Driver = tddSQLite;
        info.DriverID = QStringLiteral("SQLite");
        info.Database = dir.filePath(QStringLiteral("catalogo.db"));
        Session s(info);
        s.open();
        corpo(s);
        return;
    }
    const TVendrixDbConnectionInfo admin = test::postgresAdminInfo();
    if (admin.Server.isEmpty()) {
        state.SkipWithError("VENDRIX_TEST_PG_HOST is not set");
        return;
    }
    test::ScopedPostgresSchema schema(QStringLiteral("vx_bench"));
    Session s(admin);
    s.open();
    corpo(s);
}

// A new database through the program's route, with its companies.
void novoBanco(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    for (int e = 1; e <= Constants::Empresas; ++e)
        s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (?, ?)"), {e, QStringLiteral("LOJA %1").arg(e)});
    tx.commit();
}

struct Importacao
{
    qint64 totalMs = 0;
    double usPrimeiros = 0;  // per product, over the first tenth
    double usUltimos = 0;    // per product, over the last tenth
};

// The products as a file import writes them, `porComando` rows in each
// bound INSERT (1: one statement per product), committed in blocks; the
// statistics afterwards, as after every bulk load. The first and the last
// tenth are timed apart: with the balance trigger finding its rows by
// index, both cost the same.
Importacao importar(Session &s, int produtos, int porComando)
{
    const QString colunas = QStringLiteral("INSERT INTO T_ITENS (CDEMP, DEITEM, UNDVEN, BARCODEIT, PRECO, CUSTO, ATIVOSN) "
                                           "VALUES ");
    const QString linha = QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
    const int decimo = produtos / 10;
    Importacao r;
    QElapsedTimer total, parte;
    total.start();
    parte.start();
    for (int inicio = 0; inicio < produtos; inicio += Constants::ProdutosPorTransacao) {
        if (inicio == produtos - decimo)
            parte.restart();
        Transaction tx(s);
        const int fim = std::min(produtos, inicio + Constants::ProdutosPorTransacao);
        for (int n = inicio; n < fim; n += porComando) {
            const int k = std::min(porComando, fim - n);
            QStringList linhas;
            QVariantList valores;
            for (int i = n; i < n + k; ++i) {
                linhas << linha;
                valores << 1 << QStringLiteral("PRODUTO %1").arg(i) << QStringLiteral("UN") << codigoDeBarras(i) << 9.9
                        << 5.5 << QStringLiteral("S");
            }
            s.command(colunas + linhas.join(QStringLiteral(", ")), valores);
        }
        tx.commit();
        if (fim == decimo)
            r.usPrimeiros = double(parte.nsecsElapsed()) / 1000.0 / decimo;
    }
    r.usUltimos = double(parte.nsecsElapsed()) / 1000.0 / decimo;
    EsquemaBase::atualizarEstatisticas(s, {QStringLiteral("T_ITENS"), QStringLiteral("T_SALDOIT")});
    r.totalMs = total.elapsed();
    return r;
}

void relatarImportacao(benchmark::State &state, Session &s, const Importacao &r)
{
    const qint64 saldos = s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_SALDOIT")).toLongLong();
    if (saldos != qint64(Constants::ProdutosImportados) * Constants::Empresas)
        state.SkipWithError("the balance trigger left products without their balances");
    state.SetIterationTime(double(r.totalMs) / 1000.0);
    state.counters["produtos"] = Constants::ProdutosImportados;
    state.counters["segundos"] = double(r.totalMs) / 1000.0;
    state.counters["us_por_produto"] = double(r.totalMs) * 1000.0 / Constants::ProdutosImportados;
    state.counters["us_primeiro_decimo"] = r.usPrimeiros;
    state.counters["us_ultimo_decimo"] = r.usUltimos;
}

void ImportarProdutos(benchmark::State &state, Dialect::Engine motor)
{
    for (auto _ : state) {
        emBancoNovo(state, motor, [&](Session &s) {
            novoBanco(s);
            relatarImportacao(state, s, importar(s, Constants::ProdutosImportados, int(state.range(0))));
        });
    }
}

// A million products loaded in one statement (the balance trigger still runs
// per product), then the statistics.
void carregarCatalogo(Session &s)
{
    novoBanco(s);
    Transaction tx(s);
    s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, BARCODEIT, PRECO, ATIVOSN) "
                             "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < %1) "
                             "SELECT n, 1, 'PRODUTO', 'UN', CAST(7890000000000 + n AS VARCHAR(20)), 9.9, 'S' FROM g")
                  .arg(Constants::ProdutosDoCatalogo));
    tx.commit();
    EsquemaBase::atualizarEstatisticas(s, {QStringLiteral("T_ITENS"), QStringLiteral("T_SALDOIT")});
}

double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

const QString Consulta = QStringLiteral("SELECT CDITEM, DEITEM, PRECO FROM T_ITENS WHERE BARCODEIT = ?");

// Lookups of random barcodes of the catalogue: the caller's time through
// Session, and on PostgreSQL the server's execution time.
void consultar(benchmark::State &state, Session &s)
{
    std::mt19937 sorteio(20240325);
    std::uniform_int_distribution<int> produto(1, Constants::ProdutosDoCatalogo);
    std::vector<double> cliente, servidor;
    static const QRegularExpression execucao(QStringLiteral("Execution Time: ([0-9.]+) ms"));
    for (auto _ : state) {
        const int n = produto(sorteio);
        QElapsedTimer t;
        t.start();
        QSqlQuery q = s.exec(Consulta, {codigoDeBarras(n)});
        const bool achou = q.next() && q.value(0).toInt() == n;
        q.finish();
        cliente.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!achou) {
            state.SkipWithError("a barcode of the catalogue was not found");
            break;
        }
        if (s.dialect().isPostgreSQL()) {
            state.PauseTiming();
            QSqlQuery e = s.exec(QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF) SELECT CDITEM, DEITEM, PRECO FROM "
                                                "T_ITENS WHERE BARCODEIT = '%1'")
                                     .arg(codigoDeBarras(n)));
            while (e.next()) {
                const QRegularExpressionMatch m = execucao.match(e.value(0).toString());
                if (m.hasMatch())
                    servidor.push_back(m.captured(1).toDouble());
            }
            state.ResumeTiming();
        }
    }
    if (cliente.empty())
        return;
    state.counters["p50_ms"] = percentil(cliente, 0.50);
    state.counters["p99_ms"] = percentil(cliente, 0.99);
    if (!servidor.empty()) {
        state.counters["servidor_p50_ms"] = percentil(servidor, 0.50);
        state.counters["servidor_p99_ms"] = percentil(servidor, 0.99);
    }
}

void CodigoDeBarrasEm1M(benchmark::State &state, Dialect::Engine motor)
{
    emBancoNovo(state, motor, [&](Session &s) {
        carregarCatalogo(s);
        consultar(state, s);
    });
}

// Argument: products per INSERT statement (1, as each row of a file is
// written today; 100, as a batch sends them).
BENCHMARK_CAPTURE(ImportarProdutos, SQLite, Dialect::Engine::SQLite)
    ->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime()->Arg(1)->Arg(100);
BENCHMARK_CAPTURE(ImportarProdutos, PostgreSQL, Dialect::Engine::PostgreSQL)
    ->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime()->Arg(1)->Arg(100);
BENCHMARK_CAPTURE(CodigoDeBarrasEm1M, SQLite, Dialect::Engine::SQLite)
    ->Unit(benchmark::kMicrosecond)->Iterations(Constants::Consultas);
BENCHMARK_CAPTURE(CodigoDeBarrasEm1M, PostgreSQL, Dialect::Engine::PostgreSQL)
    ->Unit(benchmark::kMicrosecond)->Iterations(Constants::Consultas);

} // namespace
