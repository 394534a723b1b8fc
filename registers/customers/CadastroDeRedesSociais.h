#pragma once

#include <QDateTime>
#include <QString>

#include <QList>
#include <QVariantList>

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

// The customer a social record belongs to, with the e-mail the form keeps.
struct ClienteDaRede
{
    int cdcli = 0, cdemp = 0;
    QString decli, emailcli;
};

// The social networks a record may be found by.
enum class RedeDoContato { Instagram, Facebook, Twitter, Whatsapp };

// The social-network registration form's reads and writes.
class CadastroDeRedesSociais
{
public:
    explicit CadastroDeRedesSociais(Session &session) : m_session(session) {}

    std::optional<RedeSocial> Carregar(int autocod);
    // Inserts (key read back) or updates by its key; refused without a name,
    // or with a birthday that is no day of the year ("Data inválida").
    int Salvar(RedeSocial &r);
    // The record, and the customer's e-mail when a customer is given (its
    // change stamp at `agora`), in one transaction.
    int Salvar(RedeSocial &r, const std::optional<ClienteDaRede> &cliente, const QDateTime &agora);

    // The customer whose name, trimmed and case folded, is the typed one,
    // only when exactly one customer has it.
    std::optional<ClienteDaRede> ClientePeloNome(const QString &nome);
    // The customers with that e-mail (trimmed, case ignored), by code.
    QList<ClienteDaRede> ClientesPeloEmail(const QString &email);
    QList<RedeSocial> PeloNome(const QString &nome);
    QList<RedeSocial> PelaRede(RedeDoContato rede, const QString &valor);
    // The first record of a customer.
    std::optional<RedeSocial> DoCliente(int cdcli);
    static QString NomeDaRede(RedeDoContato rede);

private:
    QList<RedeSocial> ler(const QString &onde, const QVariantList &valores);
    Session &m_session;
};

} // namespace vx::registers
