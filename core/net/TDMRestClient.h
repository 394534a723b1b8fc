#pragma once

#include <QJsonObject>
#include <QString>

namespace vx {

struct HttpResponse;

// What the registry needs of a user account (fields of TT_USERS).
struct TRegistroUsuario
{
    QString DEUSU;
    QString EMAIL;
    QString DDDUSER;
    QString FONEUSER;
};

// What the registry needs of a salesperson (fields of TT_VENDE).
struct TRegistroVendedor
{
    QString DEVEN;
    QString USERVPN;
    QString EMAIL;
    QString DDDVEN;
    QString RAMAL;
};

// The platform server and its account: settings of the installation. The
// password is kept encrypted (NetSettings::SenhaDaPlataforma, key "Plataforma/Senha").
struct TPlataformaConfig
{
    QString servidor;
    QString usuario;
    QString senha;
    QString servicoCep;
    QString servicoCnpj;
    // Extra trusted CA; empty: the installation's setting.
    QString caFile;
    int timeoutMs = 20000;

    static TPlataformaConfig carregar();
    static void gravarSenha(const QString &senha);
};

struct TCEP
{
    QString endereco;
    QString complemento;
    QString bairro;
    QString cidade;
    QString uf;
    QString ddd;
    QString ibge;
    QString siafi;
};

// Client of the platform's user registry (resource "/login") and of the two
// public lookups. Every call is one blocking HTTPS request: run it on a
// worker, never on the user-interface thread. Both forms of every operation
// authenticate: a registry write without credentials would let anyone
// change it.
class TDMRestClient
{
public:
    explicit TDMRestClient(TPlataformaConfig config = TPlataformaConfig::carregar());

    // The JSON body of the insert and update requests, members in the
    // registry's order.
    static QByteArray RegistroJson(const QString &banco, const QString &cnpj, const TRegistroUsuario &u);
    static QByteArray RegistroJson(const QString &banco, const QString &cnpj, const TRegistroVendedor &v);
    // The login the registry knows a person by.
    static QString LoginDe(const TRegistroVendedor &v);

    // Raise vx::Error "Erro ao inserir acesso: <answer>" unless the status is 200.
    void IserirLoginDeAcesso(const QString &banco, const QString &cnpj, const TRegistroUsuario &u);
    void IserirLoginDeAcesso(const QString &banco, const QString &cnpj, const TRegistroVendedor &v);
    // Raise vx::Error "Erro ao atualizar acesso: <answer>" unless the status is 200.
    void AtualizarAcesso(const QString &banco, const QString &cnpj, const TRegistroUsuario &u);
    void AtualizarAcesso(const QString &banco, const QString &cnpj, const TRegistroVendedor &v);
    // User form: never raises; a failed lookup gives a text starting "Erro: ".
    QString ChecarLoginDeAcesso(const TRegistroUsuario &u);
    // Salesperson form: the member "Result"; failures raise vx::Error.
    QString ChecarLoginDeAcesso(const TRegistroVendedor &v);
    // The member "login" of the answer (empty when absent); a failed
    // exchange raises vx::Error.
    QString GetLogin(const QString &banco, const QString &cnpj, const TRegistroUsuario &u);
    QString GetLogin(const QString &banco, const QString &cnpj, const TRegistroVendedor &v);

    QJsonObject BuscaCEP(const QString &cep);
    QJsonObject BuscarDadosCNPJ(const QString &cnpj);
    TCEP cep;

private:
    HttpResponse send(const QByteArray &method, const QByteArray &body, const QString &emailQuery, bool authenticate);
    void write(const QByteArray &method, const QByteArray &body, const QString &failurePrefix);
    QJsonObject lookup(const QString &url, const QString &what);
    QString loginUrl() const;

    TPlataformaConfig m_config;
};

} // namespace vx
