#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SH3: ABRASF 2.00 over SOAP 1.1, the escaped header and message in
// "nfse:<operation>Request" of the ABRASF service namespace; the reply
// path starts at the element the city's "ResponseTag" parameter names.
// Only the batch is signed; the free texts break lines at "&lt;br&gt".
class TVIVoNFSeProviderSH3200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSH3200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_SH3200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SH3200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
