#pragma once

#include "boleto/engine/BankRules.h"
#include "boleto/banks/Itau.h"

namespace vx::boleto {

// Banco Sofisa (637) under its own number: the modulo-10 digit of its row
// over agency, wallet and own number, the operation in the free field, and
// a CNAB 400 detail that carries the first invoice's key after position 400.
// Its short wallet codes stand for its wallets (4 is 101) wherever the
// wallet is used, printed or sent, and the title keeps what was typed.
class Sofisa : public BankRules
{
public:
    using BankRules::BankRules;

    QString MontarBaseDigitoNossoNumero(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCarteira(const Titulo &t) const override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

protected:
    Valores ValoresDoCampoLivre(const Titulo &t) const override;
};

// Sofisa titles collected by Santander (barcode 033 with Santander's free
// field, the file addressed to Sofisa 637).
class SofisaSantander : public BankRules
{
public:
    using BankRules::BankRules;

    QString MontarBaseDigitoNossoNumero(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

protected:
    Valores ValoresDoCampoLivre(const Titulo &t) const override;
};

// Sofisa titles collected by Itaú: Itaú's boleto, Sofisa's CNAB 400 file,
// wallet 109 only, no guarantor.
class SofisaItau : public Itau
{
public:
    using Itau::Itau;

    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
};

} // namespace vx::boleto
