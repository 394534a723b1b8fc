#pragma once

#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// CIGA: the ABRASF 1.0 messages of its row, with a cancellation reply of
// its own form: the date, the request and the confirmation sit right in
// "Cancelamento" (or "RetCancelamento", or its "NfseCancelamento"), with no
// "Confirmacao" level.
class TVIVoNFSeProviderCIGA : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    static void Registrar();

protected:
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
};

} // namespace vx::nfse
