// The customer import of a 100,000-line file, on SQLite and on PostgreSQL
// over loopback: Registers/Import/<engine> reads the file, matches every
// line by name, document and registration and writes it in its own
// transaction (new customers the first time). Goal: at most 60 s per run.
// PostgreSQL needs the test cluster (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB).
// Run the Release build.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "registers/auxiliary/ImportacaoDeCadastros.h"

#include "tests/support/TestCluster.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

constexpr int Linhas = 100000;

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

void importar(benchmark::State &state, bool postgres)
{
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
    const QString arquivo = arquivoDeClientes(dir);
    for (auto _ : state) {
        state.PauseTiming();
        if (postgres)
            esquema = std::make_unique<test::ScopedPostgresSchema>(u"vxbenchimport"_s);
        else
            QFile::remove(info.Database);
        Session s(info);
        s.open();
        AtualizarEstruturaDoBanco(s);
        state.ResumeTiming();
        registers::ImportacaoDeCadastros importacao(s, registers::LeiauteDeImportacao::Clientes,
                                                    [] { return QDateTime::currentDateTime(); });
        const registers::ResultadoDaImportacao r = importacao.importar(arquivo, true);
        if (r.importados != Linhas)
            state.SkipWithError("not every line was imported");
        state.PauseTiming();
        s.close();
        esquema.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = Linhas;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Registers/Import/SQLite", importar, false)
        ->Unit(benchmark::kSecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("Registers/Import/PostgreSQL", importar, true)
        ->Unit(benchmark::kSecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
