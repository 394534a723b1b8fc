// The register import of a 100,000-line file into a new database, on
// SQLite and on PostgreSQL over loopback:
//   Registers/Import/<engine>        customers: every line matched by name,
//                                    document and registration and written
//                                    (new customers the first time); goal:
//                                    at most 60 s per run;
//   Registers/ImportItems/<engine>   products: every line matched by
//                                    description and barcode and written
//                                    with its balance rows, the search's
//                                    triggers keeping their tables; goal: at
//                                    most 30 s per run, and the same rate
//                                    for the second half of the file as for
//                                    the first ("segunda_metade_s" against
//                                    "primeira_metade_s": the triggers must
//                                    not slow down as the tables fill).
// PostgreSQL needs the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB).
// Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "registers/auxiliary/ImportacaoDeCadastros.h"

#include "tests/support/ItensParaImportar.h"
#include "tests/support/TestCluster.h"

#include "bench/support/BancosDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <tuple>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

const int Linhas = vx::bench::Tamanho(100000, 500);

QString arquivoDeClientes(const QTemporaryDir &dir)
{
    const QString caminho = dir.filePath(u"clientes.csv"_s);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("Codigo;Nome;Fantasia;Documento;IE;Endereco;Cidade;UF;CEP;Contato;Fone;Email;Cadastro;Ref;Ativ\n");
    for (int i = 0; i < Linhas; ++i)
        f.write(u"%1;CLIENTE %1 DA SILVA;;%2;%3;Rua %4 %1 - Centro;Manaus;AM;69000000;;(92) 98765-%5;c%1@x.com;"
                "01/02/2020;;\n"_s.arg(i)
                    .arg(10000000000LL + i)
                    .arg(i % 1000)
                    .arg(i % 97)
                    .arg(i % 10000, 4, 10, QLatin1Char('0'))
                    .toUtf8());
    return caminho;
}

void importar(benchmark::State &state, bool postgres, registers::LeiauteDeImportacao leiaute)
{
    const bool itens = leiaute == registers::LeiauteDeImportacao::Itens;
    QTemporaryDir dir;
    TVendrixDbConnectionInfo info;
    std::unique_ptr<test::ScopedPostgresSchema> esquema;
    if (postgres) {
        info = test::postgresAdminInfo();
        if (info.Server.isEmpty()) {
            state.SkipWithError("no PostgreSQL server (VENDRIX_TEST_PG_HOST)");
            for (auto _ : state) {
            }
            return;
        }
    } else {
        info.Driver = tddSQLite;
        info.DriverID = u"SQLite"_s;
        info.Database = dir.filePath(u"bench.db"_s);
    }
    QString arquivo = dir.filePath(u"itens.csv"_s);
    if (!itens)
        arquivo = arquivoDeClientes(dir);
    else if (!test::EscreverItensParaImportar(arquivo, Linhas))
        arquivo.clear();
    if (arquivo.isEmpty()) {
        state.SkipWithError("the file could not be written");
        for (auto _ : state) {
        }
        return;
    }
    double primeira = 0, segunda = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (postgres)
            esquema = std::make_unique<test::ScopedPostgresSchema>(u"vxbenchimport"_s);
        else
            QFile::remove(info.Database);
        Session s(info);
        s.open();
        AtualizarEstruturaDoBanco(s);
        if (itens)
            s.command(u"INSERT INTO T_EMP (CDEMP) VALUES (1), (2)"_s);
        state.ResumeTiming();
        registers::ImportacaoDeCadastros importacao(s, leiaute, [] { return QDateTime::currentDateTime(); });
        QElapsedTimer relogio;
        relogio.start();
        const registers::ResultadoDaImportacao r = importacao.importar(arquivo, true, [&](int feitas, int total) {
            if (feitas == total / 2)
                primeira = double(relogio.elapsed()) / 1000;
            return true;
        });
        segunda = double(relogio.elapsed()) / 1000 - primeira;
        if (r.importados != Linhas)
            state.SkipWithError("not every line was imported");
        state.PauseTiming();
        s.close();
        esquema.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = Linhas;
    state.counters["goal_s"] = itens ? 30 : 60;
    if (itens) {
        state.counters["primeira_metade_s"] = primeira;
        state.counters["segunda_metade_s"] = segunda;
    }
}

void registerAll()
{
    using L = registers::LeiauteDeImportacao;
    for (const auto &[nome, postgres, leiaute] :
         {std::tuple{"Registers/Import/SQLite", false, L::Clientes}, std::tuple{"Registers/Import/PostgreSQL", true, L::Clientes},
          std::tuple{"Registers/ImportItems/SQLite", false, L::Itens},
          std::tuple{"Registers/ImportItems/PostgreSQL", true, L::Itens}})
        benchmark::RegisterBenchmark(nome, importar, postgres, leiaute)
            ->Unit(benchmark::kSecond)
            ->UseRealTime()
            ->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registerAll, [] {});
}
