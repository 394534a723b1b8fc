#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SimplISS 2.03: the ABRASF 2.0x operations of its row, with SimplISS's
// own special-tax-regime codes (those of its 1.00 layout); a cancellation
// is confirmed by "NfseCancelamento/Confirmacao/DataHoraCancelamento".
class TVIVoNFSeProviderSimplISS203 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();

    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
    TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool &ok, QStringView s) const override;
    QString RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override;

protected:
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
};

} // namespace vx::nfse
