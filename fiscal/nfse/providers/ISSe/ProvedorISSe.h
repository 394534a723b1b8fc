#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// ISSe on ABRASF 2.01 (its row: namespace and action from the city's
// SoapAction, the sends in CDATA, the rest escaped). What is its own: the
// declaration closes with the tax-reform group (IBS/CBS) when the note
// carries any of it, and the issued note returns its own tax-reform group
// beside "InfNfse".
class TVIVoNFSeProviderISSe201 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
};

class TNFSeW_ISSe201 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    bool GerarXml() override;
};

// Reads the issued note's tax-reform group, a sibling of "InfNfse" (one
// inside "InfNfse" is not the city's and is left unread).
class TNFSeR_ISSe201 : public TNFSeR_ABRASFv2
{
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    bool LerXml() override;
};

} // namespace vx::nfse
