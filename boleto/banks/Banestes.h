#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"
#include "core/util/Currency.h"

namespace vx::boleto {

// Banestes (021): the barcode carries the bank's check key (own number,
// account, modality, "021"); the own number has two check digits. CNAB 240
// writes P, Q, R and S for every title and totals the lot per wallet;
// CNAB 400 writes one detail a title.
class Banestes : public BankRules
{
public:
    using BankRules::BankRules;

    VX_BANCO_DIGITOS_OPCIONAIS
    VX_BANCO_NOSSO_NUMERO_E_CHAVE_ASBACE
    VX_BANCO_REMESSAS
    void GerarRegistroTrailler240(Remessa &r) override;

private:
    // The lot's titles by kind of collection, cleared at each header.
    struct Totais
    {
        int quantidade = 0;
        Currency valor;
    };
    Totais m_simples, m_caucionada, m_desconto;
};

} // namespace vx::boleto
