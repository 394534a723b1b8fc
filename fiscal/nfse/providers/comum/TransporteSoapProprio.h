#pragma once

#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TransporteNFSe.h"

#include <functional>

#include <QStringList>

namespace vx::dfe {
class TVIVoXmlDocument;
class TVIVoXmlNode;
} // namespace vx::dfe

namespace vx::nfse {

class TVIVoNFSeXProvider;
class TConfiguracoesNFSe;

// The SOAP 1.1 wire of the own-layout systems that take their message as the
// body itself: the action is `prefixoDaAcao` followed by the operation of the
// call (the call's own action without a prefix), the envelope declares
// `nameSpaces`; the provider says whether the certificate goes. The reply
// comes back whole (the namespaces its envelope declares stay with the
// elements that use them), and the saved copy masks every secret.
class TransporteSoapProprio : public ITransporteNFSe
{
public:
    TransporteSoapProprio(vx::dfe::TDFeSSL &ssl, QStringList nameSpaces, QString prefixoDaAcao, QStringList segredos);
    QString Enviar(const ChamadaNFSe &chamada) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
    QStringList m_nameSpaces;
    QString m_prefixoDaAcao;
    QStringList m_segredos;
};

// A city's own value of its row ("ProSoapAction", "HomLinkURL") for the
// environment of the settings (`chave` without its "Pro"/"Hom"), else the
// system's.
QString ValorDaCidadeNoAmbiente(TConfiguracoesNFSe &configuracoes, const TVIVoNFSeXProvider &provedor,
                                 const QString &chave);

// The namespace of a system whose service namespace lives on the city's own
// server ("ProNameSpace"/"HomNameSpace" of its row, else the system's): with
// none, the call stops before anything is sent, as a missing address does,
// rather than going out in a namespace no city answers in.
QString NameSpaceDoServico(TConfiguracoesNFSe &configuracoes, const TVIVoNFSeXProvider &provedor);

// The first element child of a SOAP reply's Body (any prefix), or the
// document's root when the reply has no envelope; null without either.
// A bare "&" a city puts into a text is escaped before the reply is parsed.
const vx::dfe::TVIVoXmlNode *ConteudoDaResposta(vx::dfe::TVIVoXmlDocument &doc, const QString &resposta);

// A text row of a field table over one field of the note, its digits only
// when `digitos`; the reader stores the text as read.
CampoDoLeiaute CampoDeTexto(const QString &elemento, int min, int max, int ocorrencia, QString &(*campo)(TNFSe &),
                            bool digitos = false);

// The reply of an XML system before it is read: "X201" for an empty one,
// the content element (ConteudoDaResposta) with `mensagens` run on it, and
// "X999" with the reason for anything that does not parse. Null when there
// is nothing to read.
const vx::dfe::TVIVoXmlNode *LerRespostaXml(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r,
                                            const std::function<void(const vx::dfe::TVIVoXmlNode &)> &mensagens);

// The RPS of a layout by its writer `Escritor` (constructed with the
// provider, a copy of the note and `args`), with the component's settings
// and the accents kept.
template <typename Escritor, typename... Args>
bool EscreverComEscritor(TVIVoNFSeXProvider &provedor, const TNFSe &nfse, QString &xml, QStringList &alertas, Args &&...args)
{
    TNFSe copia = nfse;
    Escritor w(provedor, copia, std::forward<Args>(args)...);
    provedor.ConfigurarEscritor(w);
    w.Opcoes().RetirarAcentos = false;
    w.GerarXml();
    xml = w.Document().Xml();
    alertas = w.ListaDeAlertas();
    return true;
}

} // namespace vx::nfse
