#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banco Fibra (224). It has two own-number digits: the one the rules offer
// as CalcularDigitoVerificador (modulo 11 with "P", from its row) and the
// modulo-10 digit over agency, wallet and own number that the free field,
// the printed own number and the remittance carry. Wallet "D" is its 110
// on the boleto and 110 is "D" in the file; 121 is "6" in the file.
class Fibra : public BankRules
{
public:
    using BankRules::BankRules;

    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    QString DefineEspecieDoc(const Titulo &t) const override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

    // The modulo-10 digit printed and sent.
    QString DigitoImpressoDoNossoNumero(const Titulo &t) const override;

protected:
    Valores ValoresDoCampoLivre(const Titulo &t) const override;
};

// Banco Industrial do Brasil (604): Pine's model of boleto (modulo-10 digit
// of its row, the operation in the free field) printed for wallets 121 and
// 110 only, with a CNAB 400 file of its own.
class IndustrialDoBrasil : public BankRules
{
public:
    using BankRules::BankRules;

    QString MontarCampoNossoNumero(const Titulo &t) const override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

protected:
    Valores ValoresDoCampoLivre(const Titulo &t) const override;
};

} // namespace vx::boleto
