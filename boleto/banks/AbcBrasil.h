#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"
#include "core/util/Currency.h"

#include <array>

namespace vx::boleto {

// ABC Brasil (246): own-number digit by modulo 10 over agency, wallet and
// own number; a free field of agency, wallet, operation and own number.
// CNAB 240 writes P, Q, R and S for every title and Y for its invoices, and
// the lot trailer counts and sums the titles per characteristic; CNAB 400
// follows each detail with the final beneficiary, the messages and the
// invoices, three to a record.
class AbcBrasil : public BankRules
{
public:
    AbcBrasil(const Boleto &boleto, PerfilDoBanco perfil);

    VX_BANCO_NOSSO_NUMERO
    VX_BANCO_REMESSAS
    void GerarRegistroTrailler240(Remessa &r) override;

private:
    // Titles of the lot and their sum, by characteristic: simple, linked,
    // pledged, discounted. Reset by every CNAB 240 header.
    std::array<int, 4> m_quantidade{};
    std::array<Currency, 4> m_total{};
};

} // namespace vx::boleto
