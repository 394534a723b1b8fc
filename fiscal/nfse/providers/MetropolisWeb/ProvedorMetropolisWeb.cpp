/*
 * Registers an ABRASF 1 provider that reuses the inherited messages and changes how its writer
 * expresses the rate.
 */
#include "fiscal/nfse/providers/MetropolisWeb/ProvedorMetropolisWeb.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderMetropolisWeb::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderMetropolisWeb>(u"TVIVoNFSeProviderMetropolisWeb"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderMetropolisWeb::CriarEscritor(TNFSe &nfse)
{
    auto w = TVIVoNFSeProviderABRASFv1::CriarEscritor(nfse);
    // The parameter is a negative switch: a rate of 5 goes as 0.05 by default and as 5 when
    // NaoDividir100 is present.
    w->DivAliq100 = !ConfigGeral().Params.TemParametro(u"NaoDividir100"_s);
    return w;
}

} // namespace vx::nfse
