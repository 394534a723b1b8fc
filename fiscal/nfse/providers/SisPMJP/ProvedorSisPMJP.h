#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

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

// SisPMJP, ABRASF 2.02: "nfse:<Operation>Request" with the escaped header
// and message, the action under the ABRASF service namespace; only the
// batch is signed, and "ValorIss" is written for each RPS by its company's
// regime and Simples option.
class TVIVoNFSeProviderSisPMJP202
    : public TProvedorABRASFv2DoMembro<TVIVoNFSeProviderSisPMJP202, TNFSeW_SisPMJP202>
{
public:
    TVIVoNFSeProviderSisPMJP202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
};

} // namespace vx::nfse
