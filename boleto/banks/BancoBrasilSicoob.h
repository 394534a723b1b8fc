#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// SICOOB titles issued on Banco do Brasil (001, correspondent 756): the own
// number is the agreement in ten digits and a seven-digit sequence, and the
// CNAB 240 file has SICOOB's own shape: one header, P and Q for every
// title, one trailer.
class BancoBrasilSicoob : public BankRules
{
public:
    using BankRules::BankRules;

    VX_BANCO_NOSSO_NUMERO
    VX_BANCO_REMESSA_240
    void GerarRegistroTrailler240(Remessa &r) override;

private:
    // The agreement zero-filled to ten digits; a longer one, or one with
    // other characters, stops the title naming it.
    QString convenio(const Titulo &t) const;
};

} // namespace vx::boleto
