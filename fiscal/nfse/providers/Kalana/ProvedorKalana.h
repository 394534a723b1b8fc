#pragma once

#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// Kalana: the ABRASF 1.0 messages with the issuer's access key in the body
// (its row: first, last in the situation query). What is its own: without
// the key nothing goes out (X124) — the city would only answer with a
// refusal, and an empty "Chave" element reads as if one had been sent.
class TVIVoNFSeProviderKalana : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;

    static void Registrar();

protected:
    // The key is checked with the message, before any validation or send.
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
};

} // namespace vx::nfse
