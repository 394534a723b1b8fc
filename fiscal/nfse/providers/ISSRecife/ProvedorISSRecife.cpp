/*
 * Adapts a unit send to Recife by rewriting the namespaces of the request that the ABRASF v1 base
 * has already built; other send modes pass unchanged.
 */
#include "fiscal/nfse/providers/ISSRecife/ProvedorISSRecife.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderISSRecife::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderISSRecife>(u"TVIVoNFSeProviderISSRecife"_s);
}

void TVIVoNFSeProviderISSRecife::PrepararEmitir(TNFSeEmiteResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararEmitir(r);
    if (r.ModoEnvio != TmodoEnvio::meUnitario || !r.Erros.isEmpty() || !Membro())
        return;
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const QString cidade = Membro()->NameSpace(producao, u"/WSNacional/XSD/1/nfse_recife_v01.xsd"_s);
    // Unprefixed elements under this declaration now belong to the city's schema, and those of
    // ABRASF need "ns2". The replacement applies to every occurrence in the request.
    r.ArquivoEnvio.replace(u"xmlns=\""_s + kNameSpaceABRASFv1 + u'"',
                           u"xmlns:ns2=\""_s + kNameSpaceABRASFv1 + u"\" xmlns=\""_s + cidade + u'"');
}

} // namespace vx::nfse
