#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Ailos (085, formerly Cecred): the own number is the account with its
// digit (8) and a nine-digit sequence, and its digit is never written.
// CNAB 240 writes P and Q, R for a fine and S for the messages; CNAB 400 a
// detail of type 7 and, for a fine, a record of type 5.
class Ailos : public BankRules
{
public:
    using BankRules::BankRules;

    QString DefineCodigoNegativacao(const Titulo &t) const override;
    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio) const override;
    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

private:
    // Account and digit (8) and the own number (9), 17 digits; a part
    // without digits or too long for its place stops the title naming it.
    QString nossoNumeroAilos(const Titulo &t) const;
};

} // namespace vx::boleto
