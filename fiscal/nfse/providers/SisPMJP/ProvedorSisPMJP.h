#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SisPMJP, ABRASF 2.02: "nfse:<Operation>Request" with the escaped header
// and message, the action under the ABRASF service namespace; only the
// batch is signed, and "ValorIss" is written for each RPS by its company's
// regime and Simples option.
class TVIVoNFSeProviderSisPMJP202 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSisPMJP202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_SisPMJP202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SisPMJP202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

    // Whether the city takes "ValorIss" for a company of this regime and option.
    static bool EscreveValorIss(TnfseSimNao simples, TnfseRegimeEspecialTributacao regime);
    bool GerarXml() override;

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
