#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// Sicoob (756; both of its collection types): own-number size by wallet,
// digit with weights 3, 1, 9, 7 over agency, beneficiary code and number,
// the barcode for wallets "1", "3" and "9", and its records: CNAB 240 P, Q,
// R and S for every title, CNAB 400 one detail a title.
class Sicoob : public BankRules
{
public:
    using BankRules::BankRules;

    VX_BANCO_TAMANHO_DO_NOSSO_NUMERO
    VX_BANCO_NOSSO_NUMERO
    VX_BANCO_REMESSAS

private:
    // The own number without its leading zeros ("0" for zeros alone).
    static QString semZerosAEsquerda(const QString &numero);
};

} // namespace vx::boleto
