#pragma once

#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// ISSFortaleza: the ABRASF 1.0 messages in the Ginfes "_v03" namespaces and
// header, each operation carrying the header and the message escaped (its
// row). What is its own: the cancellation of the older version-2 schema,
// written here, and its short reply.
class TVIVoNFSeProviderISSFortaleza : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    static void Registrar();

protected:
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
};

} // namespace vx::nfse
