#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banco da Amazônia (003): every operation on the own number needs the
// agreement, whose length (and wallet "001") sets the own number's size;
// its digit weighs only the first eleven of sixteen positions. CNAB 240
// only: P, Q and R for every title.
class Amazonia : public BankRules
{
public:
    using BankRules::BankRules;

    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio) const override;
    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    QString NomeDaRemessaDoDia(const QString &pasta, int n) const override;
    int UltimaRemessaDoDia() const override { return 999; }
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroTrailler240(Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTrailler400(Remessa &r) override;

    // The own number at its size: wallet "001" left-aligned, others zero-filled.
    QString NossoNumeroFormatado(const Titulo &t) const;

private:
    void exigirConvenio() const;
};

} // namespace vx::boleto
