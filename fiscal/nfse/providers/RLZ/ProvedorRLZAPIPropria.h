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

    // The city's version is that of the system's ABRASF form (2.03): the
    // DPS carries the national layout's version (1.00 for a city of 1.00,
    // else 1.01), which the API and its schema know.
    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
};

} // namespace vx::nfse
