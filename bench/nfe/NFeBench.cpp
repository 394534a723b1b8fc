// Building, writing and signing an NF-e of 1, 50 and 990 items: the model
// filled as the counter fills it, the XML writer with every field rule, the
// enveloped signature, the text of the file, and all of it as the document
// list does it; beside xmlsec itself signing the same unsigned text in
// process (parsed, its signature template filled, written back to text).
// Goal: BM_MontarGerarEAssinar (model to signed text) ≤ 1.5 × xmlsec on the
// same document in the same run ("xmlsec_ms", "ratio", "goal_ratio",
// "goal_ms"). Run the Release build.
#include "NFeFixtures.h"

#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/xml/NFeAssinatura.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "tests/support/TestCertificate.h"

#include "bench/support/Executar.h"
#include "bench/support/XmlsecSozinho.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

const CertificadoA1 &certificado()
{
    return *vx::test::testSigningCertificate();
}

void montar(TNFe &nfe, int itens)
{
    preencherCabecalho(nfe, 55, 1000);
    for (int i = 1; i <= itens; ++i)
        adicionarItem(nfe, QString::number(i), u"Produto de mercearia "_s + QString::number(i), "1.25", "3.1999999999");
    totalizar(nfe);
    pagarEmDinheiro(nfe);
}

void BM_Montar(benchmark::State &state)
{
    for (auto _ : state) {
        TNFe nfe;
        montar(nfe, int(state.range(0)));
        benchmark::DoNotOptimize(nfe.Total.ICMSTot.vNF);
    }
}

void BM_Gerar(benchmark::State &state)
{
    TNFe nfe;
    montar(nfe, int(state.range(0)));
    TNFeXmlWriter writer(nfe);
    for (auto _ : state) {
        writer.GerarXml();
        benchmark::DoNotOptimize(writer.Document().XmlBytes().size());
    }
}

// The unsigned text of the document the model makes: what xmlsec is given.
QByteArray textoSemAssinatura(int itens)
{
    TNFe nfe;
    montar(nfe, itens);
    TNFeXmlWriter writer(nfe);
    writer.GerarXml();
    return writer.Document().XmlBytes();
}

void BM_MontarGerarEAssinar(benchmark::State &state)
{
    certificado();
    QElapsedTimer relogio;
    qint64 ns = 0;
    for (auto _ : state) {
        relogio.start();
        TNFe nfe;
        montar(nfe, int(state.range(0)));
        TNFeXmlWriter writer(nfe);
        TNFeAssinatura::Assinar(writer, certificado());
        benchmark::DoNotOptimize(TNFeAssinatura::Xml(writer).size());
        ns += relogio.nsecsElapsed();
    }
    const double limite = vx::bench::msDoXmlsec(textoSemAssinatura(int(state.range(0))));
    vx::bench::ContarContraXmlsec(state, double(ns) / 1e6 / double(state.iterations()), limite);
}

// The limit alone: xmlsec on the same unsigned text.
void BM_Xmlsec(benchmark::State &state)
{
    const QByteArray texto = textoSemAssinatura(int(state.range(0)));
    for (auto _ : state)
        if (vx::bench::xmlsec().assinar(texto) == 0)
            state.SkipWithError("xmlsec did not sign the document");
}

// What the program calls: the list's document generated once, signed, given
// its text.
void BM_NotaFiscalAssinar(benchmark::State &state)
{
    TConfiguracaoNotasFiscais cfg;
    cfg.Certificado = vx::test::testSigningCertificate();
    cfg.Salvar = false;
    TNotasFiscais lista(cfg);
    NotaFiscal &nota = lista.Add();
    montar(nota.NFe(), int(state.range(0)));
    for (auto _ : state) {
        nota.Assinar();
        benchmark::DoNotOptimize(nota.XMLAssinado().size());
    }
}

// The signature alone: generation is paused out of the measure.
void BM_Assinar(benchmark::State &state)
{
    certificado();
    TNFe nfe;
    montar(nfe, int(state.range(0)));
    TNFeXmlWriter writer(nfe);
    for (auto _ : state) {
        state.PauseTiming();
        nfe.signature.Clear();
        writer.GerarXml();
        TVIVoXmlNode *raiz = writer.Document().Root();
        TVIVoXmlNode *inf = raiz->Childrens().FindAnyNs(u"infNFe"_s);
        state.ResumeTiming();
        AssinadorXml::assinar(writer.Document(), inf, raiz, certificado());
    }
}

} // namespace

BENCHMARK(BM_Assinar)->Arg(1)->Arg(50)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Montar)->Arg(1)->Arg(50)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gerar)->Arg(1)->Arg(50)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MontarGerarEAssinar)->Arg(1)->Arg(50)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotaFiscalAssinar)->Arg(1)->Arg(50)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xmlsec)->Arg(1)->Arg(50)->Arg(990)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, [] {}, [] {});
}
