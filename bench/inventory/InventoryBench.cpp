// The fiscal inventory and the price adjustment over a large register, on
// SQLite and on PostgreSQL over loopback: 100,000 products with last year's
// inventory and 1,000,000 stock movements of the year (VENDRIX_BENCH_PRODUTOS
// sets fewer products; the movements are ten per product).
//   Inventory/Compute/<engine>     the year's inventory from the movements;
//   Inventory/Adjustment/<engine>  every product's cost up 1 %, with history;
//   Inventory/Book/<engine>        the saved inventory read and laid out as the
//                                  inventory book, written as PDF (pages/s).
// Goals: the computation within 10 s, the adjustment within 10 s, the book
// at 100 pages/s or more. PostgreSQL needs the test cluster
// (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB). Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Clock.h"
#include "stock/inventory/InventarioFiscal.h"
#include "stock/inventory/LivroDeInventario.h"
#include "stock/products/AjusteDePrecos.h"

#include "tests/support/BancosSemeados.h"

#include "bench/support/BenchmarksComFontes.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

namespace inv = stock::inventario;

const QDate Data(2026, 6, 30);

int produtos()
{
    return bench::Tamanho("VENDRIX_BENCH_PRODUTOS", 100000, 2000);
}

void semear(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    const int n = produtos();
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO, CNPJEMP, IEEMP) VALUES (1, 'MATRIZ', 'CENTRO', "
              "'12345678000195', '041234567'), (2, 'LOJA 2', 'SUL', NULL, NULL)"_s);
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CUSTO, VALCMP, PRECO, PRECOMIN, PRECOATAC, MARGEM, "
              "ATIVOSN) SELECT g.x, 1, 'PRODUTO ' || CAST(g.x AS VARCHAR(10)), 'UN', 2.5, 2, 5, 4.5, 4, 100, 'S' FROM "_s +
              test::SerieDeNumeros(s, n) + u" g"_s);
    // Last year's closing: 20 of every product.
    s.command(u"INSERT INTO T_INVENTARIO (CDITEM, DEITEM, UNDVEN, CDEMP, EMPITEM, SALDO, VALCMP, ST, DTINVENT) "
              "SELECT g.x, 'PRODUTO ' || CAST(g.x AS VARCHAR(10)), 'UN', 1, 1, 20, 2, 'A', ? FROM "_s +
                  test::SerieDeNumeros(s, n) + u" g"_s,
              {QDateTime(QDate(2025, 12, 31), QTime(0, 0))});
    // 5,000 goods receipts and 5,000 invoiced sales.
    s.command(u"INSERT INTO T_PDC (NRNFC, CDEMP, STATUS) SELECT CAST(g.x AS VARCHAR(10)), 1, 'E' FROM "_s + test::SerieDeNumeros(s, 5000) +
              u" g"_s);
    s.command(u"INSERT INTO T_NFS (NRVEN, NUMNF, CDEMP, ST) SELECT g.x, g.x, 1, 'A' FROM "_s + test::SerieDeNumeros(s, 5000) + u" g"_s);
    // Ten movements per product: receipts, sales and other kinds in turn.
    s.command(u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, ST, ESPECIE, NUMDOC, QTDE, SALDOANT, SLDANTEMP, DATA, "
              "DATADOC, CODUSU) SELECT 1 + g.x % 10 / 9, 1 + g.x % ?, 1, CASE WHEN g.x % 3 = 0 THEN 'S' ELSE 'E' END, "
              "CASE WHEN g.x % 3 = 0 THEN 'V' WHEN g.x % 3 = 1 THEN 'C' ELSE 'I' END, 1 + g.x % 9000, 1, 0, 0, ?, ?, "
              "'BENCH' FROM "_s +
                  test::SerieDeNumeros(s, n * 10) + u" g"_s,
              {n, QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    tx.commit();
    EsquemaBase::atualizarEstatisticas(s, {u"T_ITENS"_s, u"T_INVENTARIO"_s, u"T_MOVEST"_s, u"T_PDC"_s, u"T_NFS"_s});
}

test::BancosSemeados &bancos()
{
    static test::BancosSemeados todos(u"vxbenchinventory"_s, semear);
    return todos;
}

void calcular(benchmark::State &state, bool postgres)
{
    Session *s = bancos().abrir(state, postgres);
    if (!s)
        return;
    qsizetype linhas = 0;
    for (auto _ : state)
        linhas = inv::CalcularInventario(*s, 1, Data, inv::BaseDoCalculo::MovimentacaoDeEstoque, false,
                                         SystemClock::instance())
                     .size();
    state.counters["rows"] = double(linhas);
    state.counters["goal_ms"] = 10000;
}

void ajustar(benchmark::State &state, bool postgres)
{
    Session *s = bancos().abrir(state, postgres);
    if (!s)
        return;
    stock::RegrasDoAjuste r;
    r.custo = Currency::fromInt(1);
    stock::FiltroDoAjuste f;
    stock::ContextoDoAjuste c;
    c.usuario = u"BENCH"_s;
    int escritos = 0;
    for (auto _ : state)
        escritos = stock::AjustarPrecos(*s, stock::ProdutosDoAjuste(*s, f, r), r, c, SystemClock::instance());
    state.counters["products"] = escritos;
    state.counters["goal_ms"] = 10000;
}

void livro(benchmark::State &state, bool postgres)
{
    Session *s = bancos().abrir(state, postgres);
    if (!s)
        return;
    // The computed working set saved as the inventory of the date.
    inv::SalvarInventario(*s, 1, Data,
                          inv::CalcularInventario(*s, 1, Data, inv::BaseDoCalculo::MovimentacaoDeEstoque, false,
                                                  SystemClock::instance()));
    inv::DadosDoLivro dados;
    dados.firma = {u"MATRIZ"_s, u"12345678000195"_s, u"041234567"_s};
    dados.estoqueEm = Data.toString(u"dd/MM/yyyy"_s);
    qsizetype paginas = 0;
    for (auto _ : state) {
        const report::Document d = inv::LivroDeInventario(inv::AbrirInventario(*s, 1, Data), dados)->build();
        benchmark::DoNotOptimize(report::pdfBytes(d));
        paginas += d.pages.size();
    }
    state.counters["pages/s"] = benchmark::Counter(double(paginas), benchmark::Counter::kIsRate);
    state.counters["goal_pages/s"] = 100;
}

void registerAll()
{
    for (const auto &[postgres, nome] : {std::pair{false, "SQLite"}, std::pair{true, "PostgreSQL"}}) {
        benchmark::RegisterBenchmark((std::string("Inventory/Compute/") + nome).c_str(), calcular, postgres)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string("Inventory/Adjustment/") + nome).c_str(), ajustar, postgres)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
        benchmark::RegisterBenchmark((std::string("Inventory/Book/") + nome).c_str(), livro, postgres)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The book lays its text out with the platform's fonts (offscreen will do).
    return vx::bench::ExecutarBenchmarksComFontes(argc, argv, registerAll, [] { bancos().fechar(); });
}
