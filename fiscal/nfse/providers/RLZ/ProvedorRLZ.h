#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_RLZ203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_RLZ203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// RLZ in its ABRASF 2.03 form: the escaped header and message in
// "nfse:<operation>Request" of the ABRASF service namespace, RPS and batch
// signed, no client certificate on the connection; rates with two places,
// four where the city says "Aliquota4Casas".
class TVIVoNFSeProviderRLZ203
    : public TProvedorABRASFv2DoMembro<TVIVoNFSeProviderRLZ203, TNFSeW_RLZ203>
{
public:
    TVIVoNFSeProviderRLZ203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
};

} // namespace vx::nfse
