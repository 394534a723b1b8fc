#pragma once

#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"

namespace vx::nfse {

// SimplISS's own interface is the national standard unchanged: its paths,
// packed documents and replies.
struct TVIVoNFSeProviderSimplISSAPIPropria
{
    static void Registrar()
    {
        TVIVoNFSeProviderPadraoNacional::RegistrarComo(QStringLiteral("TVIVoNFSeProviderSimplISSAPIPropria"));
    }
};

} // namespace vx::nfse
