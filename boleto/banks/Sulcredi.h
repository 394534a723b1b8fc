#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Sulcredi (322): the own number is the agreement (7), "9" and the title's
// number (11) with a modulo-10 digit, and the free field carries it whole.
// Remittances are CNAB 240 only: P, Q and R for every title.
class Sulcredi : public BankRules
{
public:
    using BankRules::BankRules;

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString DefineCampoConvenio(int largura) const override;
    QString MontarReservadoHeader240() const override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;

private:
    // Agreement, "9" and the own number, without the digit (19 digits).
    QString baseDoNossoNumero(const Titulo &t) const;
};

} // namespace vx::boleto
