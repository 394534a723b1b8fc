// The product search over a catalogue of 1,000,000 products (or
// VENDRIX_BENCH_PRODUCTS), on SQLite and on PostgreSQL over loopback:
//   Products/Contains/<engine>    the first page (50 rows) of a text found
//                                 anywhere in description, maker, supplier's
//                                 code or barcode, a different term each time
//                                 from a mix of rare and common ones;
//   Products/BeginsWith/<engine>  the same, at the beginning;
//   Products/ByCode/<engine>      one product by its code;
//   Products/*AfterAFifthRenamed/<engine>  the first two after every fifth
//                                 product was renamed (run last).
// Reports ms per call and the 95th percentile, for the first pages also by
// kind of term (rare mark, type word, maker, barcode). Goals: first pages p95 at
// most 100 ms; a product by code at most 5 ms.
// PostgreSQL needs the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB).
// Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/EsquemaBase.h"
#include "core/procedures/SqlSupport.h"
#include "stock/products/BuscaDeProdutos.h"

#include "tests/support/BancosSemeados.h"

#include "bench/support/BancosDeBenchmark.h"
#include "bench/support/LojaDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

int produtos()
{
    return bench::Tamanho("VENDRIX_BENCH_PRODUCTS", 1000000, 2000);
}

const char *const Tipos[] = {"CAFE", "ARROZ", "FEIJAO", "ACUCAR", "OLEO", "SABAO", "BISCOITO", "MACARRAO",
                             "LEITE", "FARINHA", "SUCO", "DETERGENTE", "SHAMPOO", "CHOCOLATE", "MOLHO", "VINAGRE"};
const char *const Marcas[] = {"SANTA CLARA", "TIO JOAO", "CAMIL", "UNIAO", "SOYA", "YPE", "PIRAQUE", "RENATA"};
const char *const Medidas[] = {"500G", "1KG", "5KG", "900ML", "200G", "2L", "350ML", "1L"};

enum class Engine { SQLite, PostgreSQL };

void semear(Session &s)
{
    AtualizarEstruturaDoBanco(s);
    // The catalogue goes in without the search's trigram index, which is
    // then built from it as the migration builds it for an existing
    // catalogue: kept row by row, a million products took most of an hour
    // here (on SQLite the insert trigger's table and places are filled
    // only when it is missing; on PostgreSQL only the missing GIN indexes are made).
    if (s.dialect().isSQLite()) {
        s.command(u"DROP TRIGGER IF EXISTS %1"_s.arg(QLatin1String(GatilhoDeInclusao)));
    } else {
        for (const char *c : {"deitem", "mrcitem", "cod_do_fab", "barcodeit"})
            s.command(u"DROP INDEX IF EXISTS ix_t_itens_trgm_%1"_s.arg(QLatin1String(c)));
        // The search table is filled from the catalogue when its trigger is
        // missing, its trigram index made afterwards.
        s.command(u"DROP TRIGGER IF EXISTS tg_itens_busca ON t_itens"_s);
        s.command(u"DROP INDEX IF EXISTS ix_t_itens_busca_trgm"_s);
    }
    // The catalogue's other indexes are built after it too, as a login
    // builds a missing one: kept row by row in description order, the
    // search's wide index alone made the seed several times longer.
    QList<IndiceDoEsquema> indices;
    for (const IndiceDoEsquema &ix : EsquemaBase::Indices())
        if (ix.tabela.compare(u"T_ITENS"_s, Qt::CaseInsensitive) == 0) {
            indices << ix;
            s.command(u"DROP INDEX IF EXISTS %1"_s.arg(ix.nome));
        }
    s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'LOJA')"_s);
    // A transaction per 50,000 products: one transaction of the whole
    // catalogue grows SQLite's write-ahead log past a gigabyte, and every
    // page read then searches it.
    std::optional<Transaction> tx;
    tx.emplace(s);
    QList<QVariantList> linhas;
    auto gravar = [&] {
        for (const BatchStatement &b : procedures::sql::insertStatements(
                 s.dialect(), u"T_ITENS"_s,
                 {"CDITEM", "CDEMP", "DEITEM", "MRCITEM", "COD_DO_FAB", "BARCODEIT", "UNDVEN", "ATIVOSN", "PRECO"},
                 linhas))
            s.command(b.sql, b.values);
        linhas.clear();
    };
    const int n = produtos();
    for (int i = 1; i <= n; ++i) {
        linhas << QVariantList{i,
                               1,
                               u"%1 %2 %3 %4"_s.arg(QLatin1String(Tipos[i % 16]), QLatin1String(Marcas[(i / 16) % 8]),
                                                    QLatin1String(Medidas[(i / 128) % 8]), bench::MarcaDoNumero(i)),
                               QLatin1String(Marcas[(i / 16) % 8]).left(20),
                               u"F%1"_s.arg(i, 8, 10, QChar(u'0')),
                               QString::number(7890000000000LL + i),
                               u"UN"_s,
                               u"S"_s,
                               u"9.90"_s};
        if (linhas.size() == 2000)
            gravar();
        if (i % 50000 == 0) {
            tx->commit();
            tx.emplace(s);
        }
    }
    gravar();
    tx->commit();
    for (const IndiceDoEsquema &ix : indices)
        s.command(u"CREATE %1INDEX %2 ON %3 (%4)%5"_s.arg(ix.unico ? u"UNIQUE "_s : QString(), ix.nome, ix.tabela,
                                                           ix.colunas.join(u", "_s),
                                                           ix.onde.isEmpty() ? QString() : u" WHERE "_s + ix.onde));
    for (const QString &sql : CriarBuscaDeProdutos(s.dialect()))
        s.command(sql);
    EsquemaBase::atualizarEstatisticas(s, {u"T_ITENS"_s});
    // As autovacuum leaves a catalogue that was written a while ago: the
    // visibility map set, so that an index holding the columns is read
    // without the table.
    if (s.dialect().isPostgreSQL())
        s.command(u"VACUUM (ANALYZE) t_itens, %1"_s.arg(QLatin1String(TabelaDaBuscaDeProdutos)));
}

