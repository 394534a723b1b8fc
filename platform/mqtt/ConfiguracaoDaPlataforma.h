#pragma once

#include "core/net/OrderedJson.h"
#include "core/util/Setting.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

namespace vx {
class Session;
}

namespace vx::platform {

class TMqttClienteSimples;

// The installation's platform settings, each declared once.
class PlataformaSettings
{
public:
    enum Key {
        EnderecoRestPadrao, // REST address used when T_CONFIG.servrest is empty
        BrokerPadrao,       // broker host used when none is configured nor derived
        SenhaDoBroker,      // the broker password: a secret, never kept in T_CONFIG
        SobreposicaoMinutos, // how far before its watermark each upload window starts
    };
    static const QList<Setting> &declarations();
    static const Setting &declaration(Key key);
    static QString value(Key key);
    static int number(Key key);
};

// The platform settings of an installation and of one company.
struct TMqttPlataformaConfiguracao
{
    QString BaseURL;
    QString BrokerHost;
    int BrokerPort = 8883;
    QString Usuario;
    QString Senha;
    QString Tenant;
    QString ClientId;
    QString ClientSecret;
};

// The company's credentials as stored in T_EMP. The client secret is kept
// sealed (SecretBox); one found in clear, written by an older version, is
// still read.
struct CredenciaisDaEmpresa
{
    bool existe = false;
    QString clientId;
    QString clientSecret;
    QString tenant;
    bool autorizado = false;

    bool completas() const { return !clientId.isEmpty() && !clientSecret.isEmpty() && !tenant.isEmpty(); }
    static CredenciaisDaEmpresa ler(Session &session, int empresa);
    // The stored form of a secret.
    static QString selar(const QString &segredo);
    static QString abrir(const QString &guardado);
};

// "https://" in front when no scheme is given, trailing "/" removed; a port stays.
QString NormalizarBaseUrlPlataforma(const QString &texto);
// The configured host, else "mqtt." + the rest of a base host that begins
// with "api.", else the default broker.
QString ResolverHostBrokerMqtt(const QString &baseUrl, const QString &hostConfigurado);

TMqttPlataformaConfiguracao CarregarConfiguracaoPlataforma(Session &session, int empresa, bool preferirEmpresa);
bool ConfiguracaoMqttValida(const TMqttPlataformaConfiguracao &c);
// "vendrix-<empresa>-<papel>-<terminal>" (the terminal's letters and digits,
// lower case). A broker keeps one connection per client id and drops the
// older one: with the company's id alone two terminals of one shop would
// take the session from each other for good. The "publisher" role, which
// keeps no session and connects once per message, gets a part of its own
// per connection as well, so two publications at once do not collide.
QString ClientIdMqtt(int empresa, const QString &papel, const QString &terminal);
// A configured client, not connected, or null when the settings are
// incomplete. The "sync" and "activation" roles keep their session on the
// broker, so a request published while they were away still reaches them.
std::unique_ptr<TMqttClienteSimples> CriarClienteMqttPlataforma(Session &session, int empresa, bool preferirEmpresa,
                                                                const QString &papel);
// Publishes on a connection of its own; true only once the broker
// acknowledged the message, false when the settings are incomplete. A
// failure to connect, or an acknowledgement that never came, raises.
bool PublicarJsonPlataforma(Session &session, int empresa, const QString &topico, const OrderedJson &objeto,
                            bool preferirEmpresa, bool retain);

} // namespace vx::platform
