#include "fiscal/nfse/providers/Sam/ProvedorSam.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

void TVIVoNFSeProviderSam::Registrar()
{
    RegistrarMembro<TVIVoNFSeProviderSam>(u"TVIVoNFSeProviderSam"_s, u"https://www.samsistemas.com.br/issqn/wservice/"_s);
}

} // namespace vx::nfse
