#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Bradesco: own-number digit over wallet and number with weights 2 to 7
// ("P" for remainder 1), its free field and its detail records.
class Bradesco : public BankRules
{
public:
    using BankRules::BankRules;

    QString ObterDigitoFinalModulo(const CalcDigito &modulo) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    NossoNumeroRemessa DefineNossoNumeroDigitoRemessa(const Titulo &t) const override;
    QString MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r) override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;

    // Mora per day as an amount, and the fine as a percentage.
    double ValorMoraDiaria(const Titulo &t) const;
    double PercentualMultaRemessa(const Titulo &t) const;
    // The type-1 detail, upper-cased; heirs build their own detail from it.
    virtual QString MontarRegistroTipo1CNAB400(const Titulo &t, const Remessa &r) const;

protected:
    // The type-1 detail's values and the record table they fill.
    Valores ValoresDoDetalhe400(const Titulo &t, const Remessa &r) const;
    virtual QString RegistroDoDetalhe400() const { return QStringLiteral("detalhe1"); }
    // Values a member's own detail table reads besides the model's.
    virtual void AcrescentarValoresDoDetalhe(Valores &, const Titulo &) const {}
    // Segment R only for a second or third discount or a fine, unless the bank always writes it.
    virtual bool TemSegmentoR(const Titulo &t) const;
    // Values a member's own free-field table reads besides the model's.
    virtual void AcrescentarValoresDoCampoLivre(Valores &, const Titulo &) const {}
    // The digits of a value as a number in `largura` positions of the
    // barcode. An agency typed "0123-4" or an own number past 32 bits keeps
    // its digits, so the barcode and the remittance carry the same number;
    // no digits, or more than fit, refuse the title naming `campo`.
    QString numeroEm(const QString &valor, int largura, const QString &campo, const Titulo &t) const;
};

} // namespace vx::boleto
