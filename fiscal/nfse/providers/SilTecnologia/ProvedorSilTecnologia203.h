#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SilTecnologia 2.03: the operations of its row; a send the city answers
// with a bare text in "return" (no ABRASF reply inside) tells the shop that
// text as its one error, without a code, instead of a parser's complaint.
class TVIVoNFSeProviderSilTecnologia203 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();

protected:
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
};

} // namespace vx::nfse
