// Re-rating and totals of a large invoice: a post of one row of a 990-item
// invoice (item rules, then the totals over every row), and the customer
// pass that re-rates every row for a customer of another state.
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/orm/SimpleDAO.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"

#include "bench/support/BancosDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Sizes the fixture and the row cycling alike: item codes run from 1 to 990, while positions in
// r.itens run from 0 to 989.
constexpr int Itens = 990;

// Member order matters. regras is built on *cadastros, cadastros on *s, and the database file of s
// lies in dir. Destruction runs in reverse, so the directory goes last. The objects sit behind
// unique_ptr, so the references between them survive a move of Loja.
struct Loja
{
    QTemporaryDir dir;
    std::unique_ptr<vx::Session> s;
    std::unique_ptr<vx::nfe::CadastrosDaNota> cadastros;
    std::unique_ptr<vx::nfe::RegrasDaNota> regras;
};

// Built on the first call and then shared by both benchmarks, which call it before their timing
// loops so the setup stays unmeasured. Quantities and customer left by one run are what the next
// one finds.
Loja &loja()
{
    static Loja l = [] {
        Loja n;
        vx::TVendrixDbConnectionInfo info;
        info.Driver = vx::tddSQLite;
        info.DriverID = u"SQLite"_s;
        info.Database = n.dir.filePath(u"bench.db"_s);
        n.s = std::make_unique<vx::Session>(info);
        n.s->open();
        vx::AtualizarEstruturaDoBanco(*n.s);
        // One transaction spans all the inserts; without it SQLite would commit each of the 990
        // item rows on its own.
        vx::Transaction tx(*n.s);
        n.s->command(u"INSERT INTO T_EMP (CDEMP, DEEMP, ESTEMP, ALIQINTERNA, REGFISC, INDUSTRIA, IMPSUBS) "
                     "VALUES (1, 'LOJA', 'SP', 18, 'LR', 'S', 'S')"_s);
        n.s->command(u"INSERT INTO T_CST (CODCST, ICMS_L, ICMS_F, PERSUBSTRIB, CFOPINT, CFOPEXT, REDUZBC) VALUES "
                     "('000', 18, 12, 0, '5102', '6102', 'N'), ('020', 12, 12, 0, '5102', '6102', 'S'), "
                     "('010', 18, 12, 40, '5401', '6401', 'N')"_s);
        // Covers each code the T_CST rows name in CFOPINT and CFOPEXT.
        n.s->command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI) VALUES ('5102', 'VENDA', 'S'), "
                     "('6102', 'VENDA', 'S'), ('5401', 'VENDA ST', 'S'), ('6401', 'VENDA ST', 'S')"_s);
        n.s->command(u"INSERT INTO T_CLASFIS (CODCLA, REST_ICMS) VALUES ('11111111', 7), ('22222222', 0)"_s);
        // Customer 1 is in the company's own state, SP, and customer 2 in MG, so a switch between
        // them changes the state.
        n.s->command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, TIPOCLI, ESTCLI, ALIQINTERNA) VALUES "
                     "(1, 1, 'CLIENTE', 'J', 'SP', 18), (2, 1, 'DE FORA', 'J', 'MG', 18)"_s);
        const char *csts[] = {"000", "020", "010"};
        // Item 1 gets CST 020, price 11.37 and class 11111111; item 2 gets 010, 12.37 and
        // 22222222. Each CST covers 330 items, and prices range from 10.37 to 59.37.
        for (int i = 1; i <= Itens; ++i)
            n.s->command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CODCST, PRECO, CUSTO, PESOBR, CLASFIS, "
                         "CODNCM) VALUES (?, 1, ?, 'UN', ?, ?, 1, 1, ?, ?)"_s,
                         {i, u"ITEM "_s + QString::number(i), QString::fromLatin1(csts[i % 3]),
                          QString::number(10 + i % 50) + u".37"_s, i % 2 ? u"11111111"_s : u"22222222"_s,
                          i % 2 ? u"11111111"_s : u"22222222"_s});
        tx.commit();
        n.cadastros = std::make_unique<vx::nfe::CadastrosDaNota>(*n.s);
        n.regras = std::make_unique<vx::nfe::RegrasDaNota>(*n.cadastros);
        auto &r = *n.regras;
        r.empresa = *vx::orm::TSimpleDAO<vx::TT_EMP>(vx::orm::TSimpleQuery::New(*n.s)).Find(1);
        r.cliente = n.cadastros->BuscarCliente(1);
        r.estado.empresaDoPedido = 1;
        for (int i = 1; i <= Itens; ++i) {
            vx::nfe::ItemDaNota it;
            it.cditem = i;
            r.itens.push_back(it);
            // Takes a position, so the row must already be in the list: item 1 is posted as row 0.
            r.GravarItem(r.itens.size() - 1, true);
        }
        r.cab.vldes = vx::Currency::fromInt(100);
        // The screen's caches are warm after the first pass.
        r.SairDoCliente(u"2"_s);
        return n;
    }();
    return l;
}

void BM_GravarUmaLinhaDe990(benchmark::State &state)
{
    auto &r = *loja().regras;
    int k = 0;
    for (auto _ : state) {
        // Walks the rows in turn and wraps: k = 992 posts quantity 3 to row 2.
        auto &it = r.itens[std::size_t(k % Itens)];
        it.qtde = vx::Currency::fromInt(1 + k % 5);
        r.GravarItem(std::size_t(k % Itens), false);
        ++k;
    }
    state.counters["linhas"] = double(r.itens.size());
}
BENCHMARK(BM_GravarUmaLinhaDe990)->Unit(benchmark::kMillisecond);

void BM_ReclassificarOsItensParaOutroCliente(benchmark::State &state)
{
    auto &r = *loja().regras;
    int k = 0;
    for (auto _ : state) {
        // Cleared before each switch, so no CFOP from the previous customer is in place when
        // SairDoCliente runs.
        r.cfop = vx::TT_CFOP();
        // k = 0 picks customer 2 and k = 1 customer 1, so consecutive iterations change the state.
        r.SairDoCliente(k++ % 2 ? u"1"_s : u"2"_s);
    }
}
BENCHMARK(BM_ReclassificarOsItensParaOutroCliente)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, [] {}, [] {});
}
