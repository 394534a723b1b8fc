#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_Digifred200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Digifred200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// Digifred: ABRASF 2.00 over SOAP 1.1, the escaped header and message in
// "ns2:<operation>Request" elements of the ABRASF service namespace; RPS,
// batch, cancellation and substitution signed; dates with their time.
class TVIVoNFSeProviderDigifred200
    : public TProvedorABRASFv2DoMembro<TVIVoNFSeProviderDigifred200, TNFSeW_Digifred200>
{
public:
    TVIVoNFSeProviderDigifred200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
};

} // namespace vx::nfse
