#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_SafeWeb200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SafeWeb200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
    void DefinirIDDeclaracao() override;
    void DefinirIDRps() override;
};

// SafeWeb: ABRASF 2.00 in asynchronous batches over SOAP 1.1 under its
// service namespace, the header "CabecalhoEnvio" carrying environment,
// web-service user and city, built at each call from the settings of that
// moment. The Rps, not the declaration, carries the id ("rps", the digits
// of its number and its series).
class TVIVoNFSeProviderSafeWeb200
    : public TProvedorABRASFv2ComConferencia<TVIVoNFSeProviderSafeWeb200, TNFSeW_SafeWeb200>
{
public:
    TVIVoNFSeProviderSafeWeb200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool ConferirAntesDePreparar(TNFSeWebserviceResponse &r) override;
};

} // namespace vx::nfse
