// The largest supplier NF-e an import reads: 990 items (the most the layout
// allows), signed by the issuer under the ICP-Brasil of the tests and
// authorised, its protocol signed by the authority, in an nfeProc file.
//   NFeImport/LerArquivoDaNFe/990  the file read as the import screen reads
//                                  it: the schema, both signatures and their
//                                  chains, the key and the protocol checked,
//                                  and the note's fields and items taken;
//   NFeImport/parse/990            the parse of the same file alone, under
//                                  the limits of a fiscal document.
// Goal: the first read of the process (the schema compiled, the trusted
// roots loaded) within 100 ms and 64 MB above what the process held before
// ("primeira_ms", "pico_MB" beside "goal_ms", "goal_MB"); a read over a limit
// is an error of its case. Run the Release build.
#include "NFeFixtures.h"

#include "core/util/Error.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/xml/NFeAssinatura.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"
#include "stock/purchasing/ImportacaoDaNFe.h"

#include "tests/support/NFeAssinadaDeTeste.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestIcpBrasil.h"

#include "bench/support/Executar.h"
#include "bench/support/Memoria.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <string>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kItens = 990;
constexpr double kLimiteMs = 100.0;
constexpr double kLimiteMB = 64.0;

const vx::test::TestCertificate &sefaz()
{
    vx::test::TestIcpBrasil::Pedido p;
    p.cnpj = u"46377222000129"_s;
    p.nome = u"SECRETARIA DA FAZENDA DO ESTADO DE SAO PAULO"_s;
    return vx::test::TestIcpBrasil::instance().certificado(p);
}

// The issuer's signed NFe inside its nfeProc, the protocol naming its key
// and digest, signed by the authority.
QString nfeProc990()
{
    TNFe nfe;
    preencherCabecalho(nfe, 55, kItens);
    for (int i = 1; i <= kItens; ++i)
        adicionarItem(nfe, QString::number(i).rightJustified(6, u'0'),
                      u"Item de estoque número "_s + QString::number(i), "1.25", "3.1999999999");
    totalizar(nfe);
    pagarEmDinheiro(nfe);
    TNFeXmlWriter writer(nfe);
    TNFeAssinatura::Assinar(writer, *vx::test::testSigningCertificate());
    QString assinado = QString::fromUtf8(TNFeAssinatura::Xml(writer));
    assinado.remove(0, assinado.indexOf(u"<NFe"_s));
    const QString proc =
        u"<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"_s + assinado +
        u"<protNFe versao=\"4.00\"><infProt Id=\"ID135260000000990\"><tpAmb>2</tpAmb>"
        u"<verAplic>SP_NFE_PL009_V4</verAplic>"
        u"<chNFe>%1</chNFe><dhRecbto>2026-03-16T10:31:02-03:00</dhRecbto><nProt>135260000000990</nProt>"
        u"<digVal>%2</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
        u"</nfeProc>"_s.arg(writer.ChaveNFe(), nfe.signature.DigestValue);
    return vx::test::AssinarElemento(proc, u"infProt"_s, sefaz());
}

struct Arquivo
{
    QTemporaryDir pasta;
    QString caminho;
};

const Arquivo &arquivo()
{
    static const Arquivo a = [] {
        Arquivo r;
        r.caminho = r.pasta.filePath(u"nfe-990-itens-procNFe.xml"_s);
        QFile f(r.caminho);
        const QByteArray bytes = nfeProc990().toUtf8();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("não foi possível gravar %s", qPrintable(r.caminho));
        return r;
    }();
    return a;
}

TConfiguracaoNotasFiscais configuracao()
{
    TConfiguracaoNotasFiscais c = vx::stock::ConfiguracaoDaImportacao();
    c.ArquivoRaizesICPBrasil = vx::test::TestIcpBrasil::instance().caFile();
    return c;
}

// The items read, or -1 with the refusal in `erro`.
qsizetype ler(const QString &caminho, const TConfiguracaoNotasFiscais &c, QString &erro)
{
    try {
        return vx::stock::LerArquivoDaNFe(caminho, c).itens.size();
    } catch (const vx::Error &e) {
        erro = e.message();
        return -1;
    }
}

// Judges the first run of a case against the limits and reports them.
void julgar(benchmark::State &state, double ms, double mb)
{
    state.counters["primeira_ms"] = ms;
    state.counters["goal_ms"] = kLimiteMs;
    state.counters["pico_MB"] = mb;
    state.counters["goal_MB"] = kLimiteMB;
    // An error hides the counters: its message carries the figures.
    const std::string figuras = " (" + std::to_string(ms) + " ms, " + std::to_string(mb) + " MB)";
    if (mb > kLimiteMB)
        state.SkipWithError(("memória acima de 64 MB" + figuras).c_str());
    // The short run of CI (a debug build on a shared machine) checks that
    // the file is accepted and its memory; the time is judged in the full run.
    else if (ms > kLimiteMs && !vx::bench::Rapido())
        state.SkipWithError(("leitura acima de 100 ms" + figuras).c_str());
}

void BM_LerArquivoDaNFe(benchmark::State &state)
{
    const QString caminho = arquivo().caminho;
    const TConfiguracaoNotasFiscais c = configuracao();
    QString erro;
    // Free memory the process still holds would be reused unseen: it goes
    // back first, so every page the read touches shows in the peak.
    const vx::bench::PicoDeMemoria pico;
    const auto inicio = std::chrono::steady_clock::now();
    const qsizetype itens = ler(caminho, c, erro);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    const double mb = pico.mb();
    if (itens != kItens) {
        state.SkipWithError(("arquivo recusado ou incompleto: " + erro.toStdString()).c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ler(caminho, c, erro));
    julgar(state, ms, mb);
}

void BM_Analise(benchmark::State &state)
{
    QFile f(arquivo().caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("arquivo sumiu");
        return;
    }
    const QByteArray bytes = f.readAll();
    const auto analisar = [&] {
        try {
            TVIVoXmlDocument doc;
            doc.LoadFromBytes(bytes, vx::dfe::XmlParseLimits::documentoFiscal());
            return doc.Root() != nullptr;
        } catch (const vx::Error &) {
            return false;
        }
    };
    const vx::bench::PicoDeMemoria pico;
    const auto inicio = std::chrono::steady_clock::now();
    const bool lido = analisar();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    const double mb = pico.mb();
    if (!lido) {
        state.SkipWithError("arquivo não analisado");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(analisar());
    julgar(state, ms, mb);
}

void registrar()
{
    // The file is made before any case is timed: its signing and the
    // ICP-Brasil of the tests are no part of a read.
    arquivo();
    benchmark::RegisterBenchmark("NFeImport/LerArquivoDaNFe/990", BM_LerArquivoDaNFe)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("NFeImport/parse/990", BM_Analise)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registrar, {});
}
