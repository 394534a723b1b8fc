#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// GestaoISS: its row (every message signed, the item code as digits); its
// writer states the rate of a Simples Nacional provider even when zero.
class TVIVoNFSeProviderGestaoISS202 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderGestaoISS202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                  const vx::IniFile &definicao);
    static void Registrar();

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
};

class TNFSeW_GestaoISS202 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    // "Aliquota" always written for a Simples Nacional provider.
    bool GerarXml() override;
};

} // namespace vx::nfse
