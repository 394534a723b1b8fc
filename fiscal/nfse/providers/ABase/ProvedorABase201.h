#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// ABase over SOAP: the ABRASF 2.01 messages of its row under the system's
// own namespaces. Its answer to the query by RPS is read its own way: the
// cancellation inline, the RPS number at "InfNfse", no substitution.
class TVIVoNFSeProviderABase201 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
};

// The declaration carries the note's other information, last, whenever the
// note has it (the layout's writer never writes it).
class TNFSeW_ABase201 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    bool GerarXml() override;
};

} // namespace vx::nfse
