#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Digifred: ABRASF 2.00 over SOAP 1.1, the escaped header and message in
// "ns2:<operation>Request" elements of the ABRASF service namespace; RPS,
// batch, cancellation and substitution signed; dates with their time.
class TVIVoNFSeProviderDigifred200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderDigifred200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_Digifred200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Digifred200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
