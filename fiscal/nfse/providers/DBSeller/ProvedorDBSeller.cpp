/*
 * Sorts a DBSeller reply by what it carries: a message list right under the given node goes to the
 * ABRASF 1.0 reader, and anything else is searched for the system's own web-service error. That
 * second reader is a free function, so the ABRASF 2.04 provider can use it without deriving from
 * this class.
 */
#include "fiscal/nfse/providers/DBSeller/ProvedorDBSeller.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

void TVIVoNFSeProviderDBSeller::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderDBSeller>(u"TVIVoNFSeProviderDBSeller"_s);
}

void TVIVoNFSeProviderDBSeller::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                       const QString &lista, const QString &mensagem)
{
    if (!raiz)
        return;
    // Either reader runs, not both: with the list present, even an empty one, the web-service
    // error is not looked for.
    if (raiz->Childrens().FindAnyNs(lista)) {
        TVIVoNFSeProviderABRASFv1::ProcessarMensagemErros(raiz, r, lista, mensagem);
        return;
    }
    LerErroDoWebServiceDBSeller(raiz, r);
}

bool LerErroDoWebServiceDBSeller(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r)
{
    const TVIVoXmlNode *erro = vx::dfe::FindInTreeAnyNs(raiz, u"ErroWebServiceResposta"_s);
    if (!erro)
        return false;
    const TVIVoXmlNode *m = erro->Childrens().FindAnyNs(u"MensagemErro"_s);
    const TVIVoXmlNode *c = erro->Childrens().FindAnyNs(u"CodigoErro"_s);
    const QString texto = m ? m->Content().trimmed() : QString();
    // One error is added even if both child elements are missing: the code is then empty and the
    // fixed sentence takes the place of the text, as it does for a text of blanks only.
    r.Erros.append({c ? c->Content().trimmed() : QString(),
                    texto.isEmpty() ? u"O webservice recusou o pedido sem dizer o motivo (ErroWebServiceResposta)."_s
                                    : texto,
                    QString()});
    return true;
}

} // namespace vx::nfse
