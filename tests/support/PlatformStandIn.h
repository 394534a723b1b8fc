#pragma once

// Stand-ins of the online platform on 127.0.0.1.
//
// PlatformStandIn — the platform's REST interface and the batch backend
// (HTTPS, the test CA). Catalogue uploads need the configured machine
// credentials and are upserted by each table's key, so a chunk sent twice
// leaves one copy of each row; the onboarding and status endpoints answer
// what the test scripts; the token request checks its HMAC-SHA256 signature
// with the configured client secret and the user's password; the batches
// need the bearer token it issued.
//
//   PlatformStandIn platform;
//   platform.injetar("/api/v1/onboarding/produtos-dependentes", StandInResponse::json(500, "{}"), 2);
//   platform.linhas("T_SALDOIT");          // key -> row as last received
//   platform.segurar("/api/v1/onboarding/produtos-lote"); ... platform.liberar();
//
// MqttBrokerStandIn — a Mosquitto broker of the test's own on a free port of
// 127.0.0.1: a TLS listener with a certificate of the test CA (or another
// one), a password file, persistence in a temporary folder, and a restart on
// the same port. A broker that does not listen throws, with what it said.

#include "tests/support/StandIn.h"

#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace vx::test {

class PlatformStandIn
{
public:
    struct Opcoes
    {
        QString clientId = QStringLiteral("zevo_0123456789abcdef01234567");
        QString clientSecret = QStringLiteral("S3cr3t-S3cr3t_S3cr3t-S3cr3t_abcd");
        QString tenant = QStringLiteral("padariasao");
        // The batch backend's signing secret and the user it knows.
        QString backendClientId = QStringLiteral("vendrix-backend");
        QString backendSecret = QStringLiteral("segredo-de-assinatura");
        QString usuarioEmail = QStringLiteral("Gerente@Loja.com.br");
        QString usuarioSenha = QStringLiteral("senha-do-gerente");
        StandInServer::Certificate certificado = StandInServer::CaSigned;
    };

    PlatformStandIn();
    explicit PlatformStandIn(const Opcoes &opcoes);
    ~PlatformStandIn();

    QString url(const QString &caminho = {}) const { return m_server->url(caminho); }
    StandInServer &servidor() { return *m_server; }
    const Opcoes &opcoes() const { return m_opcoes; }

    // The next `vez`-th request to the path (1: the next one) gets `resposta`.
    void injetar(const QByteArray &caminho, const StandInResponse &resposta, int vez = 1);
    // Requests to the path wait until liberar().
    void segurar(const QByteArray &caminho);
    void liberar();
    // True once a request waits at the held path (the limit is a guard only).
    bool aguardarRetido(int esperaMs = 30000) const;

    // Onboarding and activation answers.
    void setRespostaParametros(const QJsonObject &resposta);
    void setStatusAtivacao(const QJsonObject &resposta);
    // Photo changes the images endpoint answers, with its "serverTime".
    void setImagens(const QJsonArray &linhas, const QString &serverTime);
    // How the batch endpoints answer (401 first, for instance).
    void setRespostaLote(const StandInResponse &resposta, int vezes);

    // Rows received, by table ("T_ITENS", "T_SALDOIT", ...) and key.
    QMap<QString, QJsonObject> linhas(const QString &tabela) const;
    // Rows received in total, resends included.
    int recebidas(const QString &tabela) const;
    QList<StandInRequest> requisicoes(const QByteArray &caminho) const;
    int tokensEmitidos() const;

    struct Estado;

private:
    Opcoes m_opcoes;
    std::shared_ptr<Estado> m_estado;
    std::unique_ptr<StandInServer> m_server;
};

class MqttBrokerStandIn
{
public:
    struct Opcoes
    {
        bool tls = true;
        StandInServer::Certificate certificado = StandInServer::CaSigned;
        QString usuario = QStringLiteral("loja");
        QString senha = QStringLiteral("senha-do-broker");
    };

    MqttBrokerStandIn();
    explicit MqttBrokerStandIn(const Opcoes &opcoes);
    ~MqttBrokerStandIn();

    int porta() const { return m_porta; }
    void parar();
    void iniciar();
    // Stops and starts again on the same port, with the sessions it kept.
    void reiniciar();

private:
    void escreverConfiguracao();
    // Starts the broker and waits until it listens: empty then, else what it
    // said before it ended.
    QString abrir();
    Opcoes m_opcoes;
    QTemporaryDir m_dir;
    int m_porta = 0;
    std::unique_ptr<QProcess> m_processo;
};

} // namespace vx::test
