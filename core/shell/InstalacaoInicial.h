#pragma once

#include "core/entities/TT_EMP.h"
#include "core/util/VendrixForward.h"

#include <QString>

#include <optional>

namespace vx::shell {

// The first-run set-up of a database without users: the administrator
// "ADM" with the password the person at the machine chose (stored as a
// salted hash; there is no built-in password), a placeholder company that
// the company register asks to complete, the rights rows, the walk-in
// customer, the shop's salesperson, the customer-block code "BOM" and the
// payment condition " A VISTA", and the registers a shop starts with
// (states, cities, units, payment types, tax situations). The administrator
// runs the counter of the company written here. All in one transaction.
// Who the first administrator is and, from the installer, the shop's own
// company and salesperson; the defaults are those of the program's first
// start.
struct PrimeiroAcesso
{
    QString codigoDoUsuario = QStringLiteral("ADM");
    QString nomeDoUsuario = QStringLiteral("ADMINISTRADOR");
    QString senha;
    QString email;
    QString ddd;
    QString fone;
    // Empty: the placeholder company the company register asks to complete.
    std::optional<TT_EMP> empresa;
    QString nomeDoVendedor = QStringLiteral("LOJA");
    // 0: the next free code; else the salesperson is written with this one.
    int codigoDoVendedor = 0;
};

class InstalacaoInicial
{
public:
    // No row in t_users.
    static bool Necessaria(Session &session);
    // Throws vx::Error for a password shorter than the minimum, one that is
    // the user's own code (ignoring case), or when the two typed texts differ.
    static void ValidarSenhaEscolhida(const QString &senha, const QString &confirmacao,
                                      const QString &usuario = {});
    // cheUsu1Vez. Does nothing when users exist already.
    static void cheUsu1Vez(Session &session, const QString &senhaDoAdministrador, const Clock &clock);
    // The same set-up for the given first access (the installer's route).
    // False when users existed already and nothing was written.
    static bool Instalar(Session &session, const PrimeiroAcesso &dados, const Clock &clock);

    // The placeholder company's legal name.
    static QString NomeDaEmpresaProvisoria();
};

} // namespace vx::shell
