/*
 * Prepares the DANFSe printer and turns an issued invoice into a PDF, either after a send or again
 * from the XML kept for a stored note. Both ways end in GerarPDFDaNotaEnviada, which prints the
 * first invoice the component holds and reloads it from the stored XML when that invoice may be
 * another one. The PDF functions set no print settings themselves, so AplicarImpressaoDaNFSe has
 * to run first.
 */
#include "fiscal/nfse/emissao/ImpressaoDaNotaDeServico.h"

#include "core/util/Error.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeClass.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vx::nfse {

void AplicarImpressaoDaNFSe(TVIVoNFSeX &nfse, TVIVoNFSeXDANFSeClass &danfse, const ImpressaoDaNFSe &impressao)
{
    danfse.Logo = impressao.logoPrefeitura;
    danfse.Prefeitura = impressao.prefeitura;
    danfse.SetLogoPrestador(impressao.logoPrestador);
    danfse.SetPathPDF(impressao.pathPdf);
    // The national standard overrides the configured system here and the layout below; provedor
    // counts only when padraoNacional is off.
    danfse.Provedor = impressao.padraoNacional ? TnfseProvedor::proPadraoNacional : impressao.provedor;
    danfse.Producao = impressao.producao ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    danfse.TipoDANFSE = impressao.padraoNacional ? TTipoDANFSE::tpISSDSF : TTipoDANFSE::tpPadrao;
    // The service invoice prints with 5 mm on every side.
    danfse.MargemDireita = danfse.MargemEsquerda = danfse.MargemSuperior = danfse.MargemInferior = 5.0;
    // The file is named after the document: a name left from another print must not be reused.
    danfse.SetNomeDocumento(QString());
    if (nfse.DANFSE() != &danfse)
        nfse.SetDANFSE(&danfse);
}

QString GerarPDFDaNotaEnviada(TVIVoNFSeX &nfse, TVIVoNFSeXDANFSeClass &danfse, const ResultadoDoEnvio &envio)
{
    const RespostaDaNotaDeServico &r = envio.resposta;
    if (!r.emitida())
        throw Error(u"A prefeitura não emitiu a nota fiscal de serviços: não há DANFSe a imprimir."_s);
    TNotasFiscais &notas = nfse.NotasFiscais();
    if (envio.consultadaPorRps || notas.Count() == 0) {
        // The component holds whatever was sent last, not this invoice.
        notas.Clear();
        // The checks stop at the first failure, so LoadFromFile is given only the path of an
        // existing file. A file that loads without an invoice is refused too, because Items(0) is
        // read next.
        if (r.xml.isEmpty() || !QFileInfo(r.xml).isFile() || !notas.LoadFromFile(r.xml) || notas.Count() == 0)
            throw Error(u"O XML da nota fiscal de serviços %1 não pôde ser lido para imprimir o DANFSe."_s.arg(
                r.numero.isEmpty() ? r.id : r.numero));
    }
    TNFSe &n = notas.Items(0).NFSe();
    // A code already present in the XML wins; the stored one fills only a blank.
    if (n.CodigoVerificacao.trimmed().isEmpty())
        n.CodigoVerificacao = r.codigoVerificacao;
    if (nfse.DANFSE() != &danfse)
        nfse.SetDANFSE(&danfse);
    danfse.ImprimirDANFSePDF(&notas.Items(0).NFSe());
    return danfse.ArquivoPDF();
}

QString ReimprimirNotaGuardada(TVIVoNFSeX &nfse, TVIVoNFSeXDANFSeClass &danfse, const NotaGuardada &nota)
{
    if (!nota.enviada)
        throw Error(u"A nota fiscal de serviços %1 não foi enviada à prefeitura: não há DANFSe a imprimir."_s.arg(
            nota.cab.numnf));
    ResultadoDoEnvio envio;
    envio.consultadaPorRps = true; // whatever the component holds is not this invoice
    envio.resposta.id = nota.idNota;
    // The row's one identifier fills both fields, so emitida() passes only when idNota is not
    // empty.
    envio.resposta.numero = nota.idNota;
    envio.resposta.protocolo = nota.nrProtocolo;
    envio.resposta.recibo = nota.nrRecibo;
    envio.resposta.xml = nota.xml;
    envio.resposta.codigoVerificacao = nota.codigoVerificacao;
    return GerarPDFDaNotaEnviada(nfse, danfse, envio);
}

} // namespace vx::nfse
