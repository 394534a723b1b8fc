#pragma once

#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// ISSRecife: the ABRASF 1.0 messages escaped in "inputXML" (its row), and a
// unit send with the RPS straight inside "GerarNfseEnvio", whose ABRASF
// namespace goes under the prefix "ns2" with the city's RPS schema as the
// default namespace.
class TVIVoNFSeProviderISSRecife : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    static void Registrar();

protected:
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
};

} // namespace vx::nfse
