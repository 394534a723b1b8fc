#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banco BS2 (218): a modulo-11 own-number digit whose remainders 0 and 1
// depend on the file version, the own number printed without its first
// digit, a CNAB 400 detail with wallet 41's e-mail record, and files named
// BS2_REM_ + day + _00 to _99.
class Bs2 : public BankRules
{
public:
    using BankRules::BankRules;

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

protected:
    Valores ValoresDoCampoLivre(const Titulo &t) const override;
    QString NomeDaRemessaDoDia(const QString &pasta, int n) const override;
    int PrimeiraRemessaDoDia() const override { return 0; }
    int UltimaRemessaDoDia() const override { return 99; }
};

} // namespace vx::boleto
