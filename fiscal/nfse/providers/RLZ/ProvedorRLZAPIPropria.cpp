#include "fiscal/nfse/providers/RLZ/ProvedorRLZAPIPropria.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderRLZAPIPropria::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderRLZAPIPropria"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderRLZAPIPropria>(c, s, d);
                                   });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderRLZAPIPropria::CriarEscritor(TNFSe &nfse)
{
    auto w = TVIVoNFSeProviderPadraoNacional::CriarEscritor(nfse);
    w->VersaoNFSe = Configuracoes().Geral().Versao == TVersaoNFSe::ve100 ? TVersaoNFSe::ve100 : TVersaoNFSe::ve101;
    return w;
}

} // namespace vx::nfse
