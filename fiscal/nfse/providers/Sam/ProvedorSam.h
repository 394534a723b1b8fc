#pragma once

#include "fiscal/nfse/providers/WebFisco/ProvedorWebFisco.h"

namespace vx::nfse {

// Sam: WebFisco's layout and protocol at addresses of its own, on its fixed
// SOAPAction base (a configured one is not read).
class TVIVoNFSeProviderSam : public TVIVoNFSeProviderWebFisco
{
public:
    using TVIVoNFSeProviderWebFisco::TVIVoNFSeProviderWebFisco;
    static void Registrar();
};

} // namespace vx::nfse
