#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// Banco Mercantil (389): a 15-character own-number block (agency, modality,
// wallet, own number, digit) and the beneficiary code make the free field,
// which ends in 0 for a title with a discount and 2 otherwise. The bank
// takes CNAB 400 files.
class Mercantil : public BankRules
{
public:
    using BankRules::BankRules;

    VX_BANCO_NOSSO_NUMERO
    VX_BANCO_REMESSA_400

private:
    QString modalidade() const;
    QString blocoDoNossoNumero(const Titulo &t) const;
};

} // namespace vx::boleto