test::BancosSemeados &lojas()
{
    static test::BancosSemeados todas(u"vxbenchproducts"_s, semear);
    return todas;
}

Session *loja(benchmark::State &state, Engine engine)
{
    return lojas().abrir(state, engine == Engine::PostgreSQL);
}

// A mix of terms: a rare mark (a few products), a common word (many), a
// maker and a piece of a barcode; each time another one.
QString termo(int i, bool inicio)
{
    switch (i % 4) {
    case 0: return bench::MarcaDoNumero(7919 * i % produtos()).left(inicio ? 4 : 3);
    case 1: return QLatin1String(Tipos[i % 16]).left(inicio ? 5 : 4);
    case 2: return QLatin1String(Marcas[i % 8]).left(5);
    default: return QString::number(7890000000000LL + 7919LL * i % produtos()).mid(inicio ? 0 : 6, 7);
    }
}

void percentil(benchmark::State &state, std::vector<double> &tempos, const char *nome = "p95_ms")
{
    if (tempos.empty())
        return;
    std::sort(tempos.begin(), tempos.end());
    state.counters[nome] = tempos[std::min(tempos.size() - 1, size_t(double(tempos.size()) * 0.95))];
}

// A fifth of the catalogue renamed after the search was built (every fifth
// product, so each kind of term has some): on SQLite those products leave
// the trigram table's ordered places (a quarter would fill it again at the
// next login), on PostgreSQL the search table's rows of them move off their
// pages. Done once, by the first benchmark that asks for it.
void mudarUmQuinto(Session &s)
{
    if (s.scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 5"_s).toString().endsWith(u" N"_s))
        return;
    Transaction tx(s);
    s.command(u"UPDATE T_ITENS SET DEITEM = DEITEM || ' N' WHERE CDITEM % 5 = 0"_s);
    tx.commit();
    EsquemaBase::atualizarEstatisticas(s, {u"T_ITENS"_s});
}

void pagina(benchmark::State &state, Engine engine, stock::PedidoDeBusca::Modo modo, bool mudado)
{
    Session *s = loja(state, engine);
    if (!s)
        return;
    if (mudado)
        mudarUmQuinto(*s);
    stock::BuscaDeProdutos busca(*s);
    std::vector<double> tempos;
    // The same by kind of term, to see which one sets the percentile.
    std::vector<double> porTipo[4];
    int i = 0;
    for (auto _ : state) {
        stock::PedidoDeBusca p;
        p.modo = modo;
        p.texto = termo(++i, modo == stock::PedidoDeBusca::Modo::ComecaCom);
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(busca.Pagina(p));
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
        porTipo[i % 4].push_back(tempos.back());
    }
    percentil(state, tempos);
    const char *const nomes[] = {"p95_rare_ms", "p95_type_ms", "p95_maker_ms", "p95_barcode_ms"};
    for (int k = 0; k < 4; ++k)
        percentil(state, porTipo[k], nomes[k]);
    state.counters["goal_ms"] = 100;
}

void porCodigo(benchmark::State &state, Engine engine)
{
    Session *s = loja(state, engine);
    if (!s)
        return;
    stock::BuscaDeProdutos busca(*s);
    std::vector<double> tempos;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(busca.PorCodigo(1 + 7919 * ++i % produtos(), 1));
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    percentil(state, tempos);
    state.counters["goal_ms"] = 5;
}

void registerAll()
{
    for (const auto &[engine, nome] : {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL"}}) {
        benchmark::RegisterBenchmark((std::string("Products/Contains/") + nome).c_str(), pagina, engine,
                                     stock::PedidoDeBusca::Modo::Contem, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(vx::bench::Tamanho(200, 5));
        benchmark::RegisterBenchmark((std::string("Products/BeginsWith/") + nome).c_str(), pagina, engine,
                                     stock::PedidoDeBusca::Modo::ComecaCom, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(vx::bench::Tamanho(200, 5));
        benchmark::RegisterBenchmark((std::string("Products/ByCode/") + nome).c_str(), porCodigo, engine)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(vx::bench::Tamanho(1000, 5));
        // After the others: it changes the catalogue.
        for (const auto &[modo, caso] : {std::pair{stock::PedidoDeBusca::Modo::Contem, "Contains"},
                                         std::pair{stock::PedidoDeBusca::Modo::ComecaCom, "BeginsWith"}})
            benchmark::RegisterBenchmark((std::string("Products/") + caso + "AfterAFifthRenamed/" + nome).c_str(),
                                         pagina, engine, modo, true)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(vx::bench::Tamanho(200, 5));
    }
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] { lojas().fechar(); });
}
