#include "platform/rest/TMonitorAtivacaoPlataformaDigital.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "platform/mqtt/ConfiguracaoDaPlataforma.h"
#include "platform/mqtt/TMqttClienteSimples.h"
#include "platform/mqtt/TopicosDaPlataforma.h"
#include "platform/rest/LinhasParaJson.h"
#include "platform/rest/TrocaComPlataforma.h"

#include <QJsonDocument>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vx::platform {

namespace {

bool statusAprovado(const QString &status)
{
    return status == u"APPROVED"_s || status == u"ACTIVE"_s;
}

} // namespace

TMonitorAtivacaoPlataformaDigital::TMonitorAtivacaoPlataformaDigital(QObject *owner, int empresa,
                                                                     std::function<void()> aoAprovar,
                                                                     int intervaloSegundos,
                                                                     const TVendrixDbConnectionInfo &conexao)
    : QObject(owner), m_empresa(empresa), m_aoAprovar(std::move(aoAprovar)), m_conexao(conexao)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(std::max(1, intervaloSegundos) * 1000);
    connect(m_timer, &QTimer::timeout, this, [this] { IniciarThread(); });
    connect(this, &TMonitorAtivacaoPlataformaDigital::aprovado, this, [this] {
        if (m_aoAprovar)
            m_aoAprovar();
    });
}

TMonitorAtivacaoPlataformaDigital::~TMonitorAtivacaoPlataformaDigital()
{
    // No new run from here on; the broker client goes first, so that its
    // handler cannot start one while the last run is awaited.
    Parar();
    {
        std::lock_guard<std::mutex> g(m_mqttMx);
        m_encerrando = true;
        m_mqtt.reset();
    }
    m_execucao.encerrar();
}

void TMonitorAtivacaoPlataformaDigital::Iniciar()
{
    m_timer->start();
}

void TMonitorAtivacaoPlataformaDigital::Parar()
{
    m_timer->stop();
}

bool TMonitorAtivacaoPlataformaDigital::DispararAgora()
{
    return IniciarThread();
}

void TMonitorAtivacaoPlataformaDigital::aguardarFim()
{
    m_execucao.aguardar();
}

bool TMonitorAtivacaoPlataformaDigital::mqttConectado() const
{
    std::lock_guard<std::mutex> g(m_mqttMx);
    return m_mqtt && m_mqtt->Conectado();
}

void TMonitorAtivacaoPlataformaDigital::naInterface(std::function<void()> chamada)
{
    // Queued to this object's thread: Qt drops the call when the monitor is
    // destroyed before it runs.
    QMetaObject::invokeMethod(this, std::move(chamada), Qt::QueuedConnection);
}

bool TMonitorAtivacaoPlataformaDigital::IniciarThread()
{
    return m_execucao.iniciar([this] {
        try {
            ProcessarMonitoramento();
        } catch (const std::exception &) {
            // The next tick tries again; nothing reaches the user.
        }
    });
}

void TMonitorAtivacaoPlataformaDigital::ProcessarMonitoramento()
{
    Session s(m_conexao);
    s.open();
    QString status;
    {
        QSqlQuery q = s.exec(u"SELECT servrest FROM T_CONFIG ORDER BY AUTOCOD"_s + s.dialect().limit(1));
        const QString base = TrocaComPlataforma::NormalizarBaseUrl(q.next() ? q.value(0).toString() : QString());
        const CredenciaisDaEmpresa c = CredenciaisDaEmpresa::ler(s, m_empresa);
        QSqlQuery e = s.exec(u"SELECT ZEVOONBREQUESTID, ZEVOONBPOLLTOKEN, ZEVOONBSTATUS FROM T_EMP WHERE CDEMP = ?"_s,
                             {m_empresa});
        QString requestId, pollToken;
        if (e.next()) {
            requestId = e.value(0).toString().trimmed();
            pollToken = e.value(1).toString().trimmed();
            status = e.value(2).toString().trimmed().toUpper();
        }
        {
            std::lock_guard<std::mutex> g(m_estadoMx);
            m_baseUrl = base;
            m_requestId = requestId;
            m_pollToken = pollToken;
        }
        if (c.completas() || requestId.isEmpty() || pollToken.isEmpty())
            return;
    }
    if (status == u"PROVISIONING_FAILED"_s || status == u"ACTIVE"_s)
        return;
    try {
        GarantirMqttAtivacao(s);
        if (mqttConectado())
            return;
    } catch (const Error &) {
        std::lock_guard<std::mutex> g(m_mqttMx);
        m_mqtt.reset();
    }
    const QJsonObject resposta = ConsultarStatusAtivacao();
    const QString novo = resposta.value(u"status"_s).toString().trimmed().toUpper();
    if (!statusAprovado(novo)) {
        if (novo == u"PROVISIONING_FAILED"_s) {
            GravarStatusAtivacao(s, novo);
            naInterface([this] {
                emit falha(u"A ativacao da Plataforma Digital foi autorizada, mas houve falha no provisionamento na "
                           "nuvem. Verifique os logs do backend."_s);
            });
        } else {
            GravarStatusAtivacao(s, u"PENDING_APPROVAL"_s);
        }
        return;
    }
    if (GravarSeAprovado(s, resposta, novo))
        naInterface([this] { emit aprovado(); });
}

