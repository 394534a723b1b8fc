// A counter sale's NFC-e from its recorded rows, of 20 items and of 990 (the
// most an NFC-e holds): the document built, written, signed (with its QR
// code) and validated, as the issuing run does before it sends, beside
// xmlsec itself signing the same document in process (parsed from its text,
// its signature template filled, written back to text), measured in the same
// run:
//   NFCe/whole/N       rows to the validated signed text, and everything
//                      built for it destroyed;
//   NFCe/writer/N      the model written as the unsigned tree and its text;
//   NFCe/signing/N     the written tree signed, the QR code put in, its text;
//   NFCe/validation/N  the signed text validated against the schema;
//   NFCe/xmlsec/N      the limit: xmlsec alone on the unsigned text, its
//                      tree, context and output freed.
// Goal: whole ≤ 1.5 × xmlsec in the same run. Run the Release build.

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfe/envio/GeracaoDaNFCe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "bench/support/Executar.h"
#include "bench/support/XmlsecSozinho.h"
#include "tests/support/TestCertificate.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {

RegistrosDaNota venda(int itens)
{
    RegistrosDaNota r;
    r.empresa.SetCNPJEMP(u"11222333000181"_s);
    r.empresa.SetIEEMP(u"110042490114"_s);
    r.empresa.SetDEEMP(u"MERCEARIA SAO JOAO LTDA"_s);
    r.empresa.SetENDEMP(u"AV PAULISTA"_s);
    r.empresa.SetNUMEMP(u"1578"_s);
    r.empresa.SetBAIEMP(u"BELA VISTA"_s);
    r.empresa.SetCEPEMP(u"01310200"_s);
    r.empresa.SetESTEMP(u"SP"_s);
    r.empresa.SetREGFISC(u"RN"_s);
    r.empresaAtual = r.empresa;
    r.codigoDoConsumidor = 1;
    r.cliente.SetCDCLI(1);
    r.cidadeDaEmpresa = {3550308, u"Sao Paulo"_s, u"SP"_s};
    r.cidadeDoCliente = r.cidadeDaEmpresa;
    r.natOp = u"VENDA DE MERCADORIA"_s;
    r.nota.SetNUMNF(1234);
    r.nota.SetSERIE(u"1"_s);
    r.nota.SetNRVEN(501);
    r.nota.SetCDCLI(1);
    r.nota.SetMODELO(u"65"_s);
    r.nota.SetCPFNFC(u"00000000000"_s);
    r.nota.SetEMIS(QDateTime(QDate(2026, 12, 19), QTime(10, 30)));
    for (int i = 0; i < itens; ++i) {
        ItemDaNotaEmitida it;
        it.CDITEM = 100 + i;
        it.DEITEM = u"PRODUTO %1"_s.arg(i);
        it.UND = u"UN"_s;
        it.QTDE = Currency::fromInt(1 + i % 3);
        it.PRECO = *vx::dfe::Decimal::parse(u"7.49");
        it.CODCST = u"000"_s;
        it.PICMS = Currency::fromInt(18);
        it.CODCLA = u"22021000"_s;
        it.CFOP = u"5102"_s;
        r.itens.push_back(it);
    }
    return r;
}

TConfiguracaoNotasFiscais configuracao()
{
    TConfiguracaoNotasFiscais cfg;
    cfg.ModeloDF = TpcnModeloDF::moNFCe;
    cfg.Salvar = false;
    cfg.Certificado = vx::test::testSigningCertificate();
    cfg.PathSchemas = QStringLiteral(VX_NFE_SCHEMAS);
    cfg.QRCode.URLQRCode = u"https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode"_s;
    cfg.QRCode.URLConsultaNFCe = u"https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"_s;
    cfg.QRCode.IdCSC = u"1"_s;
    cfg.QRCode.CSC = u"0123456789ABCDEF0123456789ABCDEF"_s;
    return cfg;
}

