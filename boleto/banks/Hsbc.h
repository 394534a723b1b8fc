#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// HSBC (399): two wallets. CSB ("CSB" or "1") is registered collection with
// a five-digit own number and the CNAB 400 remittance; CNR ("CNR" or "2")
// has a thirteen-digit own number with a three-character suffix and a
// barcode that carries the due date as day of the year. Each title is
// sized by its own wallet.
class Hsbc : public BankRules
{
public:
    using BankRules::BankRules;

    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio) const override;
    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

    // "0324" for 2024-02-01: the day of the year and the year's last digit.
    static QString dataJuliana(const QDate &data);

private:
    static bool csb(const Titulo &t);
};

} // namespace vx::boleto
