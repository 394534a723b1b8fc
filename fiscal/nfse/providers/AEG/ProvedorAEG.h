#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// AEG: the standard ABRASF 2.02 messages re-wrapped after their validation
// with a "MetodoInfo" trailer holding the issuer's keys (escaped; nothing is
// sent without them: X124, X125) and the method's version; its answers come
// in a "DocumentElement" with "Resultado" items.
class TVIVoNFSeProviderAEG202 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();

    // The request element's content followed by the trailer, inside the
    // same element declaring the layout's namespace.
    static QString Embrulhar(const QString &mensagem, const QString &elemento, const QString &seguranca);

protected:
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;
};

} // namespace vx::nfse
