#pragma once

#include "boleto/engine/BankRules.h"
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

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTrailler240(Remessa &r) override;

private:
    // Titles of the lot and their sum, by characteristic: simple, linked,
    // pledged, discounted. Reset by every CNAB 240 header.
    std::array<int, 4> m_quantidade{};
    std::array<Currency, 4> m_total{};
};

} // namespace vx::boleto
