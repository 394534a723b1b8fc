#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// Citibank (745): an eleven-digit own number with a modulus-11 digit; the
// free field is "3", the wallet, nine digits of the account and the own
// number. CNAB 240 with segments P and Q and the run's total in the lot
// trailer.
class Citibank : public BankRules
{
public:
    using BankRules::BankRules;

    VX_BANCO_DIGITOS_OPCIONAIS
    VX_BANCO_NOSSO_NUMERO
    VX_BANCO_REMESSA_240
};

} // namespace vx::boleto
