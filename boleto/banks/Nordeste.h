#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// Banco do Nordeste (004): the wallet is shown and carried in the barcode
// as an operation type; the own number has one digit with weights 2 to 8.
// The bank takes CNAB 400 files.
class Nordeste : public BankRules
{
public:
    using BankRules::BankRules;

    static QString CarteiraToTipoOperacao(const QString &carteira);

    VX_BANCO_NOSSO_NUMERO
    QString MontarCampoCarteira(const Titulo &t) const override;
    VX_BANCO_REMESSA_400
};

} // namespace vx::boleto