QJsonObject TMonitorAtivacaoPlataformaDigital::ConsultarStatusAtivacao()
{
    QString base, requestId, pollToken;
    {
        std::lock_guard<std::mutex> g(m_estadoMx);
        base = m_baseUrl;
        requestId = m_requestId;
        pollToken = m_pollToken;
    }
    ++m_consultas;
    TrocaComPlataforma troca(base);
    troca.setTempos(15000, 30000);
    const HttpResponse r = troca.get(u"api/v1/onboarding/ativacao/status?requestId=%1&pollToken=%2"_s.arg(
                                         HttpClient::encodeQueryValue(requestId),
                                         HttpClient::encodeQueryValue(pollToken)),
                                     nullptr);
    if (!r.completed)
        throw Error(r.error);
    if (r.ok()) {
        const QJsonDocument doc = QJsonDocument::fromJson(r.body);
        if (!doc.isObject())
            throw Error(u"Resposta JSON invalida da consulta de ativacao."_s);
        return doc.object();
    }
    throw Error(u"Falha ao consultar status da ativacao [%1] %2\r\n%3"_s.arg(r.status).arg(
        QString::fromUtf8(r.reason), QString::fromUtf8(r.body).trimmed()));
}

bool TMonitorAtivacaoPlataformaDigital::GravarSeAprovado(Session &s, const QJsonObject &resposta,
                                                         const QString &status)
{
    const QString tenant = resposta.value(u"tenant"_s).toString().trimmed();
    const QJsonObject cred = resposta.value(u"credentials"_s).toObject();
    const QString clientId = cred.value(u"clientId"_s).toString().trimmed();
    const QString secret = cred.value(u"clientSecret"_s).toString().trimmed();
    if (tenant.isEmpty() || clientId.isEmpty() || secret.isEmpty())
        return false;
    const CredenciaisDaEmpresa atuais = CredenciaisDaEmpresa::ler(s, m_empresa);
    if (atuais.completas() && atuais.tenant == tenant && atuais.clientId == clientId && atuais.clientSecret == secret)
        return false;
    const Dialect &d = s.dialect();
    QString requestId, pollToken;
    {
        std::lock_guard<std::mutex> g(m_estadoMx);
        requestId = m_requestId;
        pollToken = m_pollToken;
    }
    Transaction tx(s);
    s.command(u"UPDATE T_EMP SET ZEVOCLIENTID = ?, ZEVOCLIENTSECRET = ?, ZEVOTENANT = ?, ZEVOULTATIVACAO = %1, "
              "ZEVOONBAUTORIZADOEM = %1, ZEVOONBSTATUS = ?, ZEVOAUTORIZADO = 'S', ZEVOONBREQUESTID = ?, "
              "ZEVOONBPOLLTOKEN = ? WHERE CDEMP = ?"_s.arg(d.now()),
              {clientId, CredenciaisDaEmpresa::selar(secret), tenant, status, requestId, pollToken, m_empresa});
    tx.commit();
    return true;
}

void TMonitorAtivacaoPlataformaDigital::GravarStatusAtivacao(Session &s, const QString &status)
{
    const QString st = status.trimmed();
    const bool sim = statusAprovado(st.toUpper());
    QString requestId, pollToken;
    {
        std::lock_guard<std::mutex> g(m_estadoMx);
        requestId = m_requestId;
        pollToken = m_pollToken;
    }
    s.command(u"UPDATE T_EMP SET ZEVOONBSTATUS = ?, ZEVOONBREQUESTID = ?, ZEVOONBPOLLTOKEN = ?, "
              "ZEVOONBAUTORIZADOEM = %1, ZEVOAUTORIZADO = ? WHERE CDEMP = ?"_s.arg(
                  sim ? s.dialect().now() : u"ZEVOONBAUTORIZADOEM"_s),
              {st, requestId, pollToken, sim ? u"S"_s : u"N"_s, m_empresa});
}

void TMonitorAtivacaoPlataformaDigital::GarantirMqttAtivacao(Session &s)
{
    std::lock_guard<std::mutex> g(m_mqttMx);
    if (m_mqtt && m_mqtt->Conectado())
        return;
    QString requestId, pollToken;
    {
        std::lock_guard<std::mutex> e(m_estadoMx);
        requestId = m_requestId;
        pollToken = m_pollToken;
    }
    if (requestId.isEmpty() || pollToken.isEmpty() || m_encerrando)
        return;
    m_mqtt.reset();
    std::unique_ptr<TMqttClienteSimples> c = CriarClienteMqttPlataforma(s, m_empresa, false, u"activation"_s);
    if (!c)
        return;
    c->setOnMensagem([this](const QString &t, const QString &p) { MqttMensagemRecebida(t, p); });
    c->Conectar();
    c->Subscrever(TopicoAtivacaoStatus(s, m_empresa, requestId, pollToken));
    c->Subscrever(TopicoAtivacaoErro(s, m_empresa, requestId, pollToken));
    m_mqtt = std::move(c);
}

void TMonitorAtivacaoPlataformaDigital::MqttMensagemRecebida(const QString &topico, const QString &payload)
{
    if (topico.toLower().contains(u"/activation/error/"_s)) {
        const QString texto = u"Falha de ativacao recebida via MQTT:\n"_s + payload.trimmed();
        naInterface([this, texto] { emit falha(texto); });
        return;
    }
    ProcessarMensagemMqtt(payload);
}

void TMonitorAtivacaoPlataformaDigital::ProcessarMensagemMqtt(const QString &payload)
{
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8());
    if (!doc.isObject())
        return;
    const QString status = doc.object().value(u"status"_s).toString().trimmed().toUpper();
    if (!statusAprovado(status) || m_encerrando)
        return;
    // The message only says that something changed: the credentials are
    // taken from the platform's own answer.
    const QJsonObject resposta = ConsultarStatusAtivacao();
    Session s(m_conexao);
    s.open();
    if (GravarSeAprovado(s, resposta, status))
        naInterface([this] { emit aprovado(); });
}

} // namespace vx::platform
