#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Pronim 2.02 and 2.03: the operations of their rows; the RPS writes whole
// values without decimals (unless the city says "NaoSuprimirDecimais"),
// the rate always for a provider in Simples Nacional or a withheld ISS, the
// withholding party only for a withheld ISS and the taker's country only
// for a taker abroad (city 9999999).
class TVIVoNFSeProviderPronim202 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    // The system takes its messages without the layout's default namespace:
    // every declaration of it leaves the validated message, and a signed
    // message is signed again over that form, so its signature holds in
    // the message as it goes.
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
};

class TNFSeW_Pronim202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Pronim202(TVIVoNFSeXProvider &provedor, TNFSe &nfse, bool suprimirDecimais)
        : TNFSeW_ABRASFv2(provedor, nfse), m_suprimirDecimais(suprimirDecimais)
    {
    }
    bool GerarXml() override;

private:
    bool m_suprimirDecimais;
};

} // namespace vx::nfse
