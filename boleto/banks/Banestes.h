#pragma once

#include "boleto/engine/BankRules.h"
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

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString CorpoDaChaveASBACE(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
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
