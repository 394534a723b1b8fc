#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banco Daycoval (707): the modulo-10 own-number digit of its row, the
// operation code in the free field, a CNAB 400 detail followed by its
// message and invoice records, files named "2HQ" + day and month + counter.
class Daycoval : public BankRules
{
public:
    using BankRules::BankRules;

    QString MontarCampoNossoNumero(const Titulo &t) const override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

protected:
    QString NomeDaRemessaDoDia(const QString &pasta, int n) const override;
    int UltimaRemessaDoDia() const override { return 999; }
};

} // namespace vx::boleto
