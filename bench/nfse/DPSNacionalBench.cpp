// One national DPS built from its field table, signed with the company's
// certificate and packed as the API takes it (gzip in Base64), as the NFC-e
// is measured. The goal: 5 ms or less a DPS in a Release build.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TransporteNacionalNFSe.h"
#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroNacionalDeTesteNFSe.h"

#include "bench/support/Executar.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// Fills the model once; the benchmark copies it for each DPS. The caller passes the CNPJ of the
// configured issuer, so provider and issuer agree.
TNFSe nota(const QString &cnpj)
{
    TNFSe n;
    n.IdentificacaoRps.Numero = u"15"_s;
    n.IdentificacaoRps.Serie = u"1"_s;
    n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(9, 30));
    n.Competencia = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
    n.verAplic = u"Vendrix 1.0"_s;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = cnpj;
    // The same town code appears in the service below and in setCodigoMunicipio in the benchmark;
    // change them together.
    n.Prestador.Endereco.CodigoMunicipio = u"9990002"_s;
    n.Prestador.Endereco.UF = u"SP"_s;
    n.OptanteSN = TOptanteSN::osnOptanteMEEPP;
    n.Servico.CodigoMunicipio = u"9990002"_s;
    n.Servico.ItemListaServico = u"010101"_s;
    n.Servico.Discriminacao = u"Analise e desenvolvimento de sistemas"_s;
    n.Servico.Valores.ValorServicos = *vx::dfe::Decimal::parse(u"1500.00"_s);
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"52998224725"_s;
    n.Tomador.RazaoSocial = u"Maria da Silva"_s;
    n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
    n.Tomador.Endereco.CEP = u"01001000"_s;
    n.Tomador.Endereco.Endereco = u"Rua das Flores"_s;
    n.Tomador.Endereco.Numero = u"100"_s;
    n.Tomador.Endereco.Bairro = u"Centro"_s;
    return n;
}

// Configures the component outside the timing loop, then times the whole cycle for one note: list
// cleared, model copied, DPS generated, text packed.
void BM_DpsAssinadaEEmpacotada(benchmark::State &state)
{
    vx::test::ScopedHome home;
    QTemporaryDir salvos;
    // Declared before nfse, so it outlives the component constructed with it.
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    // Static, so the table is parsed once even though the library may call this function several
    // times, and it outlives each nfse that is given it.
    static const RegistroDeProvedores registro =
        RegistroDeProvedores::DoTexto(u"PadraoNacional;*;*;TVIVoNFSeProviderPadraoNacional;nacional;\n"_s);
    TVIVoNFSeProviderPadraoNacional::Registrar();
    TConfiguracoesNFSe &cfg = nfse.Configuracoes();
    // No call is made: the endpoint only has to be there.
    vx::test::MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, u"https://127.0.0.1:9/SefinNacional"_s);
    cfg.setRegistro(registro);
    // Answers every provider row with an empty IniFile, so the definition adds no settings.
    nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return vx::IniFile(); };
    cfg.Geral().setCodigoMunicipio(9990002);
    cfg.Arquivos().setPathSalvar(salvos.path());
    // Keeps saved files out of the measured time; the path above still points to a temporary
    // directory, removed on return.
    cfg.Arquivos().Salvar = false;
    const TNFSe modelo = nota(cfg.Geral().Emitente.CNPJ);
    qint64 bytes = 0;
    for (auto _ : state) {
        // Without this the list would grow with each iteration and Items(0) would remain the first
        // note instead of the one just added.
        nfse.NotasFiscais().Clear();
        // A fresh copy each time, so nothing generation writes into a note reaches the next
        // iteration.
        nfse.NotasFiscais().New().NFSe() = modelo;
        nfse.GerarLote(u"1"_s, 1, TmodoEnvio::meUnitario);
        const QString pacote = TransporteNacionalNFSe::Empacotar(nfse.NotasFiscais().Items(0).XmlRps);
        // Base64 is plain ASCII, so the QString's length equals the byte count.
        bytes = pacote.size();
        benchmark::DoNotOptimize(bytes);
    }
    // Checked after the loop to stay out of the time; the first error's description becomes the
    // case's message.
    if (!nfse.WebService().Gerar.Erros.isEmpty())
        state.SkipWithError(nfse.WebService().Gerar.Erros.first().Descricao.toStdString().c_str());
    state.counters["bytes"] = double(bytes);
    // Only reported beside the time; this function does not compare the two.
    state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_DpsAssinadaEEmpacotada)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A DPS the generator refused ends the program with a failure.
    return vx::bench::ExecutarBenchmarks(argc, argv, {}, {});
}
