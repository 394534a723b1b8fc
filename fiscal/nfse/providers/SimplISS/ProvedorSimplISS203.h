#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SimplISS 2.03: the ABRASF 2.0x operations of its row, with SimplISS's
// own special-tax-regime codes (those of its 1.00 layout); a cancellation
// is confirmed by "NfseCancelamento/Confirmacao/DataHoraCancelamento". The
// RPS carries the note's other information inside "Servico" and goes into
// the batch exactly as it was signed.
class TVIVoNFSeProviderSimplISS203 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();

    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
    TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool &ok, QStringView s) const override;
    QString RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;
    // The signed RPS as it is: rewriting its root would break the signature.
    QString PrepararRpsParaLote(const QString &xml) const override { return xml; }

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
};

// The layout's RPS with "OutrasInformacoes" inside "Servico" written when
// the note has it, with the city's line-break marker.
class TNFSeW_SimplISS203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SimplISS203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// Reads "Servico/OutrasInformacoes" back when nothing else gave the note its
// other information: the city's escaped "<br>" and its line-break marker
// become line breaks.
class TNFSeR_SimplISS203 : public TNFSeR_ABRASFv2
{
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

    bool LerXml() override;
    // The city's "<br>", escaped in the other information (once or twice),
    // becomes its line-break marker before the text is parsed: unescaped
    // with the rest of the reply it would be an element never closed.
    QString NormatizarXml(const QString &xml) const override;
};

} // namespace vx::nfse
