#pragma once

#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// ISSRio: ISSRecife's twin (its row), whose unit send declares the city's
// RPS schema as the default namespace and the ABRASF one again on every
// "InfRps", and answers with a single "CompNfse" under the reply's root.
class TVIVoNFSeProviderISSRio : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    static void Registrar();

protected:
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
    // The unit send's note: the root's "CompNfse" (X203 without it), attached
    // to the note of its RPS; one without "IdentificacaoRps" is an error.
    void LerNotasDoEnvioUnitario(const vx::dfe::TVIVoXmlNode *raiz, TNFSeEmiteResponse &r) override;
};

} // namespace vx::nfse
