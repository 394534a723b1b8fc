#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_eReceita202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_eReceita202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// eReceita: ABRASF 2.02 over SOAP 1.1, the escaped header and message in
// "nfs:nfseCabecMsg"/"nfs:nfseDadosMsg" of "nfs:<operation>Request"; the
// service namespace and the action root of each environment come from the
// city's entry. RPS, batch and cancellation signed; two-decimal rates.
class TVIVoNFSeProvidereReceita202
    : public TProvedorABRASFv2ComConferencia<TVIVoNFSeProvidereReceita202, TNFSeW_eReceita202>
{
public:
    TVIVoNFSeProvidereReceita202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool ConferirAntesDePreparar(TNFSeWebserviceResponse &r) override;
    // A city without its namespace or action root stops before anything
    // is written or sent.

private:
    bool producao();
};

} // namespace vx::nfse
