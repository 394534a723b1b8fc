/*
 * Moves a unit send into Rio's namespace and reads the single note that comes back. The change is
 * made in ValidarSchema after the base's own step, and only for "GerarNFSe" without errors.
 */
#include "fiscal/nfse/providers/ISSRio/ProvedorISSRio.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderISSRio::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderISSRio>(u"TVIVoNFSeProviderISSRio"_s);
}

void TVIVoNFSeProviderISSRio::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    TVIVoNFSeProviderABRASFv1::ValidarSchema(r, mensagem);
    if (mensagem != u"GerarNFSe"_s || !r.Erros.isEmpty() || !Membro())
        return;
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const QString cidade = Membro()->NameSpace(producao, u"/WSNacional/XSD/1/nfse_pcrj_v01.xsd"_s);
    const QString abrasf = u"xmlns=\""_s + kNameSpaceABRASFv1 + u'"';
    // This has to come before the "InfRps" step: in the other order the ABRASF namespace put back
    // there would be replaced again.
    r.ArquivoEnvio.replace(abrasf, u"xmlns=\""_s + cidade + u'"');
    // Each RPS's content stays in the ABRASF namespace, whatever the case of
    // the city's identifier attribute.
    static const QRegularExpression infRps(u"<InfRps(?=[\\s>])(?![^>]*xmlns=)"_s);
    // The pattern skips a tag that already declares a namespace and consumes only the tag's name,
    // so its attributes stay in place after the added declaration.
    r.ArquivoEnvio.replace(infRps, u"<InfRps "_s + abrasf);
}

void TVIVoNFSeProviderISSRio::LerNotasDoEnvioUnitario(const vx::dfe::TVIVoXmlNode *raiz, TNFSeEmiteResponse &r)
{
    const vx::dfe::TVIVoXmlNode *comp = raiz->Childrens().FindAnyNs(u"CompNfse"_s);
    if (!comp) {
        // The general error is added only when the reply brought none of its own.
        if (r.Erros.isEmpty())
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    AnexarNotaDoRps(comp, r);
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
