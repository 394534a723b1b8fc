#include "platform/mqtt/LogDaPlataforma.h"
#include "platform/mqtt/TMqttClienteSimples.h"
#include "tests/platform/BrokerDeTeste.h"
#include "tests/support/PlatformStandIn.h"
#include "tests/support/TestEnv.h"

#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;
using namespace vx::platform;
using vx::test::MqttBrokerStandIn;
using vx::test::PortaRecusada;
using vx::test::StandInServer;
using vx::test::TestPki;

namespace {

// What a client received, waited for without timing the client.
struct Caixa
{
    // Guards mensagens, which the client's handler fills while the test waits or reads.
    std::mutex mx;
    std::condition_variable cv;
    QList<QPair<QString, QString>> mensagens;

    // The handler keeps a pointer to this object, so the Caixa must outlive the client. The tests
    // declare it before the client, which is therefore destroyed first.
    TMqttClienteSimples::Mensagem handler()
    {
        return [this](const QString &t, const QString &p) {
            std::lock_guard<std::mutex> g(mx);
            mensagens << qMakePair(t, p);
            cv.notify_all();
        };
    }
    // The limit only guards a hang: a message arrives in milliseconds.
    testing::AssertionResult aguardar(int quantas, int esperaMs = 60000)
    {
        std::unique_lock<std::mutex> l(mx);
        // The predicate is tested before waiting, so messages that came earlier count and spurious
        // wake-ups do no harm. The count is a minimum. After a timeout the lock is held again, so
        // the list can be read for the failure text.
        if (cv.wait_for(l, std::chrono::milliseconds(esperaMs), [&] { return mensagens.size() >= quantas; }))
            return testing::AssertionSuccess();
        QStringList vistas;
        for (const auto &m : mensagens)
            vistas << m.second;
        return testing::AssertionFailure() << "waited " << esperaMs << " ms for " << quantas << " message(s), received "
                                           << mensagens.size() << ": " << vistas.join(u", "_s).toStdString();
    }
    QStringList payloads()
    {
        std::lock_guard<std::mutex> g(mx);
        QStringList r;
        for (const auto &m : mensagens)
            r << m.second;
        return r;
    }
};

// Adds eight hex digits, so "pub" becomes something like "pub-3f9a01c2". This keeps a test clear
// of topics, kept sessions and log lines that belong to other tests or earlier runs.
QString unico(const QString &base)
{
    return base + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

TMqttClienteSimples::Opcoes tlsPara(const MqttBrokerStandIn &broker, const QString &id, bool sessaoLimpa = true)
{
    return vx::test::OpcoesDoBroker(broker, id, sessaoLimpa);
}

// The client tells its state by no signal, so its state is polled; the limit
// only guards a hang (a fast machine needs milliseconds).
constexpr auto kGuarda = std::chrono::seconds(60);

template <typename Condicao>
bool aguardarQue(Condicao condicao)
{
    // The steady clock is not affected when the system time is changed.
    const auto limite = std::chrono::steady_clock::now() + kGuarda;
    while (!condicao()) {
        if (std::chrono::steady_clock::now() >= limite)
            return condicao();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Waiting for the count as well as the state tells a reconnection from an old connection whose
// loss has not been noticed yet: after a restart the tests wait for connection 2.
testing::AssertionResult aguardarConexao(const TMqttClienteSimples &c, int conexoes)
{
    if (aguardarQue([&] { return c.Conectado() && c.conexoes() >= conexoes; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waited " << kGuarda.count() << " s for connection " << conexoes
                                       << "; the client is " << (c.Conectado() ? "connected" : "disconnected")
                                       << " after " << c.conexoes() << " connection(s)";
}

// A one-connection listener on 127.0.0.1 that keeps the first packet the
// client writes (its CONNECT) and answers it with a CONNACK of `codigo`, or
// with the bytes given.
class OuvinteDeConnect
{
public:
    // Builds a CONNACK from its type, a length of 2, a flags byte of 0 and the code, so code 5
    // gives 20 02 00 05. The explicit size 3 is needed because the literal contains a zero byte.
    explicit OuvinteDeConnect(unsigned char codigo) : OuvinteDeConnect(QByteArray("\x20\x02\x00", 3) + char(codigo)) {}
    // Answers the CONNECT with these bytes; none: no answer at all.
    explicit OuvinteDeConnect(const QByteArray &resposta)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_socket, 1);
        // The port was left at 0, so the system chose a free one, and getsockname reads it back.
        // The socket already listens at this point, so a client may connect before the thread
        // reaches accept.
        socklen_t n = sizeof a;
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&a), &n);
        m_porta = ntohs(a.sin_port);
        // The answer is captured by value because the thread goes on after the constructor's
        // argument is gone.
        m_thread = std::thread([this, resposta] {
            const int c = ::accept(m_socket, nullptr, nullptr);
            if (c < 0)
                return;
            // Only a guard against a client that never writes.
            timeval espera{60, 0};
            ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
            unsigned char cabeca[2];
            // The second byte is the remaining length. Below 128 it fits in that one byte; a
            // higher value would mean that more length bytes follow, and such a packet is not
            // recorded.
            if (::recv(c, cabeca, 2, MSG_WAITALL) == 2 && cabeca[1] < 128) {
                QByteArray corpo(cabeca[1], '\0');
                if (::recv(c, corpo.data(), corpo.size(), MSG_WAITALL) == corpo.size()) {
                    // The packet is stored before the answer is sent, so once Conectar has
                    // returned or been refused, connect() already has the bytes.
                    std::lock_guard<std::mutex> g(m_mx);
                    m_connect = QByteArray(reinterpret_cast<const char *>(cabeca), 2) + corpo;
                }
            }
            // With an empty answer nothing is sent and the connection stays open, so the client
            // sees silence and not a closed socket.
            if (!resposta.isEmpty())
                ::send(c, resposta.constData(), resposta.size(), MSG_NOSIGNAL);
            char resto[256];
            // Reads and drops the rest until the client closes or the receive limit passes.
            while (::recv(c, resto, sizeof resto, 0) > 0) {
            }
            ::close(c);
        });
    }
    // Shutting the listening socket down wakes a thread still waiting in accept. One already
    // serving a client ends when that client closes, so the tests declare the listener before the
    // client, whose destructor then runs first; in the other order the join could last until the
    // receive limit.
    ~OuvinteDeConnect()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }
    int porta() const { return m_porta; }
    QByteArray connect() const
    {
        std::lock_guard<std::mutex> g(m_mx);
        return m_connect;
    }

private:
    int m_socket = -1;
    int m_porta = 0;
    // Started in the constructor's body, when the mutex and the buffer declared after it already
    // exist.
    std::thread m_thread;
    mutable std::mutex m_mx;
    QByteArray m_connect;
};

// The CONNECT as it goes out: protocol name and level, CleanSession, the
// user-name and password flags only with their values, the keep-alive, then
// client id, user and password; a refusal raises with the broker's code.
TEST(MqttCliente, TheConnectCarriesItsFlagsKeepAliveAndCredentialsInOrder)
{
    const QByteArray inicio("\x10", 1);
    // The name's two-byte length, the name "MQTT" and protocol level 4, which is MQTT 3.1.1. Again
    // the size is explicit because of the zero byte.
    const QByteArray protocolo("\x00\x04MQTT\x04", 7);
    {
        OuvinteDeConnect ouvinte(0);
        TMqttClienteSimples c;
        // User, password and client id are given with spaces around them, and the bytes expected
        // below have none: the user's length is 4, not 6.
        c.Configurar(u"127.0.0.1"_s, ouvinte.porta(), u" loja "_s, u" segredo "_s, u" vendrix-3-sync "_s, false, 30);
        ASSERT_NO_THROW(c.Conectar());
        EXPECT_TRUE(c.Conectado());
        const QByteArray connect = ouvinte.connect();
        // Without the two header bytes the packet is 7 + 3 + 16 + 6 + 9 = 41 bytes, which is the
        // length byte. C2 is the user flag 80, the password flag 40 and CleanSession 02 together;
        // 00 1E is the keep-alive of 30 seconds.
        EXPECT_EQ(connect, inicio + QByteArray(1, char(connect.size() - 2)) + protocolo + QByteArray("\xC2\x00\x1E", 3)
                               + QByteArray("\x00\x0Evendrix-3-sync", 16) + QByteArray("\x00\x04loja", 6)
                               + QByteArray("\x00\x07segredo", 9))
            << connect.toHex().toStdString();
    }
    {
        OuvinteDeConnect ouvinte(0);
        TMqttClienteSimples c;
        c.Configurar(u"127.0.0.1"_s, ouvinte.porta(), {}, {}, u"anonimo"_s, false, 30);
        ASSERT_NO_THROW(c.Conectar());
        const QByteArray connect = ouvinte.connect();
        // With no user and no password just CleanSession remains in the flags, and the packet ends
        // after the client id. The literal is split because the "a" of "anonimo" would otherwise
        // be read as another hex digit of \x07.
        EXPECT_EQ(connect, inicio + QByteArray(1, char(connect.size() - 2)) + protocolo + QByteArray("\x02\x00\x1E", 3)
                               + QByteArray("\x00\x07" "anonimo", 9))
            << connect.toHex().toStdString();
    }
    {
        // In MQTT 3.1.1 return code 5 means not authorised; the number has to appear in the
        // message raised.
        OuvinteDeConnect ouvinte(5);
        TMqttClienteSimples c;
        c.Configurar(u"127.0.0.1"_s, ouvinte.porta(), u"loja"_s, u"errada"_s, u"recusado"_s, false, 30);
        try {
            c.Conectar();
            FAIL() << "a refused CONNECT was taken";
        } catch (const vx::Error &e) {
            EXPECT_EQ(e.message(), u"Falha ao conectar no MQTT. Codigo=5"_s);
        }
        EXPECT_FALSE(c.Conectado());
    }
}

// A broker that answers the CONNECT with another packet, or not at all:
// each is raised with its own message and leaves the client disconnected.
TEST(MqttCliente, AnAnswerThatIsNoConnackAndNoAnswerAtAllAreToldApart)
{
    {
        // A first byte of 0 has packet type 0, while a CONNACK has type 2, so the client must
        // reject it by type.
        OuvinteDeConnect ouvinte(QByteArray("\x00\x00", 2));
        TMqttClienteSimples c;
        c.Configurar(u"127.0.0.1"_s, ouvinte.porta(), {}, {}, u"estranho"_s, false, 30);
        try {
            c.Conectar();
            FAIL() << "connected without a CONNACK";
        } catch (const vx::Error &e) {
            EXPECT_EQ(e.message(), u"Resposta MQTT invalida ao conectar."_s);
        }
        EXPECT_FALSE(c.Conectado());
    }
    {
        // The braces matter: with parentheses this line would declare a function instead of
        // creating a listener.
        OuvinteDeConnect ouvinte{QByteArray()};
        TMqttClienteSimples c;
        TMqttClienteSimples::Opcoes o;
        o.host = u"127.0.0.1"_s;
        o.porta = ouvinte.porta();
        o.clientId = u"calado"_s;
        o.tls = false;
        // Here the wait is meant to run out, so it is cut to 300 ms.
        o.esperaConexaoMs = 300;
        c.Configurar(o);
        try {
            c.Conectar();
            FAIL() << "connected without an answer";
        } catch (const vx::Error &e) {
            EXPECT_EQ(e.message(),
                      u"Tempo esgotado aguardando a resposta do broker MQTT 127.0.0.1:%1."_s.arg(ouvinte.porta()));
        }
        EXPECT_FALSE(c.Conectado());
    }
}

TEST(MqttCliente, PublishesAndReceivesAtQos1OnTheTestBroker)
{
    const QString host = qEnvironmentVariable("VENDRIX_TEST_MQTT_HOST");
    if (host.isEmpty())
        GTEST_SKIP() << "no broker (scripts/test starts one)";
    const QString topico = unico(u"vendrix/teste"_s);
    Caixa caixa;
    TMqttClienteSimples sub;
    sub.Configurar(host, qEnvironmentVariableIntValue("VENDRIX_TEST_MQTT_PORT"), {}, {}, unico(u"sub"_s), false, 30);
    sub.setOnMensagem(caixa.handler());
    // Subscribes before the other client publishes, since a later subscription could miss the
    // message. No Conectar is called on this client: subscribing opens the connection.
    sub.Subscrever(topico);
    TMqttClienteSimples pub;
    pub.Configurar(host, qEnvironmentVariableIntValue("VENDRIX_TEST_MQTT_PORT"), {}, {}, unico(u"pub"_s), false, 30);
    // Returns true once the broker has confirmed the message, which does not yet mean that the
    // subscriber has it; hence the wait on the next line.
    EXPECT_TRUE(pub.PublicarEConfirmar(topico, u"{\"status\":\"ok\"}"_s, false, 60000));
    ASSERT_TRUE(caixa.aguardar(1));
    EXPECT_EQ(caixa.payloads(), QStringList{u"{\"status\":\"ok\"}"_s});
}

TEST(MqttCliente, VerifiesTheBrokersCertificateAndHostName)
{
    {
        // The accepted case comes first, with the same options as the refused ones, so that the
        // failures below can be put down to the certificate.
        MqttBrokerStandIn bom;
        TMqttClienteSimples c;
        c.Configurar(tlsPara(bom, unico(u"bom"_s)));
        ASSERT_NO_THROW(c.Conectar());
        EXPECT_TRUE(c.Conectado());
    }
    // One certificate is not signed by the test CA, the other is made for a different host than
    // the "localhost" the client asks for. Either must stop the connection before the client
    // counts as connected.
    for (auto certificado : {StandInServer::SelfSigned, StandInServer::OtherHost}) {
        MqttBrokerStandIn ruim({.certificado = certificado});
        TMqttClienteSimples c;
        c.Configurar(tlsPara(ruim, unico(u"ruim"_s)));
        EXPECT_THROW(c.Conectar(), vx::Error) << int(certificado);
        EXPECT_FALSE(c.Conectado());
    }
    {
        // The right certificate, but a CA the client was not told to trust.
        MqttBrokerStandIn bom;
        TMqttClienteSimples c;
        auto o = tlsPara(bom, unico(u"semca"_s));
        o.caAdicional = TestPki::instance().serverCertFile();
        c.Configurar(o);
        EXPECT_THROW(c.Conectar(), vx::Error);
    }
}

TEST(MqttCliente, AWrongPasswordIsRefusedWithCode5AndNeverLogged)
{
    MqttBrokerStandIn broker;
    TMqttClienteSimples c;
    auto o = tlsPara(broker, unico(u"senha"_s));
    // The other options stay valid, so the refusal can come from nothing but the password.
    o.senha = u"senha-errada-XYZ"_s;
    c.Configurar(o);
    try {
        c.Conectar();
        FAIL() << "connected with a wrong password";
    } catch (const vx::Error &e) {
        EXPECT_EQ(e.message(), u"Falha ao conectar no MQTT. Codigo=5"_s);
    }
    EXPECT_FALSE(c.Conectado());
    QFile log(LogDaPlataforma::arquivoMqtt());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The whole file is read, so the checks below also cover lines that earlier tests left in it.
    const QByteArray texto = log.readAll();
    // The log tells that a password was set through a placeholder, without its text.
    EXPECT_TRUE(texto.contains("senha=(preenchido)"));
    EXPECT_FALSE(texto.contains("senha-errada-XYZ"));
    // The broker's real password is looked for too, as clients in other tests connect with it.
    EXPECT_FALSE(texto.contains("senha-do-broker"));
}

TEST(MqttCliente, SurvivesABrokerRestartKeepingItsSessionAndQueue)
{
    MqttBrokerStandIn broker;
    const QString topico = unico(u"zevo/v1/tenant/t/sync/down/request"_s);
    Caixa caixa;
    TMqttClienteSimples sub;
    // The false asks the broker to keep the session. The subscription and the messages that arrive
    // while this client is away then wait under its client id.
    sub.Configurar(tlsPara(broker, unico(u"vendrix-1-sync"_s), false));
    sub.setOnMensagem(caixa.handler());
    sub.Subscrever(topico);
    TMqttClienteSimples pub;
    pub.Configurar(tlsPara(broker, unico(u"pub"_s)));
    pub.Conectar();
    ASSERT_TRUE(aguardarConexao(sub, 1));

    broker.parar();
    // Published while the broker is away: kept until the connection is back.
    ASSERT_TRUE(aguardarQue([&] { return !pub.Conectado(); }))
        << "the client did not see the broker go within " << kGuarda.count() << " s";
    // The loss had to be noticed first: on a connection still believed open the message could be
    // written to a dead socket, and the count of 1 below would not be certain.
    pub.Publicar(topico, u"enfileirada"_s, false);
    EXPECT_EQ(pub.pendentes(), 1);

    broker.iniciar();
    // Published by another client as soon as the broker is back, before or
    // after the subscriber returned: its kept session receives it either way.
    TMqttClienteSimples outro;
    outro.Configurar(tlsPara(broker, unico(u"outro"_s)));
    // This client is new and was never cut off, so its message does not depend on anyone's queue
    // or reconnection.
    EXPECT_TRUE(outro.PublicarEConfirmar(topico, u"durante"_s, false, 60000));

    // The first connection was before the restart, so 2 means that the client came back by itself.
    ASSERT_TRUE(aguardarConexao(sub, 2));
    ASSERT_TRUE(aguardarConexao(pub, 2));
    ASSERT_TRUE(caixa.aguardar(2));
    QStringList recebidas = caixa.payloads();
    // The order depends on which client returns first, so the messages are sorted before they are
    // compared.
    recebidas.sort();
    EXPECT_EQ(recebidas, (QStringList{u"durante"_s, u"enfileirada"_s}));
    EXPECT_EQ(pub.pendentes(), 0);
}

// The client's life in its log: the reader thread started and running
// after the connection, and ended within the disconnection.
TEST(MqttCliente, TheLogFollowsTheReaderThreadFromConnectionToDisconnection)
{
    MqttBrokerStandIn broker;
    const QString id = unico(u"vida"_s);
    {
        TMqttClienteSimples c;
        c.Configurar(tlsPara(broker, id));
        c.Subscrever(unico(u"zevo/v1/tenant/t/sync/up/status"_s));
        // Disconnects explicitly and inside the block, so that all the closing lines are in the
        // log before it is read.
        c.Desconectar();
    }
    QFile log(LogDaPlataforma::arquivoMqtt());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray texto = log.readAll();
    // Earlier tests write the same sentences to this file, so the search begins at this client's
    // own id.
    const qsizetype inicio = texto.indexOf("clientId=" + id.toUtf8());
    ASSERT_GE(inicio, 0);
    qsizetype ultimo = inicio;
    for (const char *linha : {"Thread leitora MQTT iniciada.", "Sessao MQTT autenticada com sucesso.",
                              "Subscribe MQTT enviado com sucesso.", "Iniciando desconexao MQTT.",
                              "Thread leitora MQTT finalizada.", "Desconexao MQTT finalizada."}) {
        // Each search starts at the previous hit, so the sentences must appear in the order listed
        // and not merely somewhere in the log.
        const qsizetype onde = texto.indexOf(linha, ultimo);
        EXPECT_GT(onde, ultimo) << linha;
        // A missing sentence leaves the position where it was, so the ones after it are still
        // checked and reported separately.
        if (onde > ultimo)
            ultimo = onde;
    }
    // Kept out of the ordered list: it has to come after the client id, but its place among the
    // other lines is not fixed here.
    EXPECT_GT(texto.indexOf("Thread leitora MQTT em execucao.", inicio), inicio);
}

TEST(MqttCliente, RefusesAnIncompleteConfiguration)
{
    TMqttClienteSimples c;
    // No host is given, so the error comes from checking the settings and no broker has to listen
    // on the port.
    c.Configurar({}, 8883, {}, {}, u"x"_s, true, 30);
    try {
        c.Conectar();
        FAIL();
    } catch (const vx::Error &e) {
        EXPECT_EQ(e.message(), u"Broker MQTT nao configurado."_s);
    }
    // A client id made of spaces counts as missing, and has its own message.
    c.Configurar(u"localhost"_s, 8883, {}, {}, u"  "_s, true, 30);
    try {
        c.Conectar();
        FAIL();
    } catch (const vx::Error &e) {
        EXPECT_EQ(e.message(), u"ClientId MQTT nao informado."_s);
    }
}

} // namespace

namespace {

// Reads the file afresh on each call, so it can be polled while the client writes. The result is
// empty both when the log cannot be opened and when the marker is not there yet, which a caller
// that polls takes as not ready.
QByteArray logDesde(const QByteArray &marca)
{
    QFile log(LogDaPlataforma::arquivoMqtt());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray texto = log.readAll();
    const qsizetype inicio = texto.indexOf(marca);
    return inicio < 0 ? QByteArray() : texto.mid(inicio);
}

// The keep-alive's answer, which the library reads by itself, still reaches
// the log: a client left idle past its keep-alive on the test broker.
TEST(MqttCliente, LogsThePingrespOfTheKeepAlive)
{
    const QString host = qEnvironmentVariable("VENDRIX_TEST_MQTT_HOST");
    if (host.isEmpty())
        GTEST_SKIP() << "no broker (scripts/test starts one)";
    const QString id = unico(u"pingresp"_s);
    TMqttClienteSimples c;
    // A keep-alive of 5 seconds lets a ping fall well inside the 60-second limit while the client
    // does nothing else.
    c.Configurar(host, qEnvironmentVariableIntValue("VENDRIX_TEST_MQTT_PORT"), {}, {}, id, false, 5);
    c.Conectar();
    const QByteArray marca = "clientId=" + id.toUtf8();
    EXPECT_TRUE(aguardarQue([&] { return logDesde(marca).contains("PINGRESP recebido do broker MQTT."); }))
        << "waited " << kGuarda.count() << " s for the PINGRESP; the client's log:\n" << logDesde(marca).toStdString();
    // The idle client must also still be connected, so the answer counted as a sign of life.
    EXPECT_TRUE(c.Conectado());
}

// A failure is logged with the class of its exception before its text.
TEST(MqttCliente, LogsAFailedConnectionWithTheClassOfItsException)
{
    // Lives through the whole test, so that the port is still refused when the client tries it.
    const PortaRecusada recusada;
    const QString id = unico(u"recusado"_s);
    TMqttClienteSimples c;
    c.Configurar(u"127.0.0.1"_s, recusada.porta(), {}, {}, id, false, 30);
    EXPECT_THROW(c.Conectar(), vx::Error);
    const QByteArray texto = logDesde("clientId=" + id.toUtf8());
    // The expected text stops before the port number, which can differ from run to run.
    EXPECT_TRUE(texto.contains("Falha na conexao MQTT: vx::Error - Falha ao abrir conexao com o broker MQTT 127.0.0.1:"))
        << texto.toStdString();
}

} // namespace
