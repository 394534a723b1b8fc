#pragma once

#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"

namespace vx::nfse {

// Infisc's own interface: the national standard's messages and replies,
// but the printed document comes by GET on "/nfse/pdf/<key>".
class TVIVoNFSeProviderInfiscAPIPropria : public TVIVoNFSeProviderPadraoNacional
{
public:
    TVIVoNFSeProviderInfiscAPIPropria(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                      const vx::IniFile &definicao);
    static void Registrar();

protected:
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse &r) override;
};

} // namespace vx::nfse
