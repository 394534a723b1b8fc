#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Tiplan 2.03: the ABRASF 2.0x operations of its row; what is its own is
// the RPS: "InfDeclaracaoPrestacaoServico" declares the ABRASF namespace,
// "CodigoNbs" comes before the first "Discriminacao", "Valores" closes with
// the PIS/COFINS situation and the service with the tax-reform group
// "IBSCBS" when the note names a recipient or a classification.
class TVIVoNFSeProviderTiplan203 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
};

class TNFSeW_Tiplan203 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    bool GerarXml() override;

protected:
    QString DefinirNamespaceDeclaracao() override;
};

} // namespace vx::nfse
