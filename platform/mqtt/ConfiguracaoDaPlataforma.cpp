/*
 * Gathers the platform's settings and turns them into an MQTT client or a published message.
 * PublicarJsonPlataforma asks CriarClienteMqttPlataforma for a client, which loads the
 * configuration, checks it and only then builds one. The configuration merges the first T_CONFIG
 * row, the company's row in T_EMP and the declared settings, which supply the broker password and
 * the fallback addresses. An unusable configuration gives a null client or false, while a message
 * the broker does not confirm throws, so callers have to handle both.
 */
#include "platform/mqtt/ConfiguracaoDaPlataforma.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/SecretBox.h"
#include "core/util/SystemInfo.h"
#include "platform/mqtt/LogDaPlataforma.h"
#include "platform/mqtt/TMqttClienteSimples.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::platform {

// The Key enum indexes this list, so the entries must stand in the order of the keys. The list is
// static, which keeps the references returned by declaration valid.
const QList<Setting> &PlataformaSettings::declarations()
{
    using Kind = Setting::Kind;
    static const QList<Setting> list{
        {.group = u"PlataformaDigital"_s, .key = u"EnderecoRest"_s, .fallback = u"https://api.zevo.com.br"_s,
         .label = u"Endereço REST padrão da Plataforma Digital"_s, .environment = "VENDRIX_PLATAFORMA_REST_PADRAO"},
        {.group = u"PlataformaDigital"_s, .key = u"Broker"_s, .fallback = u"mqtt.zevo.com.br"_s,
         .label = u"Broker MQTT padrão da Plataforma Digital"_s, .environment = "VENDRIX_PLATAFORMA_BROKER_PADRAO"},
        {.group = u"PlataformaDigital"_s, .key = u"SenhaDoBroker"_s, .kind = Kind::Secret,
         .label = u"Senha do broker MQTT"_s},
        {.group = u"PlataformaDigital"_s, .key = u"SobreposicaoMinutos"_s, .kind = Kind::Number,
         .fallback = u"10"_s, .label = u"Sobreposição das janelas de sincronização (minutos)"_s, .minimum = 0,
         .maximum = 1440},
    };
    // In debug builds this stops a list whose length no longer matches the keys;
    // SobreposicaoMinutos has to remain the last one.
    Q_ASSERT(list.size() == SobreposicaoMinutos + 1);
    return list;
}

const Setting &PlataformaSettings::declaration(Key key)
{
    return declarations()[key];
}

QString PlataformaSettings::value(Key key)
{
    return declaration(key).text();
}

int PlataformaSettings::number(Key key)
{
    return declaration(key).number();
}

QString CredenciaisDaEmpresa::selar(const QString &segredo)
{
    return SecretBox::encrypt(segredo.trimmed());
}

// Counterpart of selar, which trims before encrypting. The stored text is trimmed too, so blanks
// around it do not reach the decryption.
QString CredenciaisDaEmpresa::abrir(const QString &guardado)
{
    return SecretBox::decrypt(guardado.trimmed()).trimmed();
}

CredenciaisDaEmpresa CredenciaisDaEmpresa::ler(Session &session, int empresa)
{
    CredenciaisDaEmpresa c;
    QSqlQuery q = session.exec(
        u"SELECT ZEVOCLIENTID, ZEVOCLIENTSECRET, ZEVOTENANT, ZEVOAUTORIZADO FROM T_EMP WHERE CDEMP = ?"_s, {empresa});
    // Without a row the function returns before existe is set, and CarregarConfiguracaoPlataforma
    // tests that flag before it uses the credentials for the broker.
    if (!q.next())
        return c;
    c.existe = true;
    c.clientId = q.value(0).toString().trimmed();
    c.clientSecret = abrir(q.value(1).toString());
    c.tenant = q.value(2).toString().trimmed();
    c.autorizado = q.value(3).toString().trimmed().compare(u"S"_s, Qt::CaseInsensitive) == 0;
    return c;
}

QString NormalizarBaseUrlPlataforma(const QString &texto)
{
    QString s = texto.trimmed();
    if (s.isEmpty())
        s = PlataformaSettings::value(PlataformaSettings::EnderecoRestPadrao).trimmed();
    if (!s.contains(u"://"_s))
        s.prepend(u"https://"_s);
    while (s.endsWith(u'/'))
        s.chop(1);
    return s;
}

// A configured host wins. Otherwise the scheme and path are cut off and a leading "api." becomes
// "mqtt.", so api.loja/v1 gives mqtt.loja; a host that starts differently falls back to the
// default broker.
QString ResolverHostBrokerMqtt(const QString &baseUrl, const QString &hostConfigurado)
{
    const QString configurado = hostConfigurado.trimmed();
    if (!configurado.isEmpty())
        return configurado;
    QString host = baseUrl;
    const int esquema = host.indexOf(u"://"_s);
    if (esquema >= 0)
        host = host.mid(esquema + 3);
    const int barra = host.indexOf(u'/');
    if (barra >= 0)
        host = host.left(barra);
    if (host.startsWith(u"api."_s, Qt::CaseInsensitive))
        return u"mqtt."_s + host.mid(4);
    return PlataformaSettings::value(PlataformaSettings::BrokerPadrao).trimmed();
}

