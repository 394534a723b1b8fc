#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/net/OrderedJson.h"
#include "core/util/QtForward.h"
#include "platform/rest/ExecucaoUnica.h"
#include "platform/rest/TrocaComPlataforma.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace vx {
class Session;
}

namespace vx::platform {

class TMqttClienteSimples;

// Keeps the platform's copy of the catalogue current: every interval (and on
// request, from the user or from the platform over MQTT) one background run
// uploads the products, balances, formulas, promotions and combos changed
// since each table's watermark, in chunks of 250 rows, and applies the photo
// changes the platform reports. A run is idempotent: every row goes whole
// with its key and change time, so a chunk sent twice changes nothing on the
// platform; each window starts a set overlap before its watermark, so a row
// committed after the previous window was read but stamped before its end
// is still sent. A watermark moves only after every chunk of its table was
// accepted. Results go only to the synchronisation log.
class TSincronizacaoPlataformaDigital : public QObject
{
    Q_OBJECT

public:
    // `conexao`: the parameters of the main connection; each run opens a
    // connection of its own with them.
    TSincronizacaoPlataformaDigital(QObject *owner, int empresa, int intervaloMinutos,
                                    const TVendrixDbConnectionInfo &conexao);
    ~TSincronizacaoPlataformaDigital() override;

    void Iniciar();
    void Parar();
    // Starts a run unless one is going; false when it was dropped.
    bool DispararAgora();

    // Waits until no run is going (tests and shutdown).
    void aguardarFim();
    bool emExecucao() const { return m_execucao.emExecucao(); }
    // Runs started since creation.
    int execucoes() const { return m_execucao.execucoes(); }
    // The message of the last run that failed; empty after a good one.
    QString ultimaFalha() const;
    // Test seams: time-outs of the REST exchanges.
    void setTemposRest(int conexaoMs, int respostaMs);

    static constexpr int TamanhoDoLote = 250;

private:
    bool IniciarThread();
    void ExecutarSincronizacao();
    bool CarregarCredenciaisSincronizacao(Session &s);
    void GarantirMqttSincronizacao(Session &s);
    void MqttMensagemSincronizacao(const QString &topico, const QString &payload);
    void PublicarEventoMqtt(Session &s, const QString &topico, const OrderedJson &objeto, bool retain);
    QDateTime LerMarco(Session &s, const QString &coluna);
    void GravarMarco(Session &s, const QString &coluna, const QDateTime &valor);
    int EnviarTabela(Session &s, int passo, const QDateTime &marco, const QDateTime &fim);
    int BaixarImagens(Session &s);
    HttpResponse EnviarPost(const QString &caminho, const QByteArray &corpo);
    HttpResponse EnviarGet(const QString &caminho);

    int m_empresa;
    TVendrixDbConnectionInfo m_conexao;
    QTimer *m_timer = nullptr;
    ExecucaoUnica m_execucao;
    std::atomic<bool> m_encerrando{false};
    std::mutex m_mqttMx;
    std::unique_ptr<TMqttClienteSimples> m_mqtt;
    mutable std::mutex m_estadoMx;
    QString m_ultimaFalha;
    int m_conexaoMs = 30000;
    int m_respostaMs = 120000;

    // Of the current run (its thread only).
    QString m_baseUrl;
    CredenciaisM2M m_credenciais;
    QString m_tenant;
};

// Whether a photo change from the platform replaces the stored one: when the
// stored change time is unknown or older, or equal while the stored change
// was not made here.
bool FotoDaNuvemPrevalece(const QDateTime &guardada, const QString &origemGuardada, const QDateTime &daNuvem);

} // namespace vx::platform
