// An NFC-e of the counter through the SEFAZ stand-in on loopback: the status
// query and the synchronous authorisation (signing, schema check, the SOAP
// exchange with the client certificate and the nfeProc). The CPU column is
// the client's thread alone; the goal is at most 10 ms per call, and the
// counter "conexoes_novas" (TLS handshakes per call after the first) 0.
// The stand-in skips its own signature check here, which is not client time.
#include "NFeFixtures.h"

#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/component/WebServices.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/TestEnv.h"

#include "bench/support/BancosDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

struct Ambiente
{
    vx::test::ScopedHome home;
    vx::test::SefazStandIn sefaz{vx::test::SefazStandIn::Opcoes{.verificarAssinaturas = false}};
    std::unique_ptr<TVIVoNFe> nfe;
    int numero = 1;

    Ambiente()
    {
        QFile tabela(home.path() + u"/VIVoNFeServicos.ini"_s);
        tabela.open(QIODevice::WriteOnly);
        tabela.write(sefaz.tabelaDeServicos({u"NFCe_SP_H"_s}).toUtf8());
        tabela.close();
        nfe = std::make_unique<TVIVoNFe>();
        TConfiguracoesNFe &c = nfe->Configuracoes();
        c.Geral().setModeloDF(TpcnModeloDF::moNFCe);
        c.Geral().setIdCSC(u"1"_s);
        c.Geral().setCSC(u"0123456789ABCDEF0123456789ABCDEF"_s);
        c.Geral().Salvar = false;
        c.Arquivos().Salvar = false;
        c.WebServices().setArquivoCA(vx::test::TestPki::instance().caFile());
        c.WebServices().TimeZoneConf.ModoDeteccao = vx::dfe::TTimeZoneModoDeteccao::tzPCN;
        c.Arquivos().setPathSchemas(QStringLiteral(VX_NFE_SCHEMAS));
        c.Certificados().setDadosPFX(vx::test::SefazPki::a1().pkcs12);
        c.Certificados().setSenha(QString::fromLatin1(vx::test::SefazPki::a1().senha));
    }

    void novaNFCe()
    {
        TNotasFiscais &notas = nfe->NotasFiscais();
        notas.Clear();
        NotaFiscal &n = notas.Add();
        preencherCabecalho(n.NFe(), 65, numero++);
        adicionarItem(n.NFe(), u"7891000100103"_s, u"ARROZ TIPO 1 5KG"_s, "1.0000", "12.50");
        totalizar(n.NFe());
        pagarEmDinheiro(n.NFe());
    }
};

Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

void BM_StatusServico(benchmark::State &state)
{
    Ambiente &a = ambiente();
    a.nfe->WebServices().StatusServico.Executar();
    const int antes = a.nfe->SSL().ConexoesAbertas();
    for (auto _ : state)
        benchmark::DoNotOptimize(a.nfe->WebServices().StatusServico.Executar());
    state.counters["conexoes_novas"] = a.nfe->SSL().ConexoesAbertas() - antes;
    state.counters["goal_conexoes_novas"] = 0;
    state.counters["goal_ms"] = 10;
}
BENCHMARK(BM_StatusServico)->Unit(benchmark::kMillisecond);

void BM_AutorizacaoNFCe(benchmark::State &state)
{
    Ambiente &a = ambiente();
    a.novaNFCe();
    a.nfe->Enviar(1, false, true, false);
    const int antes = a.nfe->SSL().ConexoesAbertas();
    for (auto _ : state) {
        state.PauseTiming();
        a.novaNFCe();
        state.ResumeTiming();
        if (!a.nfe->Enviar(1, false, true, false))
            state.SkipWithError("not authorised");
    }
    state.counters["conexoes_novas"] = a.nfe->SSL().ConexoesAbertas() - antes;
    state.counters["goal_conexoes_novas"] = 0;
    state.counters["goal_ms"] = 10;
}
BENCHMARK(BM_AutorizacaoNFCe)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, [] {}, [] {});
}
