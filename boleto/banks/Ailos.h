#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// Ailos (085, formerly Cecred): the own number is the account with its
// digit (8) and a nine-digit sequence, and its digit is never written.
// CNAB 240 writes P and Q, R for a fine and S for the messages; CNAB 400 a
// detail of type 7 and, for a fine, a record of type 5.
class Ailos : public BankRules
{
public:
    using BankRules::BankRules;

    QString DefineCodigoNegativacao(const Titulo &t) const override;
    void EhObrigatorioContaDV() const override {}
    VX_BANCO_TAMANHO_DO_NOSSO_NUMERO
    VX_BANCO_NOSSO_NUMERO
    VX_BANCO_REMESSAS

private:
    // Account and digit (8) and the own number (9), 17 digits; a part
    // without digits or too long for its place stops the title naming it.
    QString nossoNumeroAilos(const Titulo &t) const;
};

} // namespace vx::boleto
