#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// BRB (070): the barcode carries the check key ("000", agency, account and
// digit, modality, six-digit own number, "070"); the displayed own number
// is its last twelve characters. The remittance is BRB's own: a header of
// 39 positions, one 400-position detail a title, the default trailer.
class Brb : public BankRules
{
public:
    using BankRules::BankRules;

    VX_BANCO_CHAVE_ASBACE
    VX_BANCO_REMESSA_400
};

} // namespace vx::boleto
