#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace vx {
class Clock;
class ControleDeTentativas;
class Session;
class TT_USERS;
}

namespace vx::shell {

// One entry of the login's company list: "000 - apelido".
struct EmpresaDoUsuario
{
    int cdemp = 0;
    QString texto;
};

// The rules of the login: the user check (active users only, the shared
// password check, throttled after repeated failures), the companies the
// user may work in and the server-date check.
class Autenticador
{
public:
    Autenticador(Session &session, ControleDeTentativas &tentativas);

    // The accepted user, or null ("Falha na autenticação, …"). Throws
    // vx::Error while the code must wait after failures.
    std::unique_ptr<TT_USERS> ValidarUsuario(const QString &usuario, const QString &senha);
    // The user's companies whose city is registered, by company code.
    QList<EmpresaDoUsuario> CarregarEmpresasDoUsuario(const QString &usuario);
    // How the login's list and the status bar name a company: "001 - APELIDO".
    static QString TextoDaEmpresa(int cdemp, const QString &apelido);

    // The database server's date and the terminal's are the same day.
    static bool ConferirDataDoServidor(Session &session, const Clock &clock);
    // The company code at the start of a list entry; 0 when none.
    static int CodigoDaEntrada(const QString &entrada);

    static QString MensagemDeFalha();

private:
    Session &m_session;
    ControleDeTentativas &m_tentativas;
};

} // namespace vx::shell
