#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/util/QtForward.h"
#include "platform/rest/ExecucaoUnica.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vx {
class Session;
}

namespace vx::platform {

class TMqttClienteSimples;

// Follows a pending activation request: every tick, on a worker, it reads
// the company's activation state and, while the request is pending, keeps an
// MQTT subscription to the request's status and error topics or, without a
// broker, polls the platform's status endpoint. Credentials come only from
// the REST answer, so a status message (even one delivered twice) is checked
// again there and stores nothing new once the credentials are stored.
// Results reach the user-interface thread only through queued calls, which
// are dropped when the monitor is gone.
class TMonitorAtivacaoPlataformaDigital : public QObject
{
    Q_OBJECT

public:
    TMonitorAtivacaoPlataformaDigital(QObject *owner, int empresa, std::function<void()> aoAprovar,
                                      int intervaloSegundos, const TVendrixDbConnectionInfo &conexao);
    ~TMonitorAtivacaoPlataformaDigital() override;

    void Iniciar();
    void Parar();
    // One tick at once, unless one is going.
    bool DispararAgora();
    void aguardarFim();
    // Status queries made over REST so far (tests).
    int consultas() const { return m_consultas.load(); }
    bool mqttConectado() const;

signals:
    // On the user-interface thread: an error box's text.
    void falha(const QString &mensagem);
    void aprovado();

private:
    bool IniciarThread();
    void ProcessarMonitoramento();
    void MqttMensagemRecebida(const QString &topico, const QString &payload);
    void ProcessarMensagemMqtt(const QString &payload);
    QJsonObject ConsultarStatusAtivacao();
    bool GravarSeAprovado(Session &s, const QJsonObject &resposta, const QString &status);
    void GravarStatusAtivacao(Session &s, const QString &status);
    void GarantirMqttAtivacao(Session &s);
    void naInterface(std::function<void()> chamada);

    int m_empresa;
    std::function<void()> m_aoAprovar;
    TVendrixDbConnectionInfo m_conexao;
    QTimer *m_timer = nullptr;
    ExecucaoUnica m_execucao;
    std::atomic<bool> m_encerrando{false};
    std::atomic<int> m_consultas{0};
    mutable std::mutex m_mqttMx;
    std::unique_ptr<TMqttClienteSimples> m_mqtt;
    // The state the latest tick read, also used by the MQTT handler.
    mutable std::mutex m_estadoMx;
    QString m_baseUrl;
    QString m_requestId;
    QString m_pollToken;
};

} // namespace vx::platform
