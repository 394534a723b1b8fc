/*
 * Turns a city system's request data into a wire request, posts it and hands back the reply, with
 * thin adapters over the core's XML search and reply reading. Both SOAP posts prepare first, then
 * fill the copy to be saved, then send the request itself, so masking touches just the copy. State
 * passes through the arguments alone.
 */
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/RespostasNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/providers/comum/ElementoMascarado.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace vx::nfse {

void PostarSoap11(vx::dfe::TDFeSSL &ssl, DadosDoFio dados, const QString &url, QString &envio, QString &retorno,
                  const QStringList &segredos)
{
    // Changes this function's own copy; the caller's `dados` keeps its type.
    dados.MimeType = u"text/xml"_s;
    const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, dados);
    // Set before posting, so the caller still has it when the post raises.
    envio = QString::fromUtf8(segredos.isEmpty() ? p.CopiaParaSalvar : Mascarar(p.CopiaParaSalvar, segredos));
    PostarPedido(ssl, p, url, retorno);
}

QString EnviarPedidoProprio(vx::dfe::TDFeSSL &ssl, const PedidoNoFio &p, const QString &url)
{
    QString retorno;
    PostarPedido(ssl, p, url, retorno);
    return retorno;
}

QString PostarComSenhaMascarada(vx::dfe::TDFeSSL &ssl, TFormaDoFio forma, const DadosDoFio &dados, const QString &url,
                                const QString &elemento, const QString &senha, QString &envio, QString &retorno)
{
    const PedidoNoFio p = PrepararEnvio(forma, dados);
    // `senha` goes in unescaped: MascararElemento escapes it to match the request's text.
    envio = MascararElemento(QString::fromUtf8(p.CopiaParaSalvar), elemento, senha);
    // If the post raises, the assignment below never runs, and an earlier reply would remain here.
    retorno.clear();
    retorno = EnviarPedidoProprio(ssl, p, url);
    return ExtrairConteudoBody(forma, retorno);
}

const vx::dfe::TVIVoXmlNode *ElementoEmQualquerNivel(const vx::dfe::TVIVoXmlNode *raiz, const QString &nome)
{
    return vx::dfe::FindInTreeAnyNs(raiz, nome);
}

bool TemElementos(const vx::dfe::TVIVoXmlNode &no)
{
    // The pointer selects the core's overload; passing `no` itself would recurse without end.
    return TemElementos(&no);
}

void LerRespostaProprio(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler)
{
    TratarRespostaXml(r, ler);
}

} // namespace vx::nfse
