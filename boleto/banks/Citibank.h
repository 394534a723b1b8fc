#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Citibank (745): an eleven-digit own number with a modulus-11 digit; the
// free field is "3", the wallet, nine digits of the account and the own
// number. CNAB 240 with segments P and Q and the run's total in the lot
// trailer.
class Citibank : public BankRules
{
public:
    using BankRules::BankRules;

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
};

} // namespace vx::boleto
