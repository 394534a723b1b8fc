#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// ISSDigital: the ABRASF 2.00 messages escaped inside "ws:<operation>/xml"
// (its row), authenticated by the password and the secret phrase the
// messages themselves carry. The RPS gets them from the writer's switches;
// the queries that name the provider get them here.
class TVIVoNFSeProviderISSDigital200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderISSDigital200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                   const vx::IniFile &definicao);
    static void Registrar();

    // The request with "Senha" and "FraseSecreta" (escaped) as the last
    // content of its first "Prestador", for the batch, RPS, range and
    // rendered-services queries; any other message as it is.
    static QString ComCredenciais(const QString &mensagem, const QString &xml, const QString &senha,
                                  const QString &frase);

protected:
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
};

} // namespace vx::nfse
