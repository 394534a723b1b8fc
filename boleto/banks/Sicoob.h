#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Sicoob (756; both of its collection types): own-number size by wallet,
// digit with weights 3, 1, 9, 7 over agency, beneficiary code and number,
// the barcode for wallets "1", "3" and "9", and its records: CNAB 240 P, Q,
// R and S for every title, CNAB 400 one detail a title.
class Sicoob : public BankRules
{
public:
    using BankRules::BankRules;

    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio) const override;
    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

private:
    // The own number without its leading zeros ("0" for zeros alone).
    static QString semZerosAEsquerda(const QString &numero);
};

} // namespace vx::boleto
