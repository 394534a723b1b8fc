#pragma once

#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"

namespace vx::nfse {

// Tiplan's own interface is the national standard: each operation goes to
// the city's URL followed by its own path (the note key of a query or an
// event), as the standard sends it. Without that path a query or event
// would reach the bare endpoint and ask for nothing in particular.
struct TVIVoNFSeProviderTiplanAPIPropria
{
    static void Registrar()
    {
        TVIVoNFSeProviderPadraoNacional::RegistrarComo(QStringLiteral("TVIVoNFSeProviderTiplanAPIPropria"));
    }
};

} // namespace vx::nfse