TMqttPlataformaConfiguracao CarregarConfiguracaoPlataforma(Session &session, int empresa, bool preferirEmpresa)
{
    TMqttPlataformaConfiguracao c;
    const Dialect &d = session.dialect();
    QSqlQuery q = session.exec(u"SELECT servrest, ZEVOMQTTHOST, ZEVOMQTTPORT, ZEVOMQTTUSER FROM T_CONFIG "
                               "ORDER BY AUTOCOD"_s + d.limit(1));
    if (q.next()) {
        c.BaseURL = NormalizarBaseUrlPlataforma(q.value(0).toString());
        // Needs BaseURL already normalized, since the broker may be derived from it.
        c.BrokerHost = ResolverHostBrokerMqtt(c.BaseURL, q.value(1).toString());
        if (!q.value(2).isNull())
            c.BrokerPort = q.value(2).toInt();
        c.Usuario = q.value(3).toString().trimmed();
        c.Senha = PlataformaSettings::value(PlataformaSettings::SenhaDoBroker).trimmed();
    }
    const CredenciaisDaEmpresa cred = CredenciaisDaEmpresa::ler(session, empresa);
    c.Tenant = cred.tenant;
    c.ClientId = cred.clientId;
    c.ClientSecret = cred.clientSecret;
    // The company's pair stands in only when both user and password are empty. With a user but no
    // password nothing is replaced, and ConfiguracaoMqttValida rejects the result.
    if (cred.existe && preferirEmpresa && c.Usuario.isEmpty() && c.Senha.isEmpty() && !c.ClientId.isEmpty()
        && !c.ClientSecret.isEmpty()) {
        c.Usuario = c.ClientId;
        c.Senha = c.ClientSecret;
    }
    return c;
}

bool ConfiguracaoMqttValida(const TMqttPlataformaConfiguracao &c)
{
    return !c.BrokerHost.trimmed().isEmpty() && c.BrokerPort > 0 && !c.Usuario.trimmed().isEmpty()
        && !c.Senha.trimmed().isEmpty();
}

// Lower-cases the terminal name and keeps only a-z and 0-9: company 3, role sync and "PDV-01" end
// in 3-sync-pdv01. If nothing is left of the name, its dash is left out as well.
QString ClientIdMqtt(int empresa, const QString &papel, const QString &terminal)
{
    QString parte;
    for (const QChar c : terminal.toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            parte += c;
    QString id = u"vendrix-%1-%2"_s.arg(empresa).arg(papel);
    if (!parte.isEmpty())
        id += u'-' + parte;
    return id;
}

std::unique_ptr<TMqttClienteSimples> CriarClienteMqttPlataforma(Session &session, int empresa, bool preferirEmpresa,
                                                                const QString &papel)
{
    const TMqttPlataformaConfiguracao c = CarregarConfiguracaoPlataforma(session, empresa, preferirEmpresa);
    if (!ConfiguracaoMqttValida(c)) {
        LogDaPlataforma::mqtt(
            u"CriarCliente cancelado empresa=%1 host=%2 porta=%3 usuario=%4 senha=%5 tenant=%6 preferirEmpresa=%7"_s
                .arg(QString::number(empresa), c.BrokerHost, QString::number(c.BrokerPort), MascararValor(c.Usuario),
                     MascararValor(c.Senha), c.Tenant, BoolParaSimNao(preferirEmpresa)));
        return nullptr;
    }
    QString clientId = ClientIdMqtt(empresa, papel, NomeDoComputador());
    // An MQTT broker drops the older connection when a second one uses the same client id, so each
    // publisher gets a random suffix. The other roles keep a stable id.
    if (papel == u"publisher"_s)
        clientId += u'-' + QString::number(QRandomGenerator::global()->generate(), 16);
    LogDaPlataforma::mqtt(
        u"Criando cliente MQTT empresa=%1 tenant=%2 host=%3 porta=%4 usuario=%5 clientId=%6 preferirEmpresa=%7"_s.arg(
            QString::number(empresa), c.Tenant, c.BrokerHost, QString::number(c.BrokerPort), MascararValor(c.Usuario),
            clientId, BoolParaSimNao(preferirEmpresa)));
    auto cliente = std::make_unique<TMqttClienteSimples>();
    TMqttClienteSimples::Opcoes o;
    o.host = c.BrokerHost;
    o.porta = c.BrokerPort;
    o.usuario = c.Usuario;
    o.senha = c.Senha;
    o.clientId = clientId;
    o.tls = true;
    o.keepAliveSegundos = 30;
    // The broker finds a kept session by its client id, so sync and activation can take theirs up
    // again after a reconnect only because their id does not change.
    o.sessaoLimpa = !(papel == u"sync"_s || papel == u"activation"_s);
    cliente->Configurar(o);
    return cliente;
}

bool PublicarJsonPlataforma(Session &session, int empresa, const QString &topico, const OrderedJson &objeto,
                            bool preferirEmpresa, bool retain)
{
    // Each message gets its own client, which is destroyed on leaving, also when the exception
    // below is thrown. It comes back unconnected, hence Conectar before publishing.
    std::unique_ptr<TMqttClienteSimples> cliente =
        CriarClienteMqttPlataforma(session, empresa, preferirEmpresa, u"publisher"_s);
    if (!cliente) {
        LogDaPlataforma::mqtt(
            u"PublicarJson cancelado: configuracao MQTT invalida empresa=%1 topico=%2"_s.arg(empresa).arg(topico));
        return false;
    }
    cliente->Conectar();
    const QString texto = QString::fromUtf8(objeto.toJson());
    if (!cliente->PublicarEConfirmar(topico, texto, retain))
        throw Error(u"Falha ao publicar MQTT topico=%1: o broker nao confirmou o recebimento."_s.arg(topico));
    LogDaPlataforma::mqtt(u"PublicarJson concluido empresa=%1 topico=%2 retain=%3"_s.arg(empresa).arg(topico).arg(
        BoolParaSimNao(retain)));
    return true;
}

} // namespace vx::platform
