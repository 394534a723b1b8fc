#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace vx::platform {

// The program's MQTT 3.1.1 client over libmosquitto. TLS verifies the broker
// (the system's store plus the installation's extra CA) and its host name;
// subscriptions and publications use QoS 1. One network thread per client
// reads, answers the keep-alive and, once a first connection succeeded,
// reconnects after a lost connection with a growing, jittered delay
// (AtrasoDeReconexao). Publications made while the connection is down wait
// in a bounded queue and go out when it is back; subscriptions are renewed
// on every reconnection. A client with a kept session (CleanSession off)
// also receives, after a reconnection, what the broker held for it.
class TMqttClienteSimples
{
public:
    // Called on the network thread, without any lock held: a handler passes
    // user-interface work on by itself and never destroys the client.
    using Mensagem = std::function<void(const QString &topico, const QString &payload)>;

    struct Opcoes
    {
        QString host;
        int porta = 8883;
        QString usuario;
        QString senha;
        QString clientId;
        bool tls = true;
        int keepAliveSegundos = 30;
        // Off for a client whose subscriptions must outlive a lost connection.
        bool sessaoLimpa = true;
        // PEM file of a CA trusted besides the system's; empty: the
        // installation's setting.
        QString caAdicional;
        // Publications kept while disconnected; the oldest gives way.
        int filaMaxima = 1000;
        // How long Conectar waits for the broker's answer.
        int esperaConexaoMs = 10000;
    };

    TMqttClienteSimples();
    ~TMqttClienteSimples();
    TMqttClienteSimples(const TMqttClienteSimples &) = delete;
    TMqttClienteSimples &operator=(const TMqttClienteSimples &) = delete;

    void Configurar(const QString &host, int porta, const QString &usuario, const QString &senha,
                    const QString &clientId, bool usarTls, int keepAliveSegundos);
    void Configurar(const Opcoes &opcoes);
    const Opcoes &opcoes() const;

    // Opens the connection and waits for the broker's answer; raises vx::Error
    // ("Falha ao conectar no MQTT. Codigo=%d" for a refusal) on failure.
    void Conectar();
    // Sends at QoS 1 (connecting first when the client never connected);
    // while a lost connection is being restored the message is queued.
    void Publicar(const QString &topico, const QString &payload, bool retain);
    // Publishes and waits for the broker's acknowledgement (PUBACK): true
    // only then; false when it did not arrive in time.
    bool PublicarEConfirmar(const QString &topico, const QString &payload, bool retain, int esperaMs = 10000);
    void Subscrever(const QString &topico);
    // The keep-alive is the network thread's; this only logs a lost client.
    void Ping();
    void Desconectar();

    bool Conectado() const;
    void setOnMensagem(Mensagem handler);
    // Publications waiting for the connection.
    int pendentes() const;
    // Connections made so far, the first one included.
    int conexoes() const;

    struct Estado;

private:
    std::shared_ptr<Estado> d;
};

// The wait before reconnection attempt `tentativa` (1, 2, ...): 1 s doubling
// up to 60 s, moved by `sorteio` (0 to 1) within -25 % to +25 % so that the
// clients of many shops do not all come back at the same instant; never over
// 60 s.
int AtrasoDeReconexao(int tentativa, double sorteio);

} // namespace vx::platform
