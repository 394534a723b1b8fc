#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// What the order screen reads and records beside the order itself: the
// user's saved filters of the item search, the customers of a phone number,
// the customer's last re-registration and the e-mail for the invoice.
class ConsultasDaTelaDePedido
{
public:
    explicit ConsultasDaTelaDePedido(Session &session) : m_session(session) {}

    // The item search filters the user saved, in the order saved.
    QStringList FiltrosDoUsuario(const QString &cdusu) const;
    // The customers (code, company) whose phone is exactly `fone`, by code.
    QList<std::pair<int, int>> ClientesPeloFone(const QString &fone) const;
    // The day of the customer's last re-registration; none when never.
    std::optional<QDate> UltimoRecadastro(int cdcli, int empcli) const;
    // Records the e-mail the invoice goes to and counts one more
    // confirmation of it, stamping the change.
    void GravarEmailDaNota(int cdcli, int cdemp, const QString &email, const QDateTime &agora) const;

private:
    Session &m_session;
};

// A limit on each statement of the session (PostgreSQL only; 0 or less, or
// SQLite, leaves it unlimited), so a slow lookup cannot hold the screen.
void LimitarTempoDasConsultas(Session &session, int segundos);

} // namespace vx::sales::pedidos
