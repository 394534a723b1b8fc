#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banco Pine (643): the modulo-10 digit of its row, agency, wallet,
// operation and own number in the free field, and a CNAB 400 file of a
// detail with its message, guarantor and invoice records.
class Pine : public BankRules
{
public:
    using BankRules::BankRules;

    QString MontarCampoNossoNumero(const Titulo &t) const override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

protected:
    Valores ValoresDoCampoLivre(const Titulo &t) const override;
    // Positions 063-089 of the detail and the issuer code at 108.
    virtual QString MontarNossoNumeroRemessa400(const Titulo &t) const;
    virtual QString DefineCodigoEmissao400(const Titulo &t) const;
    // Titles collected by a correspondent bank write no guarantor record.
    virtual bool correspondente() const { return false; }
};

// Pine titles collected through Bradesco (237): Bradesco's boleto (modulo
// 11 with "P", its free field and payment place) on Pine's CNAB 400 file,
// whose header still names 643 "BANCO PINE".
class PineBradesco : public Pine
{
public:
    using Pine::Pine;

    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;

protected:
    QString MontarNossoNumeroRemessa400(const Titulo &t) const override;
    QString DefineCodigoEmissao400(const Titulo &t) const override;
    bool correspondente() const override { return true; }
};

} // namespace vx::boleto
