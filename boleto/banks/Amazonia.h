#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// Banco da Amazônia (003): every operation on the own number needs the
// agreement, whose length (and wallet "001") sets the own number's size;
// its digit weighs only the first eleven of sixteen positions. CNAB 240
// only: P, Q and R for every title.
class Amazonia : public BankRules
{
public:
    using BankRules::BankRules;

    VX_BANCO_TAMANHO_DO_NOSSO_NUMERO
    VX_BANCO_NOSSO_NUMERO
    QString NomeDaRemessaDoDia(const QString &pasta, int n) const override;
    int UltimaRemessaDoDia() const override { return 999; }
    VX_BANCO_REMESSA_240
    void GerarRegistroTrailler240(Remessa &r) override;
    VX_BANCO_REMESSA_400
    void GerarRegistroTrailler400(Remessa &r) override;

    // The own number at its size: wallet "001" left-aligned, others zero-filled.
    QString NossoNumeroFormatado(const Titulo &t) const;

private:
    void exigirConvenio() const;
};

} // namespace vx::boleto
