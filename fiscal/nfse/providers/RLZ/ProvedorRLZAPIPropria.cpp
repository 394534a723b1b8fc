#include "fiscal/nfse/providers/RLZ/ProvedorRLZAPIPropria.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderRLZAPIPropria::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderRLZAPIPropria"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderRLZAPIPropria>(c, s, d);
                                   });
}

} // namespace vx::nfse
