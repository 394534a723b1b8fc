#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// One social-network registration of a customer (t_redesoccli).
struct RedeSocial
{
    int autocod = 0; // 0: a new one
    int cdcli = 0, cdemp = 0;
    QString nome, facebook, instagram, twitter, whatsapp;
    QDateTime data;
    int dia = 0, mes = 0; // the birthday
    bool autoriza = false;
    QString cdusu;
};

// The social-network registration form's reads and writes.
class CadastroDeRedesSociais
{
public:
    explicit CadastroDeRedesSociais(Session &session) : m_session(session) {}

    std::optional<RedeSocial> Carregar(int autocod);
    // Inserts (key read back) or updates; refused without a name, or with a
    // birthday that is no day of the year.
    int Salvar(RedeSocial &r);

private:
    Session &m_session;
};

} // namespace vx::registers
