// Stock documents of many lines, on SQLite and on PostgreSQL over loopback:
//   Stock/Count10000/<engine>       the conclusion of a 10,000-line count in
//                                   which every product differs from its
//                                   balance;
//   Stock/Acceptance500/<engine>    the acceptance of a 500-line transfer
//                                   (an exit and an entry per line).
// Reports ms per document and per line ("ms_per_line"). Goal: at most 1 ms
// per line on PostgreSQL loopback.
// PostgreSQL needs the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB).
// Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "core/procedures/SqlSupport.h"
#include "stock/inventory/ContagemDeEstoque.h"
#include "stock/inventory/Transferencias.h"

#include "tests/support/BancosSemeados.h"

#include "bench/support/BancosDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>
#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// The lines of a count, one per product. The benchmark keeps the name Count10000 when the short
// size of 1,000 is in use.
const int Produtos = vx::bench::Tamanho(10000, 1000);
constexpr int LinhasDaTransferencia = 500;

enum class Engine { SQLite, PostgreSQL };

// Two stores and the products, with stock in store 1, the origin of the transfers. Both benchmarks
// work on this one load.
void semear(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (1, 'MATRIZ', 'CENTRO'), (2, 'FILIAL', 'SUL')"_s);
    QList<QVariantList> linhas;
    // Writes the rows gathered so far, in as many statements as insertStatements makes of them,
    // and empties the list for the next batch.
    auto gravar = [&] {
        for (const BatchStatement &b : procedures::sql::insertStatements(
                 s.dialect(), u"T_ITENS"_s, {"CDITEM", "CDEMP", "DEITEM", "UNDVEN", "CUSTO", "VALCMP", "PRECO"}, linhas))
            s.command(b.sql, b.values);
        linhas.clear();
    };
    for (int i = 1; i <= Produtos; ++i) {
        linhas << QVariantList{i, 1, u"PRODUTO %1"_s.arg(i), u"UN"_s, u"2.50"_s, u"2"_s, u"5"_s};
        if (linhas.size() == 2000)
            gravar();
    }
    // Takes what the loop left: all 1,000 rows in the short run, an empty list with 10,000
    // products, whose fifth batch was written inside the loop.
    gravar();
    // Needs the balance rows to exist already, since nothing here inserts into T_SALDOIT. A
    // million units is far above what the transfers take, at 2 units a line.
    s.command(u"UPDATE T_SALDOIT SET SALDO = 1000000 WHERE CDEMP = 1"_s);
    tx.commit();
    EsquemaBase::atualizarEstatisticas(s, {u"T_ITENS"_s, u"T_SALDOIT"_s});
}

// Shared by the two benchmarks, so what one writes is still there when the other runs.
test::BancosSemeados &lojas()
{
    static test::BancosSemeados todas(u"vxbenchstock"_s, semear);
    return todas;
}

// The callers return at once on null; the state is handed to abrir for that case.
Session *loja(benchmark::State &state, Engine engine)
{
    return lojas().abrir(state, engine == Engine::PostgreSQL);
}

// Times the conclusion alone. The list is made with the benchmark's clock paused, and a second
// timer gives the time per line.
void contagem(benchmark::State &state, Engine engine)
{
    Session *s = loja(state, engine);
    if (!s)
        return;
    const stock::ContextoDaContagem c{1, u"BENCH"_s, u"BENCH"_s, u"127.0.0.1"_s};
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stock::ListaDaContagem lista;
        // Read again in each iteration, so that the count differs from the balances as the
        // previous conclusion left them: a balance of 1,000,000 is counted as 1,000,001.
        for (const auto &l : stock::BuscarParaContagem(*s, {}, 1)) {
            auto linha = l;
            linha.contagem = l.saldo + Currency::fromInt(1);
            lista.acrescentar(linha);
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(stock::ConcluirContagem(*s, lista, 1, c));
        total += double(t.nsecsElapsed()) / 1e6;
    }
    // Mean time of a document over its lines: 50,000 ms in 5 iterations is 10,000 ms each, or 1 ms
    // for each of 10,000 lines.
    state.counters["ms_per_line"] = total / double(state.iterations()) / Produtos;
    if (engine == Engine::PostgreSQL)
        state.counters["goal_ms_per_line"] = 1;
}

// Each iteration concludes a new transfer with the clock paused, then times its acceptance by the
// number the conclusion returned.
void aceitacao(benchmark::State &state, Engine engine)
{
    Session *s = loja(state, engine);
    if (!s)
        return;
    // The stores of the two contexts, 1 and 2, have to agree with t.origem and t.destino below.
    const stock::ContextoDaTransferencia remetente{1, u"ENVIA"_s, u"ENVIA"_s, u"BENCH"_s, u"127.0.0.1"_s};
    const stock::ContextoDaTransferencia recebedor{2, u"RECEBE"_s, u"RECEBE"_s, u"BENCH"_s, u"127.0.0.1"_s};
    double total = 0;
    int rodada = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stock::NovaTransferencia t;
        t.origem = 1;
        t.destino = 2;
        for (int i = 0; i < LinhasDaTransferencia; ++i) {
            stock::LinhaDaTransferencia l;
            // Each round takes the next 500 products: 1 to 500, then 501 to 1,000. With 1,000
            // products the third round starts at 1 again. No product repeats inside a transfer
            // while Produtos is at least 500.
            l.cditem = 1 + (rodada * LinhasDaTransferencia + i) % Produtos;
            l.qtde = Currency::fromInt(2);
            l.custo = Currency::fromInt(2);
            t.linhas << l;
        }
        ++rodada;
        const qint64 numero = stock::ConcluirTransferencia(*s, t, remetente);
        state.ResumeTiming();
        QElapsedTimer tempo;
        tempo.start();
        benchmark::DoNotOptimize(stock::AceitarTransferencia(*s, numero, {}, recebedor));
        total += double(tempo.nsecsElapsed()) / 1e6;
    }
    // Divided by the transfer's lines, so the exit and the entry of a line count together.
    state.counters["ms_per_line"] = total / double(state.iterations()) / LinhasDaTransferencia;
    if (engine == Engine::PostgreSQL)
        state.counters["goal_ms_per_line"] = 1;
}

// The iterations are fixed because each one writes to the shared shop; a count chosen by the
// library would change how much the data grows.
void registerAll()
{
    for (const auto &[engine, nome] : {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL"}}) {
        benchmark::RegisterBenchmark((std::string("Stock/Count10000/") + nome).c_str(), contagem, engine)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
        benchmark::RegisterBenchmark((std::string("Stock/Acceptance500/") + nome).c_str(), aceitacao, engine)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(vx::bench::Tamanho(10, 5));
    }
}

} // namespace

// The databases are closed by the callback, before the application and its drivers go.
int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { lojas().fechar(); });
}
