#pragma once

#include "core/net/TDMRestClient.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// One salesperson (t_vende) as the salesperson register edits it. The two
// passwords are never read back: `senha` and `senhaVpn` hold what was typed,
// and an empty one keeps the stored value.
struct Vendedor
{
    int cdven = 0; // 0: a new salesperson, whose code the table gives
    int cdemp = 0;
    QString deven, setorven, ramal, dddven, email, uservpn, imgperf;
    QString senha, senhaVpn;
    Currency metamens, pcomven, percrec;
    QVariant lmtdescven; // kept as loaded, the window has no box for it
    QString tpcomven = QStringLiteral("V");
    QString ativosn = QStringLiteral("S");
    QString naosomafat = QStringLiteral("N");
    QString tipoven = QStringLiteral("I");
    bool temSenha = false, temSenhaVpn = false; // a password is stored

    // "Na venda": what is not paid on receipt, so both shares add up to 100.
    Currency PercVenda() const { return Currency::fromInt(100) - percrec; }
    // The login the access registry knows: the VPN user, else the e-mail.
    QString Login() const;
    TRegistroVendedor Registro() const;
};

// The salesperson register's reads and writes.
class CadastroDeVendedores
{
public:
    explicit CadastroDeVendedores(Session &session) : m_session(session) {}

    // The salesperson; one whose company is 0 takes `empresaLogada`.
    std::optional<Vendedor> Carregar(int cdven, int empresaLogada);
    // Inserts (key read back) or updates the row in one transaction. The
    // company is `empresa` as typed, or the head office when that is empty
    // or not a number; the user is the e-mail when blank. A typed password
    // is stored as the salted hash the login checks, the VPN password
    // encrypted. Returns the key; `v` gets the saved values.
    int Salvar(Vendedor &v, const QString &empresa, int matriz, const QDateTime &agora);

private:
    Session &m_session;
};

// The platform's registry of remote-access logins, as the register uses it.
class IRegistroDeAcessos
{
public:
    virtual ~IRegistroDeAcessos();
    // A TCP connection to host and port opens within `tempoMs`.
    virtual bool Alcancar(const QString &host, int porta, int tempoMs) = 0;
    virtual QString Checar(const TRegistroVendedor &v) = 0;
    virtual void Inserir(const TRegistroVendedor &v) = 0;
    virtual void Atualizar(const TRegistroVendedor &v) = 0;
};

// The registry over the platform's REST client: blocking calls, for a worker.
class RegistroDeAcessosDaPlataforma final : public IRegistroDeAcessos
{
public:
    RegistroDeAcessosDaPlataforma(TPlataformaConfig config, QString banco, QString cnpj);
    bool Alcancar(const QString &host, int porta, int tempoMs) override;
    QString Checar(const TRegistroVendedor &v) override;
    void Inserir(const TRegistroVendedor &v) override;
    void Atualizar(const TRegistroVendedor &v) override;

private:
    TDMRestClient m_cliente;
    QString m_banco, m_cnpj;
};

enum class PassoDoAcesso { Ignorado, Inserido, Atualizado };

// After a salesperson was saved: with a login holding "@", a REST server
// and its port in the configuration, and that server reachable within 600
// ms, the registry is asked about the login; the answer "Login, validado com
// sucesso!" means a new login (inserted), any other an existing one
// (updated). Any missing condition skips the step. A port that is not a
// number and every failure of the registry raise vx::Error.
PassoDoAcesso RegistrarAcessoDoVendedor(IRegistroDeAcessos &registro, const QString &servidor, const QString &porta,
                                        const TRegistroVendedor &v);

} // namespace vx::registers
