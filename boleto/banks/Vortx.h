#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Vórtx (310): own-number digit by modulo 11 with weights 9 to 2 (the
// barcode keeps the FEBRABAN general digit), agency, account and own number
// read as numbers in the free field, files CVX + day + account + nn, and a
// CNAB 400 detail with the bank's four data checks.
class Vortx : public BankRules
{
public:
    using BankRules::BankRules;

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    NossoNumeroRemessa DefineNossoNumeroDigitoRemessa(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

protected:
    Valores ValoresDoCampoLivre(const Titulo &t) const override;
    QString NomeDaRemessaDoDia(const QString &pasta, int n) const override;
};

} // namespace vx::boleto
