#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_SH3200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SH3200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// SH3: ABRASF 2.00 over SOAP 1.1, the escaped header and message in
// "nfse:<operation>Request" of the ABRASF service namespace; the reply
// path starts at the element the city's "ResponseTag" parameter names.
// Only the batch is signed; the free texts break lines at "&lt;br&gt".
class TVIVoNFSeProviderSH3200
    : public TProvedorABRASFv2DoMembro<TVIVoNFSeProviderSH3200, TNFSeW_SH3200>
{
public:
    TVIVoNFSeProviderSH3200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
};

} // namespace vx::nfse
