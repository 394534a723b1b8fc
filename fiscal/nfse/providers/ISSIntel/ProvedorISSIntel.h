#pragma once

#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// ISSIntel: the ABRASF 1.0 messages inline in the operation elements (its
// row), whose namespace and action prefix each city gives for its
// environments (NameSpace and SoapAction of its section). What is its own:
// a second, lower-case error list, and the rate always written for a
// Simples Nacional provider or a note of nature 4.
class TVIVoNFSeProviderISSIntel : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // The base's list, then every item of the list read once more by its
    // lower-case children ("codigo", "mensagem", "correcao").
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    MembroABRASF m_linhaDaCidade;
};

class TNFSeW_ISSIntel : public TNFSeW_ABRASFv1
{
public:
    using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
    // Once a note needs the rate, the writer keeps writing it for the
    // notes after it.
    bool GerarXml() override;
};

} // namespace vx::nfse
