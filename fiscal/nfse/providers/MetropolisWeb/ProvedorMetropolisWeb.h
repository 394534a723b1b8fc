#pragma once

#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// MetropolisWeb: the ABRASF 1.0 messages with the escaped header pair inside
// the system's request elements (its row). What is its own: the rate goes as
// a fraction unless the city's parameters say "NaoDividir100".
class TVIVoNFSeProviderMetropolisWeb : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    static void Registrar();
};

} // namespace vx::nfse
