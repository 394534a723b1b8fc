#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// Credisan (089): a modulo-11 own-number digit that may be "X", a free field
// with the instalment, and CNAB 400 remittances named after the account and
// the day. The cooperative takes no CNAB 240 file (its row refuses it).
class Credisan : public BankRules
{
public:
    Credisan(const Boleto &boleto, PerfilDoBanco perfil);

    VX_BANCO_NOSSO_NUMERO
    QString MontarCampoCarteira(const Titulo &t) const override;
    QString CalcularNomeArquivoRemessa() const override;
    VX_BANCO_REMESSA_400
};

} // namespace vx::boleto
