#pragma once

#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// DBSeller on ABRASF 1.0 (and Contass, its row under another provider
// value): the messages in CDATA inside "xml", the envelope's namespace made
// of the operation's host (its row). What is its own: a reply may carry
// "ErroWebServiceResposta" instead of the ABRASF list.
class TVIVoNFSeProviderDBSeller : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    static void Registrar();

    // The ABRASF list when the reply has one; else the web-service error,
    // which is an error also without a text, so a refused call never reads
    // as a success.
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;
};

// The "ErroWebServiceResposta" at or below `raiz` as an error of the
// response, also without a text (both layouts of the system answer a
// refused call with it); false when the reply has none.
bool LerErroDoWebServiceDBSeller(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r);

} // namespace vx::nfse
