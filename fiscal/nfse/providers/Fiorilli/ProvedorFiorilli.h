#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Fiorilli: the ABRASF 2.00 messages as they are inside "ws:<operation>",
// with the web-service login after them (its row). Its own code: signing
// switched off by the city ("Assinar:NaoAssinar") or by a signing setting
// other than the provider's, and the batch number sent as a whole number.
class TVIVoNFSeProviderFiorilli200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderFiorilli200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                 const vx::IniFile &definicao);
    static void Registrar();

protected:
    // The trimmed batch number as a whole number ("0012" goes as "12"); an
    // empty, negative or non-numeric one stops with X111 before anything is
    // built, where the city would take a batch "0".
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
};

} // namespace vx::nfse