// The list's document made from the rows, as the issuing run makes it.
NotaFiscal &gerarDasLinhas(TNotasFiscais &lista, const RegistrosDaNota &registros)
{
    NotaFiscal &nota = lista.Add();
    TT_NFS linha = registros.nota;
    GeracaoDaNFCe(registros, {}).Gerar(nota.NFe(), linha);
    nota.NFe().Ide.verProc = u"Vendrix"_s;
    return nota;
}

// The unsigned text of the document the rows make.
QByteArray textoSemAssinatura(const RegistrosDaNota &registros)
{
    TNotasFiscais lista(configuracao());
    return gerarDasLinhas(lista, registros).GerarXML().toUtf8();
}

void Inteira(benchmark::State &state)
{
    const RegistrosDaNota registros = venda(int(state.range(0)));
    const TConfiguracaoNotasFiscais cfg = configuracao();
    QElapsedTimer relogio;
    qint64 ns = 0;
    qint64 antesDeDestruir = 0;
    try {
        for (auto _ : state) {
            relogio.start();
            {
                // The list is destroyed inside the measured cycle: freeing
                // the document, its tree and the model is part of issuing.
                TNotasFiscais lista(cfg);
                NotaFiscal &nota = gerarDasLinhas(lista, registros);
                nota.Assinar();
                nota.Validar();
                benchmark::DoNotOptimize(nota.XMLAssinado());
                antesDeDestruir += relogio.nsecsElapsed();
            }
            ns += relogio.nsecsElapsed();
        }
    } catch (const EVIVoException &e) {
        state.SkipWithError(e.message().toUtf8().constData());
        return;
    }
    const double limite = bench::msDoXmlsec(textoSemAssinatura(registros));
    const double ms = double(ns) / 1e6 / double(state.iterations());
    state.counters["teardown_ms"] = double(ns - antesDeDestruir) / 1e6 / double(state.iterations());
    bench::ContarContraXmlsec(state, ms, limite);
}

void Escrita(benchmark::State &state)
{
    const RegistrosDaNota registros = venda(int(state.range(0)));
    TNotasFiscais lista(configuracao());
    NotaFiscal &nota = gerarDasLinhas(lista, registros);
    for (auto _ : state)
        benchmark::DoNotOptimize(nota.GerarXML());
}

void Assinatura(benchmark::State &state)
{
    const RegistrosDaNota registros = venda(int(state.range(0)));
    TNotasFiscais lista(configuracao());
    NotaFiscal &nota = gerarDasLinhas(lista, registros);
    for (auto _ : state) {
        state.PauseTiming();
        nota.GerarParaAssinar();
        state.ResumeTiming();
        nota.AssinarGerado();
        benchmark::DoNotOptimize(nota.XMLAssinado());
    }
}

void Validacao(benchmark::State &state)
{
    const RegistrosDaNota registros = venda(int(state.range(0)));
    TNotasFiscais lista(configuracao());
    NotaFiscal &nota = gerarDasLinhas(lista, registros);
    nota.Assinar();
    try {
        for (auto _ : state)
            nota.Validar();
    } catch (const EVIVoException &e) {
        state.SkipWithError(e.message().toUtf8().constData());
    }
}

void Xmlsec(benchmark::State &state)
{
    const QByteArray texto = textoSemAssinatura(venda(int(state.range(0))));
    for (auto _ : state)
        if (bench::xmlsec().assinar(texto) == 0)
            state.SkipWithError("xmlsec did not sign the document");
}

} // namespace

BENCHMARK(Inteira)->Name("NFCe/whole")->Arg(20)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(Escrita)->Name("NFCe/writer")->Arg(20)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(Assinatura)->Name("NFCe/signing")->Arg(20)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(Validacao)->Name("NFCe/validation")->Arg(20)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(Xmlsec)->Name("NFCe/xmlsec")->Arg(20)->Arg(990)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return bench::ExecutarBenchmarks(argc, argv, [] {}, [] {});
}
