#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// Banese (047): the barcode carries the check key (agency, account and its
// digit, the displayed own number, "047") weighed from the left. CNAB 400
// writes one detail a title; CNAB 240 writes P, Q and R for every title,
// each record numbered, and takes registrations only.
class Banese : public BankRules
{
public:
    using BankRules::BankRules;

    VX_BANCO_DIGITOS_OPCIONAIS
    VX_BANCO_NOSSO_NUMERO_E_CHAVE_ASBACE
    VX_BANCO_REMESSAS

private:
    // The own number's eight significant digits; more do not fit the key.
    QString oitoDigitos(const Titulo &t) const;
    QString movimento400(TipoOcorrencia tipo) const;
};

} // namespace vx::boleto
