#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// BTG Pactual (208): own-number digit by modulo 11 with weights 2 to 7 ("P"
// for a remainder of 1), and CNAB 240 files only: P and Q for every title,
// R for a fine or messages, S for the messages past the second.
class BtgPactual : public BankRules
{
public:
    using BankRules::BankRules;

    QString ObterDigitoFinalModulo(const CalcDigito &modulo) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    QString DefineCampoConvenio(int largura) const override;
    QString DefineDigitoAgencia() const override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;

private:
    // The wallet as a number of `largura` digits; a wallet that is not a
    // number stops the title with its name.
    QString carteira(const Titulo &t, int largura) const;
};

} // namespace vx::boleto
