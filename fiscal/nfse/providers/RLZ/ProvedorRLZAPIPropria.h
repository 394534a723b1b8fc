#pragma once

#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"

namespace vx::nfse {

// RLZ when the shop chooses the system's API: the national standard as it
// is (the DPS, events and queries of the national REST API), under the
// city's own endpoint.
class TVIVoNFSeProviderRLZAPIPropria : public TVIVoNFSeProviderPadraoNacional
{
public:
    using TVIVoNFSeProviderPadraoNacional::TVIVoNFSeProviderPadraoNacional;
    static void Registrar();
};

} // namespace vx::nfse
