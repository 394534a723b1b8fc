#pragma once

#include <QString>

namespace vx {
class Clock;
class Session;
}

namespace vx::shell {

// The first-run set-up of a database without users: the administrator
// "ADM" with the password the person at the machine chose (stored as a
// salted hash; there is no built-in password), a placeholder company that
// the company register asks to complete, the rights rows, the walk-in
// customer, the shop's salesperson, the customer-block code "BOM" and the
// payment condition " A VISTA". All in one transaction.
class InstalacaoInicial
{
public:
    // No row in t_users.
    static bool Necessaria(Session &session);
    // Throws vx::Error for a password shorter than the minimum or when the
    // two typed texts differ.
    static void ValidarSenhaEscolhida(const QString &senha, const QString &confirmacao);
    // cheUsu1Vez. Does nothing when users exist already.
    static void cheUsu1Vez(Session &session, const QString &senhaDoAdministrador, const Clock &clock);

    // The placeholder company's legal name.
    static QString NomeDaEmpresaProvisoria();
};

} // namespace vx::shell
