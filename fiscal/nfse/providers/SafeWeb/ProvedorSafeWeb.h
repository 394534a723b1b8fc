#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SafeWeb: ABRASF 2.00 in asynchronous batches over SOAP 1.1 under its
// service namespace, the header "CabecalhoEnvio" carrying environment,
// web-service user and city, built at each call from the settings of that
// moment. The Rps, not the declaration, carries the id ("rps", the digits
// of its number and its series).
class TVIVoNFSeProviderSafeWeb200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSafeWeb200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_SafeWeb200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SafeWeb200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
    void DefinirIDDeclaracao() override;
    void DefinirIDRps() override;
};

} // namespace vx::nfse
