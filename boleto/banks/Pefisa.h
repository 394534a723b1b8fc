#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Pefisa (174): modulo 11 with weights 2 to 7 and "P" (row), the
// beneficiary code and own number in the free field, and a CNAB 400
// detail of 710 positions (beneficiary, payer e-mail, more discounts,
// partial payments) followed by the message record of lines 2 to 5.
class Pefisa : public BankRules
{
public:
    using BankRules::BankRules;

    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString DefineEspecieDoc(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

protected:
    Valores ValoresDoCampoLivre(const Titulo &t) const override;
};

} // namespace vx::boleto
