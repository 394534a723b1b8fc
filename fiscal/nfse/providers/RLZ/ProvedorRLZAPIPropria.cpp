/*
 * Registers a provider that keeps the national standard's behaviour and changes only the layout
 * version given to its writer.
 */
#include "fiscal/nfse/providers/RLZ/ProvedorRLZAPIPropria.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderRLZAPIPropria::Registrar()
{
    RegistrarMembroABRASFv2<TVIVoNFSeProviderRLZAPIPropria>(u"TVIVoNFSeProviderRLZAPIPropria"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderRLZAPIPropria::CriarEscritor(TNFSe &nfse)
{
    auto w = TVIVoNFSeProviderPadraoNacional::CriarEscritor(nfse);
    // Anything but ve100 becomes ve101: a city configured as 2.03 still writes 1.01.
    w->VersaoNFSe = Configuracoes().Geral().Versao == TVersaoNFSe::ve100 ? TVersaoNFSe::ve100 : TVersaoNFSe::ve101;
    return w;
}

} // namespace vx::nfse
