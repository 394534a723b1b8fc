#include "platform/mqtt/LogDaPlataforma.h"
#include "platform/mqtt/TMqttClienteSimples.h"
#include "tests/platform/BrokerDeTeste.h"
#include "tests/support/PlatformStandIn.h"

#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;
using namespace vx::platform;
using vx::test::MqttBrokerStandIn;
using vx::test::StandInServer;
using vx::test::TestPki;

namespace {

// What a client received, waited for without timing the client.
struct Caixa
{
    std::mutex mx;
    std::condition_variable cv;
    QList<QPair<QString, QString>> mensagens;

    TMqttClienteSimples::Mensagem handler()
    {
        return [this](const QString &t, const QString &p) {
            std::lock_guard<std::mutex> g(mx);
            mensagens << qMakePair(t, p);
            cv.notify_all();
        };
    }
    bool aguardar(int quantas, int esperaMs = 20000)
    {
        std::unique_lock<std::mutex> l(mx);
        return cv.wait_for(l, std::chrono::milliseconds(esperaMs), [&] { return mensagens.size() >= quantas; });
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

QString unico(const QString &base)
{
    return base + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

TMqttClienteSimples::Opcoes tlsPara(const MqttBrokerStandIn &broker, const QString &id, bool sessaoLimpa = true)
{
    return vx::test::OpcoesDoBroker(broker, id, sessaoLimpa);
}

bool aguardarConexao(const TMqttClienteSimples &c, int conexoes, int esperaMs = 30000)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
    while (std::chrono::steady_clock::now() < limite) {
        if (c.Conectado() && c.conexoes() >= conexoes)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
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
    sub.Subscrever(topico);
    TMqttClienteSimples pub;
    pub.Configurar(host, qEnvironmentVariableIntValue("VENDRIX_TEST_MQTT_PORT"), {}, {}, unico(u"pub"_s), false, 30);
    EXPECT_TRUE(pub.PublicarEConfirmar(topico, u"{\"status\":\"ok\"}"_s, false));
    ASSERT_TRUE(caixa.aguardar(1));
    EXPECT_EQ(caixa.payloads(), QStringList{u"{\"status\":\"ok\"}"_s});
}

TEST(MqttCliente, VerifiesTheBrokersCertificateAndHostName)
{
    {
        MqttBrokerStandIn bom;
        TMqttClienteSimples c;
        c.Configurar(tlsPara(bom, unico(u"bom"_s)));
        ASSERT_NO_THROW(c.Conectar());
        EXPECT_TRUE(c.Conectado());
    }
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
    const QByteArray texto = log.readAll();
    EXPECT_TRUE(texto.contains("senha=(preenchido)"));
    EXPECT_FALSE(texto.contains("senha-errada-XYZ"));
    EXPECT_FALSE(texto.contains("senha-do-broker"));
}

TEST(MqttCliente, SurvivesABrokerRestartKeepingItsSessionAndQueue)
{
    MqttBrokerStandIn broker;
    const QString topico = unico(u"zevo/v1/tenant/t/sync/down/request"_s);
    Caixa caixa;
    TMqttClienteSimples sub;
    sub.Configurar(tlsPara(broker, unico(u"vendrix-1-sync"_s), false));
    sub.setOnMensagem(caixa.handler());
    sub.Subscrever(topico);
    TMqttClienteSimples pub;
    pub.Configurar(tlsPara(broker, unico(u"pub"_s)));
    pub.Conectar();
    ASSERT_TRUE(aguardarConexao(sub, 1));

    broker.parar();
    // Published while the broker is away: kept until the connection is back.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pub.Conectado() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(pub.Conectado());
    pub.Publicar(topico, u"enfileirada"_s, false);
    EXPECT_EQ(pub.pendentes(), 1);

    broker.iniciar();
    // Published by another client as soon as the broker is back, before or
    // after the subscriber returned: its kept session receives it either way.
    TMqttClienteSimples outro;
    outro.Configurar(tlsPara(broker, unico(u"outro"_s)));
    EXPECT_TRUE(outro.PublicarEConfirmar(topico, u"durante"_s, false));

    ASSERT_TRUE(aguardarConexao(sub, 2));
    ASSERT_TRUE(aguardarConexao(pub, 2));
    ASSERT_TRUE(caixa.aguardar(2));
    QStringList recebidas = caixa.payloads();
    recebidas.sort();
    EXPECT_EQ(recebidas, (QStringList{u"durante"_s, u"enfileirada"_s}));
    EXPECT_EQ(pub.pendentes(), 0);
}

TEST(MqttCliente, RefusesAnIncompleteConfiguration)
{
    TMqttClienteSimples c;
    c.Configurar({}, 8883, {}, {}, u"x"_s, true, 30);
    try {
        c.Conectar();
        FAIL();
    } catch (const vx::Error &e) {
        EXPECT_EQ(e.message(), u"Broker MQTT nao configurado."_s);
    }
    c.Configurar(u"localhost"_s, 8883, {}, {}, u"  "_s, true, 30);
    try {
        c.Conectar();
        FAIL();
    } catch (const vx::Error &e) {
        EXPECT_EQ(e.message(), u"ClientId MQTT nao informado."_s);
    }
}

} // namespace
