#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Coplan, ABRASF form: ABRASF 2.01 in the system's GeneXus operations
// ("trib:nfse_web_service.<WORD>" holding "trib:<Word>request" with the
// header and message in CDATA under "trib1"), "trib1" bound to the
// environment's service ("Tributario_PRODUCAO_FULL" or "TributarioGx16New").
class TVIVoNFSeProviderCoplan201 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderCoplan201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    // "Recepcionarloterpsrequest" for "RECEPCIONARLOTERPS"; the range query's
    // request is "Consultarnfseporfaixarequest".
    static QString NomeDoPedido(const QString &palavra);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

// "ResponsavelRetencao" only for an ISS that is not the normal one.
class TNFSeW_Coplan201 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Coplan201(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool GerarXml() override;

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
