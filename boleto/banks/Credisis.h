#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// CrediSIS (097): a six-digit own number printed and carried in the barcode
// as a 20-digit composite (bank, digit, agency, agreement, own number). CNAB
// 400 writes a detail of type 1 (agreements up to six digits) or 7 (seven)
// followed by a fine record; CNAB 240 writes P, Q and R for every title.
class Credisis : public BankRules
{
public:
    using BankRules::BankRules;

    VX_BANCO_NOSSO_NUMERO
    QString MontarCampoCarteira(const Titulo &t) const override;
    VX_BANCO_REMESSAS

    // The own number of the CNAB 400 detail, built from the agreement as
    // stored and the title's own number.
    QString NossoNumeroDaRemessa(const Titulo &t) const;

private:
    // "097", digit, agency (4), agreement (6) and own number (6).
    QString nossoNumeroComposto(const Titulo &t) const;
    // The CNAB 400 instruction codes and protest days; writing them sets
    // Instrucao1 to "07" on a title without protest.
    std::pair<QString, QString> instrucoes400(Titulo &t) const;
};

} // namespace vx::boleto
