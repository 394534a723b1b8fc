// A counter sale's NFC-e of 20 items from its recorded rows: the document
// built, written, signed (with its QR code) and validated, as the issuing
// run does before it sends.

#include "fiscal/nfe/envio/GeracaoDaNFCe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "tests/support/TestCertificate.h"

#include <benchmark/benchmark.h>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {

RegistrosDaNota vendaDeVinteItens()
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
    for (int i = 0; i < 20; ++i) {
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

void BM_NFCeDeVinteItensDasLinhas(benchmark::State &state)
{
    const RegistrosDaNota registros = vendaDeVinteItens();
    TConfiguracaoNotasFiscais cfg;
    cfg.ModeloDF = TpcnModeloDF::moNFCe;
    cfg.Salvar = false;
    cfg.Certificado = vx::test::testSigningCertificate();
    cfg.QRCode.URLQRCode = u"https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode"_s;
    cfg.QRCode.URLConsultaNFCe = u"https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"_s;
    cfg.QRCode.IdCSC = u"1"_s;
    cfg.QRCode.CSC = u"0123456789ABCDEF0123456789ABCDEF"_s;
    for (auto _ : state) {
        TNotasFiscais lista(cfg);
        NotaFiscal &nota = lista.Add();
        TT_NFS linha = registros.nota;
        GeracaoDaNFCe(registros, {}).Gerar(nota.NFe(), linha);
        nota.NFe().Ide.verProc = u"Vendrix"_s;
        nota.Assinar();
        benchmark::DoNotOptimize(nota.XMLAssinado());
    }
}

} // namespace

BENCHMARK(BM_NFCeDeVinteItensDasLinhas)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
