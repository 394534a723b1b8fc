/*
 * Wires an ABRASF 2 provider whose writer and reader run the base implementation first and then
 * handle the tax-reform group: one appends it to the finished declaration, the other looks for it
 * beside InfNfse.
 */
#include "fiscal/nfse/providers/ISSe/ProvedorISSe.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

void TVIVoNFSeProviderISSe201::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderISSe201>(u"TVIVoNFSeProviderISSe201"_s);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderISSe201::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_ISSe201>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderISSe201::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_ISSe201>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

bool TNFSeW_ISSe201::GerarXml()
{
    // The base builds the declaration that the group is then appended to, so this call has to come
    // first.
    TNFSeW_ABRASFv2::GerarXml();
    AcrescentarGrupoIBSCBSNaDeclaracao();
    return true;
}

bool TNFSeR_ISSe201::LerXml()
{
    if (!TNFSeR_ABRASFv2::LerXml())
        return false;
    // "InfNfse" and the group share a parent: "Nfse", or the root itself.
    const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(Document().Root(), u"InfNfse"_s);
    // Without InfNfse there is no parent to search: the group stays unread and the reading still
    // succeeds.
    const TVIVoXmlNode *pai = inf ? inf->Parent() : nullptr;
    if (const TVIVoXmlNode *g = pai ? pai->Childrens().FindAnyNs(u"IBSCBS"_s) : nullptr)
        LerXMLIBSCBSNfse(g, NFSe.infNFSe.IBSCBS);
    return true;
}

} // namespace vx::nfse
