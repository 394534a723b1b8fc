/*
 * Plays two servers for the tests: an HTTP platform answered from memory by one handler, and a
 * real mosquitto broker run as a child process. A platform request is recorded and counted, may be
 * held, takes an injected answer if one is due, and otherwise goes to its route, which reads or
 * updates the state. Tests steer and inspect that state through methods that take the same mutex
 * as the handler. The broker's password file and configuration are written before it starts, and
 * its log is watched until it reports that it runs. A restart keeps the port and the folder.
 */
#include "tests/support/PlatformStandIn.h"

#include "tests/support/TestEnv.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QUuid>

#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;

namespace vx::test {

struct PlatformStandIn::Estado
{
    mutable std::mutex mx;
    std::condition_variable cv;
    // Path, then the number of the request on that path (the first is 1), to the answer it gets.
    // An entry is removed when it is used.
    QMap<QByteArray, QMap<int, StandInResponse>> injecoes;
    QMap<QByteArray, int> contagem;
    // The one path whose requests wait while liberado is false.
    QByteArray retido;
    bool liberado = true;
    bool alguemRetido = false;
    QJsonObject parametros;
    QJsonObject status;
    QJsonArray imagens;
    QString serverTime;
    StandInResponse lote;
    // Batch requests still to be answered with lote; both batch paths draw on the same count.
    int loteVezes = 0;
    QMap<QString, QMap<QString, QJsonObject>> tabelas;
    // Counts rows as they arrive, repeats included: a row sent twice under one key adds 2 here but
    // stays one entry in tabelas.
    QMap<QString, int> recebidas;
    QMap<QByteArray, QList<StandInRequest>> historico;
    // In order of issue; the batch routes accept the last one, so a new login makes the earlier
    // tokens answer 401.
    QStringList tokens;
};

namespace {

// Builds the key under which a received row is stored, from the members that identify it in its
// table. A T_ITENS row with CDEMP 1 and CDITEM 25 gets "1/25". Tables not named here are keyed by
// AUTOCOD.
QString chave(const QString &tabela, const QJsonObject &o)
{
    // Going through QVariant gives the number 7 and the string "7" the same key. A missing member
    // gives empty text, so rows lacking it share a key and replace one another.
    auto v = [&o](const char *n) { return o.value(QLatin1String(n)).toVariant().toString(); };
    if (tabela == u"T_ITENS"_s)
        return v("CDEMP") + u'/' + v("CDITEM");
    if (tabela == u"T_SALDOIT"_s)
        return v("CDSALDOIT");
    if (tabela == u"T_ITENSCOMBO"_s)
        return v("ID");
    return v("AUTOCOD");
}

StandInResponse json(int status, const QJsonObject &o)
{
    return StandInResponse::json(status, QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

PlatformStandIn::PlatformStandIn() : PlatformStandIn(Opcoes{}) {}

PlatformStandIn::PlatformStandIn(const Opcoes &opcoes) : m_opcoes(opcoes), m_estado(std::make_shared<Estado>())
{
    m_server = std::make_unique<StandInServer>(StandInServer::Options{.certificate = opcoes.certificado});
    auto e = m_estado;
    const Opcoes o = opcoes;
    m_server->setHandler([e, o](const StandInRequest &r) -> StandInResponse {
        std::unique_lock<std::mutex> l(e->mx);
        e->historico[r.path] << r;
        const int vez = ++e->contagem[r.path];
        // The request is already recorded and counted when it waits here. The wait gives up the
        // mutex, so the test can still call the other methods, and other paths are still answered.
        if (r.path == e->retido && !e->liberado) {
            e->alguemRetido = true;
            e->cv.notify_all();
            e->cv.wait(l, [e] { return e->liberado; });
        }
        // Looked up after the hold, with the number taken before it. An injected answer goes out
        // before any credential check or change to the tables.
        auto &inj = e->injecoes[r.path];
        if (inj.contains(vez))
            return inj.take(vez);

        const bool credenciais = r.header("X-Client-ID") == o.clientId.toUtf8()
            && r.header("X-Client-Secret") == o.clientSecret.toUtf8();
        if (r.path == "/api/v1/onboarding/produtos-lote" || r.path == "/api/v1/onboarding/produtos-dependentes") {
            if (!credenciais)
                return json(401, {{u"error"_s, u"credenciais invalidas"_s}});
            const QJsonDocument doc = QJsonDocument::fromJson(r.body);
            if (!doc.isObject())
                return json(400, {{u"error"_s, u"corpo invalido"_s}});
            const QJsonObject corpo = doc.object();
            // The body maps table names to arrays of rows. A member that is not an array yields no
            // rows and is passed over without an error.
            for (auto it = corpo.begin(); it != corpo.end(); ++it)
                for (const QJsonValue &v : it.value().toArray()) {
                    e->tabelas[it.key()][chave(it.key(), v.toObject())] = v.toObject();
                    ++e->recebidas[it.key()];
                }
            return json(200, {{u"tenant"_s, o.tenant}, {u"status"_s, u"OK"_s}});
        }
        if (r.path == "/api/v1/onboarding/produtos/imagens") {
            if (!credenciais)
                return json(401, {{u"error"_s, u"credenciais invalidas"_s}});
            return json(200, {{u"serverTime"_s, e->serverTime}, {u"rows"_s, e->imagens}});
        }
        if (r.path == "/api/v1/onboarding/parametros")
            return json(200, e->parametros);
        if (r.path == "/api/v1/onboarding/ativacao/status")
            return json(200, e->status);
        if (r.path == "/auth/vendrix/token") {
            const QString ts = QString::fromUtf8(r.header("x-vendrix-timestamp"));
            const QString nonce = QString::fromUtf8(r.header("x-vendrix-nonce"));
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            const QString login = corpo.value(u"login"_s).toString();
            const QString senha = corpo.value(u"senha"_s).toString();
            // The signed text has seven fields joined by CR LF, with the login in lower case. The
            // login in the body is still compared exactly as sent, and the signature must be
            // lower-case hex.
            const QString texto = QStringList{u"POST"_s, u"/auth/vendrix/token"_s, o.backendClientId, ts, nonce,
                                              login.toLower(), senha}
                                      .join(u"\r\n"_s);
            const QByteArray esperada =
                QMessageAuthenticationCode::hash(texto.toUtf8(), o.backendSecret.toUtf8(), QCryptographicHash::Sha256)
                    .toHex();
            if (r.header("x-vendrix-client-id") != o.backendClientId.toUtf8()
                || r.header("x-vendrix-signature") != esperada || login != o.usuarioEmail || senha != o.usuarioSenha)
                return json(401, {{u"error"_s, u"assinatura invalida"_s}});
            const QString token = QUuid::createUuid().toString(QUuid::Id128);
            e->tokens << token;
            return json(200, {{u"data"_s, QJsonObject{{u"jwt"_s, token}}}});
        }
        if (r.path == "/t_itens/sync-batch" || r.path == "/admin/clientes/batch-upsert") {
            // Comes before the bearer check, so a scripted answer is given whatever token the
            // request carries.
            if (e->loteVezes > 0) {
                --e->loteVezes;
                return e->lote;
            }
            const QByteArray auth = r.header("Authorization");
            if (e->tokens.isEmpty() || auth != "Bearer " + e->tokens.last().toUtf8())
                return json(401, {{u"error"_s, u"token"_s}});
            // Reports each item as inserted: three items give total 3 and inserted 3. A body
            // without an "items" array gives 0.
            const int n = int(QJsonDocument::fromJson(r.body).object().value(u"items"_s).toArray().size());
            return json(200, {{u"total"_s, n}, {u"inserted"_s, n}, {u"updated"_s, 0}, {u"skipped"_s, 0},
                              {u"errors"_s, 0}});
        }
        return StandInResponse::json(404, "{}");
    });
}

PlatformStandIn::~PlatformStandIn()
{
    // A handler waiting on a held path returns only after this, so it must come before the server
    // is destroyed.
    liberar();
    m_server.reset();
}

// vez counts from the requests already seen on the path: after two requests, vez 1 is stored under
// 3 and answers the next one. A held request is already counted, so vez 1 means the one after it.
// A second call for the same number replaces the first answer.
void PlatformStandIn::injetar(const QByteArray &caminho, const StandInResponse &resposta, int vez)
{
    std::lock_guard<std::mutex> g(m_estado->mx);
    m_estado->injecoes[caminho][m_estado->contagem.value(caminho) + vez] = resposta;
}

// Clears alguemRetido so that aguardarRetido waits for a new arrival. Naming another path replaces
// the first, but a request already waiting stays held until liberar.
void PlatformStandIn::segurar(const QByteArray &caminho)
{
    std::lock_guard<std::mutex> g(m_estado->mx);
    m_estado->retido = caminho;
    m_estado->liberado = false;
    m_estado->alguemRetido = false;
}

void PlatformStandIn::liberar()
{
    {
        // The inner scope drops the lock before the notification, so woken handlers can take it at
        // once.
        std::lock_guard<std::mutex> g(m_estado->mx);
        m_estado->liberado = true;
        m_estado->retido.clear();
    }
    m_estado->cv.notify_all();
}

// Returns false if no request was held within esperaMs. The flag outlives liberar, so the answer
// stays true until the next segurar.
bool PlatformStandIn::aguardarRetido(int esperaMs) const
{
    std::unique_lock<std::mutex> l(m_estado->mx);
    return m_estado->cv.wait_for(l, std::chrono::milliseconds(esperaMs), [this] { return m_estado->alguemRetido; });
}

void PlatformStandIn::setRespostaParametros(const QJsonObject &resposta)
{
    std::lock_guard<std::mutex> g(m_estado->mx);
    m_estado->parametros = resposta;
}

void PlatformStandIn::setStatusAtivacao(const QJsonObject &resposta)
{
    std::lock_guard<std::mutex> g(m_estado->mx);
    m_estado->status = resposta;
}

void PlatformStandIn::setImagens(const QJsonArray &linhas, const QString &serverTime)
{
    std::lock_guard<std::mutex> g(m_estado->mx);
    m_estado->imagens = linhas;
    m_estado->serverTime = serverTime;
}

// Replaces the script in force, including what was left of its count; 0 returns to computed
// answers.
void PlatformStandIn::setRespostaLote(const StandInResponse &resposta, int vezes)
{
    std::lock_guard<std::mutex> g(m_estado->mx);
    m_estado->lote = resposta;
    m_estado->loteVezes = vezes;
}

QMap<QString, QJsonObject> PlatformStandIn::linhas(const QString &tabela) const
{
    std::lock_guard<std::mutex> g(m_estado->mx);
    return m_estado->tabelas.value(tabela);
}

int PlatformStandIn::recebidas(const QString &tabela) const
{
    std::lock_guard<std::mutex> g(m_estado->mx);
    return m_estado->recebidas.value(tabela);
}

// Includes requests that were held, injected or refused, in order of arrival.
QList<StandInRequest> PlatformStandIn::requisicoes(const QByteArray &caminho) const
{
    std::lock_guard<std::mutex> g(m_estado->mx);
    return m_estado->historico.value(caminho);
}

int PlatformStandIn::tokensEmitidos() const
{
    std::lock_guard<std::mutex> g(m_estado->mx);
    return int(m_estado->tokens.size());
}

// -- broker -------------------------------------------------------------------

MqttBrokerStandIn::MqttBrokerStandIn() : MqttBrokerStandIn(Opcoes{}) {}

MqttBrokerStandIn::MqttBrokerStandIn(const Opcoes &opcoes) : m_opcoes(opcoes)
{
    // mosquitto cannot take port 0 and say which it got.
    QString erro;
    // Each port tried gets its own configuration, because the port is written in it. The callback
    // returns empty text when the broker runs and the reason when it does not; a port of 0 means
    // none worked.
    const quint16 porta = IniciarNumaPortaLivre(
        [this](quint16 p) {
            m_porta = p;
            escreverConfiguracao();
            return abrir();
        },
        erro);
    if (porta == 0)
        throw std::runtime_error("the MQTT broker stand-in: " + erro.toStdString());
}

MqttBrokerStandIn::~MqttBrokerStandIn()
{
    parar();
}

// Needs m_porta set beforehand. Throws if the password file cannot be made.
void MqttBrokerStandIn::escreverConfiguracao()
{
    const QString dir = m_dir.path();
    QProcess senha;
    senha.setProcessChannelMode(QProcess::MergedChannels);
    // The -c option creates the file anew, so repeating this for another port leaves no old
    // entries.
    senha.start(u"/usr/bin/mosquitto_passwd"_s, {u"-b"_s, u"-c"_s, dir + u"/senhas"_s, m_opcoes.usuario, m_opcoes.senha});
    if (!senha.waitForFinished(30000) || senha.exitStatus() != QProcess::NormalExit || senha.exitCode() != 0)
        throw std::runtime_error("mosquitto_passwd could not write the broker's password file: "
                                 + senha.readAll().toStdString() + senha.errorString().toStdString());
    const TestPki &pki = TestPki::instance();
    QString cert = pki.serverCertFile(), key = pki.serverKeyFile();
    if (m_opcoes.certificado == StandInServer::SelfSigned) {
        cert = pki.selfSignedCertFile();
        key = pki.selfSignedKeyFile();
    } else if (m_opcoes.certificado == StandInServer::OtherHost) {
        cert = pki.otherHostCertFile();
        key = pki.otherHostKeyFile();
    }
    // Persistence in this folder lets retained messages and stored sessions outlast reiniciar.
    // Anonymous clients are refused, so a client needs the user and password from the options.
    QString conf = u"per_listener_settings false\nallow_anonymous false\npassword_file %1/senhas\n"
                   "persistence true\npersistence_location %1/\nautosave_interval 1\n"
                   "listener %2 127.0.0.1\n"_s.arg(dir)
                       .arg(m_porta);
    // Run as root (CI), the broker would switch to its own user, who cannot
    // read this folder.
    if (::geteuid() == 0)
        conf.prepend(u"user root\n"_s);
    // Appended last because these settings belong to the listener declared above them.
    if (m_opcoes.tls)
        conf += u"cafile %1\ncertfile %2\nkeyfile %3\n"_s.arg(pki.caFile(), cert, key);
    QFile f(dir + u"/mosquitto.conf"_s);
    f.open(QIODevice::WriteOnly);
    f.write(conf.toUtf8());
}

// Starts again with the configuration already on disk, so clients find the broker at the same
// port.
void MqttBrokerStandIn::iniciar()
{
    const QString saida = abrir();
    if (!saida.isEmpty())
        throw std::runtime_error("the MQTT broker stand-in did not listen again on 127.0.0.1:" + std::to_string(m_porta)
                                 + ": " + saida.toStdString());
}

// Returns empty text once the broker runs, or what it said when it failed.
QString MqttBrokerStandIn::abrir()
{
    const QString log = m_dir.path() + u"/mosquitto.log"_s;
    // The log is appended to across starts. With 900 bytes left from an earlier run, only text
    // after byte 900 is read, so an old "running" line cannot pass for this start.
    const qint64 inicioDoLog = QFileInfo(log).size();
    m_processo = std::make_unique<QProcess>();
    m_processo->setProcessChannelMode(QProcess::MergedChannels);
    m_processo->setStandardOutputFile(log, QIODevice::Append);
    m_processo->start(u"/usr/sbin/mosquitto"_s, {u"-c"_s, m_dir.path() + u"/mosquitto.conf"_s});
    if (!m_processo->waitForStarted(30000))
        return u"it did not start: "_s + m_processo->errorString();
    // The broker says it runs once every listener is open, and ends when one
    // cannot bind; the limit is only a guard against a hang.
    const auto desteInicio = [&] {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(inicioDoLog))
            return QString();
        return QString::fromLocal8Bit(f.readAll());
    };
    QDeadlineTimer limite(60000);
    for (;;) {
        const QString dito = desteInicio();
        // The text alone is not enough: the process must also still be alive.
        if (dito.contains(u" running"_s) && m_processo->state() == QProcess::Running)
            return {};
        if (m_processo->state() == QProcess::NotRunning || limite.hasExpired()) {
            parar();
            return dito.isEmpty() ? u"it said nothing within a minute"_s : dito;
        }
        // Serves as the pause between polls and also lets QProcess notice the broker's end, which
        // state() then reports without an event loop.
        m_processo->waitForFinished(25);
    }
}

// Does nothing when there is no process. It asks for an orderly end first, which gives mosquitto
// the chance to save its persistent data, and kills only after ten seconds.
void MqttBrokerStandIn::parar()
{
    if (!m_processo)
        return;
    m_processo->terminate();
    if (!m_processo->waitForFinished(10000))
        m_processo->kill();
    m_processo->waitForFinished(5000);
    m_processo.reset();
}

// Stopping first frees the port, which the new process must bind again.
void MqttBrokerStandIn::reiniciar()
{
    parar();
    iniciar();
}

} // namespace vx::test
