#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// eReceita: ABRASF 2.02 over SOAP 1.1, the escaped header and message in
// "nfs:nfseCabecMsg"/"nfs:nfseDadosMsg" of "nfs:<operation>Request"; the
// service namespace and the action root of each environment come from the
// city's entry. RPS, batch and cancellation signed; two-decimal rates.
class TVIVoNFSeProvidereReceita202 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProvidereReceita202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // A city without its namespace or action root stops before anything
    // is written or sent.
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    bool producao();
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_eReceita202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_eReceita202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
