/*
 * Keeps one MQTT connection over libmosquitto, with a network thread that reads, delivers messages
 * and reconnects. The public methods and the library's callbacks meet in Estado: the callbacks
 * record flags and message ids under its mutex and wake the condition variable on which Conectar,
 * PublicarEConfirmar and Subscrever wait. Publicar sends at once while connected; after a loss it
 * queues, and aoConectar sends the queue once the broker accepts again. Desconectar joins the
 * thread and puts a fresh Estado in place, keeping options and handler.
 */
#include "platform/mqtt/TMqttClienteSimples.h"

#include "core/net/HttpClient.h"
#include "core/util/Error.h"
#include "platform/mqtt/LogDaPlataforma.h"

#include "platform/mqtt/LibMosquitto.h"

#include <QDir>

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace vx::platform {

namespace {

struct Publicacao
{
    QByteArray topico;
    QByteArray payload;
    bool retain = false;
};

// MOSQ_ERR_ERRNO means the cause lies in errno, so this has to run soon after the failing call,
// before another one overwrites it.
QString textoDoErro(int rc)
{
    if (rc == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString::fromUtf8(libmosquitto().mosquitto_strerror(rc));
}

// A failure as the log tells it: the class of the exception, " - ", its text.
QString classeEMensagem(const std::exception &ex)
{
    int status = 0;
    // typeid gives a mangled name; __cxa_demangle returns a malloc buffer, hence std::free as the
    // deleter. When it fails, the mangled name is used.
    const char *bruto = typeid(ex).name();
    std::unique_ptr<char, void (*)(void *)> nome(abi::__cxa_demangle(bruto, nullptr, nullptr, &status), std::free);
    const QString classe = QString::fromLatin1(status == 0 && nome ? nome.get() : bruto);
    const auto *erro = dynamic_cast<const Error *>(&ex);
    return classe + u" - "_s + (erro ? erro->message() : QString::fromLocal8Bit(ex.what()));
}

QString classeEMensagem(const QString &mensagem)
{
    return classeEMensagem(Error(mensagem));
}

double sorteio()
{
    // One generator per thread, seeded on first use there, so drawing a number needs no lock.
    thread_local std::mt19937 gerador{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(gerador);
}

} // namespace

// Doubles the wait from 1000 ms up to 60000 and spreads it by a factor from 0.75 to 1.25, so
// clients cut off together do not return together. Attempt 3 gives 4000: sorteio 0 makes it 3000,
// 1 makes it 5000. Attempt 7 gives 64000, limited to 60000, and the last min holds it there for a
// sorteio above 0.5.
int AtrasoDeReconexao(int tentativa, double sorteio)
{
    const int base = 1000 << std::clamp(tentativa - 1, 0, 6);
    const int limitado = std::min(base, 60000);
    const double fator = 0.75 + 0.5 * std::clamp(sorteio, 0.0, 1.0);
    return std::min(60000, static_cast<int>(limitado * fator));
}

// State of one connection. The library hands its address back to the callbacks as obj and laco
// runs on it, so it must outlive the thread.
struct TMqttClienteSimples::Estado
{
    Opcoes op;
    mosquitto *m = nullptr;
    mutable std::mutex mx;
    std::condition_variable cv;
    bool conectado = false;
    bool parando = false;
    // Stays true after a loss: laco then restores the connection instead of giving up, and
    // Publicar queues instead of connecting anew.
    bool jaConectou = false;
    // Ends the wait in Conectar, whether the broker accepted, refused, or the link failed before
    // it answered.
    bool respondeu = false;
    // The broker's answer to the connection, -1 until one arrives.
    int codigo = -1;
    // Why the first connection failed before the broker answered.
    QString falhaInicial;
    bool protocoloInvalido = false;
    int conexoes = 0;
    std::deque<Publicacao> fila;
    QList<QByteArray> topicos;
    // Ids are stored, not just signalled, since an acknowledgement can arrive before the
    // publishing thread begins to wait.
    std::set<int> confirmados;
    std::set<int> subscritos;
    Mensagem handler;
    std::thread rede;

    ~Estado()
    {
        // m is null when no connection was tried, and then the library is not loaded just for
        // this.
        if (m)
            libmosquitto().mosquitto_destroy(m);
    }

    // Call without the lock: a failed send takes it to put the message at the end of the queue,
    // where it waits for the next accepted connection.
    void enviar(const Publicacao &p)
    {
        int mid = 0;
        const int rc = libmosquitto().mosquitto_publish(m, &mid, p.topico.constData(), int(p.payload.size()),
                                                        p.payload.constData(), 1, p.retain);
        if (rc != MOSQ_ERR_SUCCESS) {
            std::lock_guard<std::mutex> g(mx);
            enfileirar(p);
        }
    }

    // Called with the lock held.
    void enfileirar(const Publicacao &p)
    {
        // A limit of zero or less counts as 1. With a limit of 2 and A, B waiting, C pushes out A
        // and leaves B, C.
        if (int(fila.size()) >= std::max(1, op.filaMaxima)) {
            fila.pop_front();
            LogDaPlataforma::mqtt(u"Fila de publicacao MQTT cheia: a mensagem mais antiga foi descartada."_s);
        }
        fila.push_back(p);
    }

    // Runs on the network thread, inside mosquitto_loop, for the first connection and for each
    // restored one. A refusal leaves the queue untouched.
    static void aoConectar(mosquitto *, void *obj, int rc)
    {
        auto *e = static_cast<Estado *>(obj);
        std::deque<Publicacao> aEnviar;
        QList<QByteArray> topicos;
        {
            std::lock_guard<std::mutex> g(e->mx);
            e->respondeu = true;
            e->codigo = rc;
            if (rc == 0) {
                e->conectado = true;
                e->jaConectou = true;
                ++e->conexoes;
                // Topics are copied and the queue is emptied under the lock, but both are used
                // after its release, because enviar may lock mx again.
                topicos = e->topicos;
                aEnviar.swap(e->fila);
            }
        }
        e->cv.notify_all();
        if (rc != 0) {
            LogDaPlataforma::mqtt(u"Broker MQTT recusou a conexao. Codigo=%1"_s.arg(rc));
            return;
        }
        LogDaPlataforma::mqtt(u"Sessao MQTT autenticada com sucesso."_s);
        // A broker that kept no session has forgotten the subscriptions, so they are made again on
        // each connection. Nobody waits for these, hence no message id.
        for (const QByteArray &t : topicos)
            libmosquitto().mosquitto_subscribe(e->m, nullptr, t.constData(), 1);
        for (const Publicacao &p : aEnviar)
            e->enviar(p);
    }

    static void aoDesconectar(mosquitto *, void *obj, int rc)
    {
        auto *e = static_cast<Estado *>(obj);
        {
            std::lock_guard<std::mutex> g(e->mx);
            e->conectado = false;
        }
        e->cv.notify_all();
        // Zero means the client itself asked to disconnect; other codes are a loss.
        if (rc != 0) {
            LogDaPlataforma::mqtt(u"Conexao MQTT perdida: %1"_s.arg(textoDoErro(rc)));
            LogDaPlataforma::mqtt(u"Marcando cliente MQTT como desconectado."_s);
        }
    }

    static void aoPublicar(mosquitto *, void *obj, int mid)
    {
        auto *e = static_cast<Estado *>(obj);
        {
            std::lock_guard<std::mutex> g(e->mx);
            e->confirmados.insert(mid);
        }
        e->cv.notify_all();
    }

    static void aoSubscrever(mosquitto *, void *obj, int mid, int, const int *)
    {
        auto *e = static_cast<Estado *>(obj);
        {
            std::lock_guard<std::mutex> g(e->mx);
            e->subscritos.insert(mid);
        }
        e->cv.notify_all();
        LogDaPlataforma::mqtt(u"SUBACK recebido do broker MQTT."_s);
    }

    // The library reads the keep-alive's answers itself and tells of them
    // only in its own log.
    static void aoRegistrar(mosquitto *, void *, int, const char *texto)
    {
        if (texto && std::strstr(texto, " received PINGRESP"))
            LogDaPlataforma::mqtt(u"PINGRESP recebido do broker MQTT."_s);
    }

    static void aoReceber(mosquitto *, void *obj, const mosquitto_message *msg)
    {
        auto *e = static_cast<Estado *>(obj);
        Mensagem h;
        {
            std::lock_guard<std::mutex> g(e->mx);
            // The handler is copied and then called without the lock, so it may call Publicar or
            // setOnMensagem. It must not wait for an acknowledgement from this client: the thread
            // it runs on is the one that would read it.
            h = e->handler;
        }
        const QString topico = QString::fromUtf8(msg->topic);
        // The payload has no terminating zero, so its length bounds the read; a length of 0 gives
        // an empty text.
        const QString payload =
            QString::fromUtf8(static_cast<const char *>(msg->payload), msg->payloadlen > 0 ? msg->payloadlen : 0);
        LogDaPlataforma::mqtt(u"Mensagem MQTT recebida topico=%1 bytes=%2"_s.arg(topico).arg(msg->payloadlen));
        if (!h)
            return;
        // Caught here so that it does not unwind through the C library's frames and end the
        // network thread.
        try {
            h(topico, payload);
        } catch (const std::exception &ex) {
            LogDaPlataforma::mqtt(u"Falha no tratamento da mensagem MQTT: "_s + classeEMensagem(ex));
        }
    }

    // The network thread: reads, keeps the connection alive and restores it.
    void laco()
    {
        LogDaPlataforma::mqtt(u"Thread leitora MQTT em execucao."_s);
        // Logs the end of the thread whichever return is taken.
        struct Fim
        {
            ~Fim() { LogDaPlataforma::mqtt(u"Thread leitora MQTT finalizada."_s); }
        } fim;
        int tentativa = 0;
        for (;;) {
            {
                std::lock_guard<std::mutex> g(mx);
                if (parando)
                    return;
                // Reset only once the broker has accepted, not when the socket reopens, so a
                // broker that takes connections and then refuses them still meets growing delays.
                if (conectado)
                    tentativa = 0;
            }
            // An idle pass lasts up to 200 ms, which bounds how long a stop request goes unnoticed
            // here.
            const int rc = libmosquitto().mosquitto_loop(m, 200, 1);
            if (rc == MOSQ_ERR_SUCCESS)
                continue;
            std::unique_lock<std::mutex> l(mx);
            conectado = false;
            // A requested disconnect also makes the loop fail; this keeps it from being treated as
            // a loss.
            if (parando)
                return;
            // A first connection that fails (its TLS handshake refused, say)
            // is reported to Conectar, which raises: nothing to restore yet.
            if (!jaConectou) {
                // When aoConectar has already recorded a refusal, its code stands and no other
                // cause is written.
                if (!respondeu) {
                    respondeu = true;
                    falhaInicial = textoDoErro(rc);
                    // The broker answered something other than a CONNACK.
                    protocoloInvalido = rc == MOSQ_ERR_PROTOCOL;
                }
                l.unlock();
                cv.notify_all();
                return;
            }
            // The first attempt after a loss passes 1, giving 750 to 1250 ms.
            const int espera = AtrasoDeReconexao(++tentativa, sorteio());
            l.unlock();
            LogDaPlataforma::mqtt(u"Reconectando MQTT em %1 ms (tentativa %2)."_s.arg(espera).arg(tentativa));
            l.lock();
            // parar wakes this wait, so stopping does not last a whole delay of up to a minute.
            cv.wait_for(l, std::chrono::milliseconds(espera), [this] { return parando; });
            if (parando)
                return;
            l.unlock();
            // Success only means that the link was reopened; aoConectar reports the broker's
            // answer during a later loop. After a failure the next mosquitto_loop fails too and
            // leads to the next, longer wait.
            const int r = libmosquitto().mosquitto_reconnect(m);
            if (r != MOSQ_ERR_SUCCESS)
                LogDaPlataforma::mqtt(u"Falha ao reconectar MQTT: "_s + textoDoErro(r));
        }
    }

    void parar()
    {
        {
            std::lock_guard<std::mutex> g(mx);
            // Set before the disconnect, so that laco reads the resulting error as a stop and does
            // not reconnect.
            parando = true;
            conectado = false;
        }
        cv.notify_all();
        if (m) {
            // Not connected (never, or lost): there is no DISCONNECT to send.
            const int rc = libmosquitto().mosquitto_disconnect(m);
            if (rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_NO_CONN)
                LogDaPlataforma::mqtt(u"Falha ao enviar DISCONNECT MQTT: "_s + classeEMensagem(textoDoErro(rc)));
        }
        // Joined without the lock, which laco needs in order to see parando. A thread cannot join
        // itself, so the message handler must not get here through Desconectar.
        if (rede.joinable())
            rede.join();
    }
};

TMqttClienteSimples::TMqttClienteSimples() : d(std::make_shared<Estado>())
{
    LogDaPlataforma::mqtt(u"Cliente MQTT criado."_s);
}

TMqttClienteSimples::~TMqttClienteSimples()
{
    Desconectar();
}

void TMqttClienteSimples::Configurar(const QString &host, int porta, const QString &usuario, const QString &senha,
                                     const QString &clientId, bool usarTls, int keepAliveSegundos)
{
    // Starts from the present options, so those without a parameter here, such as sessaoLimpa and
    // filaMaxima, keep their values.
    Opcoes o = d->op;
    o.host = host;
    o.porta = porta;
    o.usuario = usuario;
    o.senha = senha;
    o.clientId = clientId;
    o.tls = usarTls;
    o.keepAliveSegundos = keepAliveSegundos;
    Configurar(o);
}

void TMqttClienteSimples::Configurar(const Opcoes &opcoes)
{
    d->op = opcoes;
    d->op.host = opcoes.host.trimmed();
    d->op.usuario = opcoes.usuario.trimmed();
    d->op.senha = opcoes.senha.trimmed();
    d->op.clientId = opcoes.clientId.trimmed();
    // One arg call with all the strings fills the places in a single pass, so a "%2" inside a host
    // or client id is not replaced.
    LogDaPlataforma::mqtt(u"Configurar host=%1 porta=%2 tls=%3 clientId=%4 usuario=%5 senha=%6 keepAlive=%7"_s.arg(
        d->op.host, QString::number(d->op.porta), BoolParaSimNao(d->op.tls), d->op.clientId,
        MascararValor(d->op.usuario), MascararValor(d->op.senha), QString::number(d->op.keepAliveSegundos)));
}

const TMqttClienteSimples::Opcoes &TMqttClienteSimples::opcoes() const
{
    return d->op;
}

void TMqttClienteSimples::Conectar()
{
    if (Conectado()) {
        LogDaPlataforma::mqtt(u"Conectar ignorado: cliente MQTT ja estava conectado."_s);
        return;
    }
    // A copy, because d is replaced further down.
    const Opcoes o = d->op;
    if (o.host.isEmpty() || o.porta <= 0)
        throw Error(u"Broker MQTT nao configurado."_s);
    if (o.clientId.isEmpty())
        throw Error(u"ClientId MQTT nao informado."_s);
    // A client is connected once; a later Conectar after Desconectar starts over.
    if (d->m)
        Desconectar();
    LogDaPlataforma::mqtt(u"Iniciando conexao MQTT host=%1 porta=%2 tls=%3 clientId=%4 usuario=%5 senha=%6"_s.arg(
        o.host, QString::number(o.porta), BoolParaSimNao(o.tls), o.clientId, MascararValor(o.usuario),
        MascararValor(o.senha)));

    // Does not return: it logs, stops the thread, drops the failed state and raises. Code after a
    // call to it can rely on the step having succeeded.
    auto falhar = [this](const QString &mensagem) {
        LogDaPlataforma::mqtt(u"Falha na conexao MQTT: "_s + classeEMensagem(mensagem));
        Desconectar();
        throw Error(mensagem);
    };

    // The library is loaded before the new state exists, so a failure here leaves no client to
    // destroy.
    try {
        libmosquitto();
    } catch (const Error &erro) {
        falhar(erro.message());
    }

    // A fresh state, so that respondeu or codigo from an earlier attempt cannot end the wait
    // below.
    auto novo = std::make_shared<Estado>();
    novo->op = o;
    novo->handler = d->handler;
    novo->topicos = d->topicos;
    d = novo;
    Estado *e = d.get();
    e->m = libmosquitto().mosquitto_new(o.clientId.toUtf8().constData(), o.sessaoLimpa, e);
    if (!e->m)
        falhar(u"Falha ao criar o cliente MQTT."_s);
    // Tells the library that other threads call it while laco runs the loop, since its own loop
    // thread is not used.
    libmosquitto().mosquitto_threaded_set(e->m, true);
    libmosquitto().mosquitto_int_option(e->m, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    // The callbacks are in place before the connection opens, so the first answer is not missed.
    libmosquitto().mosquitto_connect_callback_set(e->m, &Estado::aoConectar);
    libmosquitto().mosquitto_disconnect_callback_set(e->m, &Estado::aoDesconectar);
    libmosquitto().mosquitto_publish_callback_set(e->m, &Estado::aoPublicar);
    libmosquitto().mosquitto_message_callback_set(e->m, &Estado::aoReceber);
    libmosquitto().mosquitto_subscribe_callback_set(e->m, &Estado::aoSubscrever);
    libmosquitto().mosquitto_log_callback_set(e->m, &Estado::aoRegistrar);
    // Without a user name no credentials are set, even if a password is configured.
    if (!o.usuario.isEmpty())
        libmosquitto().mosquitto_username_pw_set(e->m, o.usuario.toUtf8().constData(),
                                                 o.senha.isEmpty() ? nullptr : o.senha.toUtf8().constData());
    if (o.tls) {
        // The client's own CA file takes precedence over the one HttpClient uses.
        QString ca = o.caAdicional.isEmpty() ? HttpClient::extraCaFile() : o.caAdicional;
        const QByteArray caFile = ca.toLocal8Bit();
        // mosquitto_tls_set needs a CA file or a CA folder; with neither it returns an error and
        // the connection fails below.
        const bool temPasta = QDir(u"/etc/ssl/certs"_s).exists();
        int rc = libmosquitto().mosquitto_tls_set(e->m, caFile.isEmpty() ? nullptr : caFile.constData(),
                                                  temPasta ? "/etc/ssl/certs" : nullptr, nullptr, nullptr, nullptr);
        // The 1 demands a verified server certificate, and the false further down keeps the host
        // name check. Each step runs only if the one before succeeded.
        if (rc == MOSQ_ERR_SUCCESS)
            rc = libmosquitto().mosquitto_tls_opts_set(e->m, 1, nullptr, nullptr);
        if (rc == MOSQ_ERR_SUCCESS)
            rc = libmosquitto().mosquitto_tls_insecure_set(e->m, false);
        if (rc != MOSQ_ERR_SUCCESS)
            falhar(u"Falha ao carregar a biblioteca OpenSSL para MQTT."_s);
    }
    // Opens the link but does not read the broker's answer; that takes mosquitto_loop, hence the
    // thread started next. A keep-alive of 2 is raised to 5, one of 60 stays.
    const int rc = libmosquitto().mosquitto_connect(e->m, o.host.toUtf8().constData(), o.porta,
                                                    std::max(5, o.keepAliveSegundos));
    if (rc != MOSQ_ERR_SUCCESS)
        falhar(u"Falha ao abrir conexao com o broker MQTT %1:%2: %3"_s.arg(o.host).arg(o.porta).arg(textoDoErro(rc)));
    LogDaPlataforma::mqtt(u"Conexao TCP com broker MQTT estabelecida."_s);
    LogDaPlataforma::mqtt(u"Thread leitora MQTT iniciada."_s);
    e->rede = std::thread([e] { e->laco(); });

    std::unique_lock<std::mutex> l(e->mx);
    const bool chegou =
        e->cv.wait_for(l, std::chrono::milliseconds(o.esperaConexaoMs), [e] { return e->respondeu; });
    // Copied under the lock, because laco and the callbacks write these fields.
    const int codigo = e->codigo;
    const QString falhaInicial = e->falhaInicial;
    const bool protocoloInvalido = e->protocoloInvalido;
    l.unlock();
    if (!chegou)
        falhar(u"Tempo esgotado aguardando a resposta do broker MQTT %1:%2."_s.arg(o.host).arg(o.porta));
    // Tested before falhaInicial, which is set for the same failure and would give the general
    // message. The code comes last, as it is still -1 in both of those cases.
    if (protocoloInvalido)
        falhar(u"Resposta MQTT invalida ao conectar."_s);
    if (!falhaInicial.isEmpty())
        falhar(u"Falha ao conectar no broker MQTT %1:%2: %3"_s.arg(o.host).arg(o.porta).arg(falhaInicial));
    if (codigo != 0)
        falhar(u"Falha ao conectar no MQTT. Codigo=%1"_s.arg(codigo));
}

void TMqttClienteSimples::Publicar(const QString &topico, const QString &payload, bool retain)
{
    bool jaConectou;
    {
        std::lock_guard<std::mutex> g(d->mx);
        // Only a client that never connected opens a connection here. After a loss laco is already
        // restoring it, and the message joins the queue instead.
        jaConectou = d->jaConectou && d->m;
    }
    if (!jaConectou)
        Conectar();
    const Publicacao p{topico.toUtf8(), payload.toUtf8(), retain};
    LogDaPlataforma::mqtt(u"Publicando MQTT topico=%1 bytes=%2 retain=%3"_s.arg(topico)
                              .arg(p.payload.size())
                              .arg(BoolParaSimNao(retain)));
    {
        std::lock_guard<std::mutex> g(d->mx);
        // Test and queueing share one lock. Otherwise aoConectar could empty the queue between
        // them, and the message would wait for yet another reconnection.
        if (!d->conectado) {
            d->enfileirar(p);
            LogDaPlataforma::mqtt(u"Publicacao MQTT guardada ate a reconexao."_s);
            return;
        }
    }
    d->enviar(p);
}

// Raises when the message cannot be handed over and returns false when no acknowledgement comes
// within esperaMs. Unlike Publicar it does not queue: without a live connection it calls Conectar.
bool TMqttClienteSimples::PublicarEConfirmar(const QString &topico, const QString &payload, bool retain, int esperaMs)
{
    if (!Conectado())
        Conectar();
    const QByteArray t = topico.toUtf8();
    const QByteArray corpo = payload.toUtf8();
    LogDaPlataforma::mqtt(u"Publicando MQTT topico=%1 bytes=%2 retain=%3"_s.arg(topico)
                              .arg(corpo.size())
                              .arg(BoolParaSimNao(retain)));
    int mid = 0;
    const int rc =
        libmosquitto().mosquitto_publish(d->m, &mid, t.constData(), int(corpo.size()), corpo.constData(), 1, retain);
    if (rc != MOSQ_ERR_SUCCESS) {
        const Error erro(u"Falha ao publicar MQTT topico=%1: %2"_s.arg(topico, textoDoErro(rc)));
        LogDaPlataforma::mqtt(u"Falha ao publicar MQTT topico="_s + topico + u": "_s + classeEMensagem(erro));
        throw erro;
    }
    std::unique_lock<std::mutex> l(d->mx);
    auto *e = d.get();
    // The predicate is tested before sleeping, so an acknowledgement that came before the lock was
    // taken still counts.
    const bool ok = e->cv.wait_for(l, std::chrono::milliseconds(esperaMs),
                                   [e, mid] { return e->confirmados.count(mid) > 0; });
    // Message ids are reused, so one left here could make a later message look acknowledged.
    e->confirmados.erase(mid);
    l.unlock();
    LogDaPlataforma::mqtt(ok ? u"Publicacao MQTT concluida com sucesso."_s
                             : u"Publicacao MQTT sem confirmacao do broker topico=%1"_s.arg(topico));
    return ok;
}

void TMqttClienteSimples::Subscrever(const QString &topico)
{
    if (!Conectado())
        Conectar();
    const QByteArray t = topico.toUtf8();
    {
        std::lock_guard<std::mutex> g(d->mx);
        // Stored once however often it is asked for, and before sending, so a reconnection from
        // here on subscribes to it as well. It stays listed even if the confirmation fails to
        // come.
        if (!d->topicos.contains(t))
            d->topicos << t;
    }
    LogDaPlataforma::mqtt(u"Enviando subscribe MQTT topico=%1"_s.arg(topico));
    int mid = 0;
    const int rc = libmosquitto().mosquitto_subscribe(d->m, &mid, t.constData(), 1);
    if (rc != MOSQ_ERR_SUCCESS) {
        const Error erro(u"Falha ao subscrever MQTT topico=%1: %2"_s.arg(topico, textoDoErro(rc)));
        LogDaPlataforma::mqtt(u"Falha ao subscrever MQTT topico="_s + topico + u": "_s + classeEMensagem(erro));
        throw erro;
    }
    // Waits for the SUBACK, so that a message published once this returns
    // reaches the subscription.
    std::unique_lock<std::mutex> l(d->mx);
    auto *e = d.get();
    const bool ok = e->cv.wait_for(l, std::chrono::milliseconds(e->op.esperaConexaoMs),
                                   [e, mid] { return e->subscritos.count(mid) > 0; });
    e->subscritos.erase(mid);
    l.unlock();
    if (!ok) {
        const Error erro(u"Falha ao subscrever MQTT topico=%1: o broker nao confirmou a inscricao."_s.arg(topico));
        LogDaPlataforma::mqtt(u"Falha ao subscrever MQTT topico="_s + topico + u": "_s + classeEMensagem(erro));
        throw erro;
    }
    LogDaPlataforma::mqtt(u"Subscribe MQTT enviado com sucesso."_s);
}

// Sends nothing: mosquitto_loop handles the keep-alive pings on the network thread.
void TMqttClienteSimples::Ping()
{
    if (!Conectado())
        LogDaPlataforma::mqtt(u"Ping MQTT ignorado: cliente desconectado."_s);
}

void TMqttClienteSimples::Desconectar()
{
    // Makes a second call harmless, such as the destructor's after falhar.
    if (!d->m && !d->rede.joinable())
        return;
    LogDaPlataforma::mqtt(u"Iniciando desconexao MQTT."_s);
    d->parar();
    // The queue, the topics and the counters start empty. Replacing d destroys the old state and
    // with it m, which has to come after parar has joined the thread.
    auto limpo = std::make_shared<Estado>();
    limpo->op = d->op;
    limpo->handler = d->handler;
    d = limpo;
    LogDaPlataforma::mqtt(u"Desconexao MQTT finalizada."_s);
}

bool TMqttClienteSimples::Conectado() const
{
    std::lock_guard<std::mutex> g(d->mx);
    return d->conectado;
}

// May be called while connected; the new handler serves the messages that arrive afterwards.
void TMqttClienteSimples::setOnMensagem(Mensagem handler)
{
    std::lock_guard<std::mutex> g(d->mx);
    d->handler = std::move(handler);
}

// Counts what waits for a reconnection, not messages already handed to the library and still
// unacknowledged.
int TMqttClienteSimples::pendentes() const
{
    std::lock_guard<std::mutex> g(d->mx);
    return int(d->fila.size());
}

// Accepted connections since the last Conectar that opened one: 1 at first, 2 after one restored
// loss, 0 after Desconectar.
int TMqttClienteSimples::conexoes() const
{
    std::lock_guard<std::mutex> g(d->mx);
    return d->conexoes;
}

} // namespace vx::platform
