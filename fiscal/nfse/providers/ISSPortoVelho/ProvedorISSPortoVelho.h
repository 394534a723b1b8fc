#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// ISSPortoVelho: its row (the standard operations, the RPS always stating
// its special regime) and the city's own code table for that regime.
class TVIVoNFSeProviderISSPortoVelho200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderISSPortoVelho200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                      const vx::IniFile &definicao);
    static void Registrar();

    // "1" to "9" (no "5"); a regime the city does not know is an empty code.
    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
    // A code the city does not know reads as no regime, and `ok` is false.
    TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool &ok, QStringView s) const override;
    QString RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao v) const override;
};

} // namespace vx::nfse
