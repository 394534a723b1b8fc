#pragma once

#include "core/net/TDMRestClient.h"

#include <QString>

namespace vx {
class TT_USERS;
}

namespace vx::shell {

// The online platform's registry of logins, as the user accounts screen
// uses it: a user's e-mail is his login there.
class IRegistroDeAcessosDoUsuario
{
public:
    virtual ~IRegistroDeAcessosDoUsuario();
    // The platform's address; empty when none is configured.
    virtual QString Endereco() const = 0;
    // The host answers a ping.
    virtual bool Pingar(const QString &host) = 0;
    // The registry's answer about the login; a failed lookup gives a text
    // starting "Erro: " (TDMRestClient::ChecarLoginDeAcesso).
    virtual QString Checar(const TRegistroUsuario &u) = 0;
    virtual void Inserir(const TRegistroUsuario &u) = 0;
    virtual void Atualizar(const TRegistroUsuario &u) = 0;
};

// The registry over the platform's REST client, for the database `banco`
// and the company `cnpj`: blocking calls, for a worker. The ping is an ICMP
// echo (NetworkChecks::Pingar).
class RegistroDeAcessosDoUsuario : public IRegistroDeAcessosDoUsuario
{
public:
    RegistroDeAcessosDoUsuario(TPlataformaConfig config, QString banco, QString cnpj);
    QString Endereco() const override { return m_endereco; }
    bool Pingar(const QString &host) override;
    QString Checar(const TRegistroUsuario &u) override;
    void Inserir(const TRegistroUsuario &u) override;
    void Atualizar(const TRegistroUsuario &u) override;

private:
    QString m_endereco;
    TDMRestClient m_cliente;
    QString m_banco, m_cnpj;
};

enum class PassoDoAcessoDoUsuario { Ignorado, Inserido, Atualizado, Falhou };

// What the registry is told of an account.
TRegistroUsuario RegistroDoUsuario(const TT_USERS &u);

// The host of the platform's address: without its scheme, path and port.
QString HostDaPlataforma(const QString &endereco);

// After an account was saved: with an e-mail holding "@", the platform's
// address set and its host answering a ping, the registry is
// asked about the login. The answer, without double quotes and cut to 60
// characters, "Login, validado com sucesso!" means a new login (inserted);
// any other answer an existing one (updated). A lookup that failed sends
// nothing more. Any missing condition skips the step; a failure of the
// registry gives Falhou. Never raises: the account is saved whatever the
// platform does.
PassoDoAcessoDoUsuario RegistrarAcessoDoUsuario(IRegistroDeAcessosDoUsuario &registro,
                                                const TRegistroUsuario &u) noexcept;

} // namespace vx::shell
