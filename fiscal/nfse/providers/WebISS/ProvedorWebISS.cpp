/*
 * Gives the ABRASF v2 provider a writer and a reader of its own. The writer raises the minimum
 * occurrence of the rate before the base generates the XML and adds the IBS/CBS group after it.
 * The reader lets the base fill the note first, then reads that group.
 */
#include "fiscal/nfse/providers/WebISS/ProvedorWebISS.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

void TVIVoNFSeProviderWebISS202::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderWebISS202>(u"TVIVoNFSeProviderWebISS202"_s);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderWebISS202::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_WebISS202>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderWebISS202::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_WebISS202>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

bool TNFSeW_WebISS202::GerarXml()
{
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim)
        NrOcorrAliquota = 1;
    TNFSeW_ABRASFv2::GerarXml();
    AcrescentarGrupoIBSCBSNaDeclaracao();
    return true;
}

bool TNFSeR_WebISS202::LerXml()
{
    if (!TNFSeR_ABRASFv2::LerXml())
        return false;
    // The group is looked for only among the declaration's direct children; without it the read
    // still succeeds and the note's IBSCBS stays untouched.
    const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(Document().Root(), u"InfDeclaracaoPrestacaoServico"_s);
    if (const TVIVoXmlNode *g = inf ? inf->Childrens().FindAnyNs(u"IBSCBS"_s) : nullptr)
        LerXMLIBSCBSDPS(g, NFSe.IBSCBS);
    return true;
}

} // namespace vx::nfse
