#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/LeitorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// ISSSalvador: the ABRASF 1.0 messages in CDATA inside the system's own
// parameter elements (its row). What is its own: the three codes of the tax
// reform last in "Servico", the RPS named "rps" + its number, a send reply
// dated without time, and no cancellation.
class TVIVoNFSeProviderISSSalvador : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;
    static void Registrar();

protected:
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    // The system cancels nothing through its service: X001, nothing sent.
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
};

class TNFSeW_ISSSalvador : public TNFSeW_ABRASFv1
{
public:
    using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
    bool GerarXml() override;

protected:
    void DefinirIDRps() override;
};

class TNFSeR_ISSSalvador : public TNFSeR_ABRASFv1
{
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerXml() override;
};

} // namespace vx::nfse
