#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// WebISS on ABRASF 2.02 (its row: header and message in CDATA for the
// three sends, escaped for the rest). What is its own: the declaration
// closes with the tax-reform group (IBS/CBS) when the note carries any of
// it, and a Simples Nacional provider always writes the rate.
class TVIVoNFSeProviderWebISS202 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
};

class TNFSeW_WebISS202 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    bool GerarXml() override;
};

// Reads the declaration's tax-reform group back.
class TNFSeR_WebISS202 : public TNFSeR_ABRASFv2
{
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    bool LerXml() override;
};

} // namespace vx::nfse
