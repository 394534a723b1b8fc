#include "tests/platform/BrokerDeTeste.h"
#include "tests/platform/PlatformFixture.h"

#include "core/util/SecretBox.h"
#include "platform/mqtt/TMqttClienteSimples.h"
#include "platform/mqtt/TopicosDaPlataforma.h"
#include "platform/rest/TMonitorAtivacaoPlataformaDigital.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;
using namespace vx::platform;

namespace vx::test {
namespace {

class MonitorTest : public PlatformTest
{
protected:
    // Gives company 1 a request to ask about. The MQTT tests build their topics from the same
    // pair, ABC-1 and poll-1, so a change here must be made there too.
    void pedido(const QString &status = u"PENDING_APPROVAL"_s)
    {
        db().command(u"UPDATE T_EMP SET ZEVOONBREQUESTID = 'ABC-1', ZEVOONBPOLLTOKEN = 'poll-1', "
                     "ZEVOONBSTATUS = ? WHERE CDEMP = 1"_s,
                     {status});
    }
    // The approval callback captures the fixture by pointer and counts into it, so the monitor
    // must not outlive the test. Each test keeps it in a local variable for that reason.
    std::unique_ptr<TMonitorAtivacaoPlataformaDigital> novo()
    {
        return std::make_unique<TMonitorAtivacaoPlataformaDigital>(nullptr, 1, [this] { ++aprovacoes; }, 30, info());
    }
    // The order matters: the round has to end before the event loop is run, or the calls it queues
    // could still be missing. A failed ASSERT_TRUE leaves only this helper; the calling test goes
    // on.
    void tique(TMonitorAtivacaoPlataformaDigital &m)
    {
        ASSERT_TRUE(m.DispararAgora());
        m.aguardarFim();
        QCoreApplication::processEvents();
    }
    // The check is isNull and not isEmpty: the null default selects the platform's own secret,
    // while an empty string that is not null is sent as given.
    QJsonObject aprovada(const QString &status = u"APPROVED"_s, const QString &segredo = {})
    {
        const auto &o = plataforma().opcoes();
        return {{u"status"_s, status},
                {u"tenant"_s, o.tenant},
                {u"credentials"_s, QJsonObject{{u"clientId"_s, o.clientId},
                                               {u"clientSecret"_s, segredo.isNull() ? o.clientSecret : segredo}}}};
    }
    int aprovacoes = 0;
};

TEST_P(MonitorTest, WithoutARequestItNeitherPollsNorConnects)
{
    auto m = novo();
    tique(*m);
    EXPECT_EQ(m->consultas(), 0);
    EXPECT_EQ(plataforma().servidor().requestCount(), 0);
}

TEST_P(MonitorTest, PollingStoresTheStatusItReads)
{
    // REJECTED is not copied into the row: the status stays PENDING_APPROVAL and the authorisation
    // becomes N. An approval in lower case is stored as APPROVED with S, and calls back once.
    struct
    {
        const char *nome;
        QJsonObject resposta;
        QString status;
        // Null means the column is not checked for this case.
        QString autorizado;
        bool credenciais;
        int aprovacoes;
    } casos[] = {
        {"desconhecido", {{u"status"_s, u"REJECTED"_s}}, u"PENDING_APPROVAL"_s, u"N"_s, false, 0},
        {"aprovado_sem_segredo", aprovada(u"APPROVED"_s, u""_s), u"PENDING_APPROVAL"_s, QString(), false, 0},
        {"aprovado_minusculo", aprovada(u"approved"_s), u"APPROVED"_s, u"S"_s, true, 1},
    };
    for (const auto &c : casos) {
        // The cases share one company row, so credentials left by an earlier case would otherwise
        // be taken for the result of the next.
        db().command(u"UPDATE T_EMP SET ZEVOCLIENTID = NULL, ZEVOCLIENTSECRET = NULL, ZEVOTENANT = NULL, "
                     "ZEVOAUTORIZADO = NULL WHERE CDEMP = 1"_s);
        pedido();
        aprovacoes = 0;
        plataforma().setStatusAtivacao(c.resposta);
        auto m = novo();
        tique(*m);
        EXPECT_EQ(m->consultas(), 1) << c.nome;
        EXPECT_EQ(empresa(u"ZEVOONBSTATUS"_s).toString(), c.status) << c.nome;
        if (!c.autorizado.isNull())
            EXPECT_EQ(empresa(u"ZEVOAUTORIZADO"_s).toString(), c.autorizado) << c.nome;
        const QString guardado = empresa(u"ZEVOCLIENTSECRET"_s).toString();
        EXPECT_EQ(!guardado.isEmpty(), c.credenciais) << c.nome;
        if (c.credenciais) {
            // Sealed, never in clear.
            EXPECT_TRUE(SecretBox::isEncrypted(guardado));
            EXPECT_EQ(SecretBox::decrypt(guardado), plataforma().opcoes().clientSecret);
        }
        EXPECT_EQ(aprovacoes, c.aprovacoes) << c.nome;
    }
}

TEST_P(MonitorTest, AFailedProvisioningIsStoredAndShown)
{
    pedido();
    plataforma().setStatusAtivacao({{u"status"_s, u"PROVISIONING_FAILED"_s}});
    auto m = novo();
    // The spy has to exist before the tick, because the signal is delivered while tique runs.
    QSignalSpy falhas(m.get(), &TMonitorAtivacaoPlataformaDigital::falha);
    tique(*m);
    EXPECT_EQ(empresa(u"ZEVOONBSTATUS"_s).toString(), u"PROVISIONING_FAILED"_s);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas.at(0).at(0).toString().startsWith(u"A ativacao da Plataforma Digital foi autorizada"_s));
    // Stored as failed: the next tick asks nothing.
    tique(*m);
    EXPECT_EQ(m->consultas(), 1);
}

// Leaving the inner block destroys the monitor after its round has ended but before the event loop
// has run, which is the moment when a queued approval call has lost its receiver.
TEST_P(MonitorTest, QueuedCallsAreDroppedWhenTheMonitorIsGone)
{
    pedido();
    plataforma().setStatusAtivacao(aprovada());
    {
        auto m = novo();
        ASSERT_TRUE(m->DispararAgora());
        m->aguardarFim();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(aprovacoes, 0);
    // The row is written by the round itself and does not wait for the event loop, so the approval
    // is kept although nobody was called.
    EXPECT_EQ(empresa(u"ZEVOONBSTATUS"_s).toString(), u"APPROVED"_s);
}

TEST_P(MonitorTest, OverMqttAStatusMessageTwiceStoresAndNotifiesOnce)
{
    MqttBrokerStandIn broker;
    usarBroker(broker);
    pedido();
    plataforma().setStatusAtivacao(aprovada());
    auto m = novo();
    tique(*m);
    ASSERT_TRUE(m->mqttConectado());
    // With the broker up the platform is not polled.
    EXPECT_EQ(m->consultas(), 0);

    TMqttClienteSimples pub;
    pub.Configurar(OpcoesDoBroker(broker, u"plataforma-teste"_s));
    // The request id enters the topic in lower case: ABC-1 becomes abc-1.
    const QString topico = TopicoAtivacaoStatus(db(), 1, u"ABC-1"_s, u"poll-1"_s);
    EXPECT_TRUE(topico.startsWith(u"zevo/v1/tenant/padariasao/activation/status/abc-1/"_s));
    ASSERT_TRUE(pub.PublicarEConfirmar(topico, u"{\"status\":\"APPROVED\"}"_s, false));
    // The same message again makes the monitor ask the platform a second time, hence two polls,
    // but the approval is already known and the callback count stays at one.
    ASSERT_TRUE(pub.PublicarEConfirmar(topico, u"{\"status\":\"APPROVED\"}"_s, false));
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Both conditions are needed, since the polls and the queued callback can finish at different
    // moments. The time limit turns a missing message into failed expectations instead of an
    // endless wait.
    while ((m->consultas() < 2 || aprovacoes < 1) && std::chrono::steady_clock::now() < limite) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One more pass lets a second, unwanted notification show up before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(m->consultas(), 2);
    EXPECT_EQ(aprovacoes, 1);
    EXPECT_EQ(empresa(u"ZEVOONBSTATUS"_s).toString(), u"APPROVED"_s);
    // The message carried only a status, so the stored secret can only come from the platform's
    // answer to the poll.
    EXPECT_TRUE(SecretBox::isEncrypted(empresa(u"ZEVOCLIENTSECRET"_s).toString()));
}

// A message on the request's error topic is shown as it came and changes
// nothing stored; the platform is not asked.
TEST_P(MonitorTest, AnErrorMessageOverMqttIsShownAndStoresNothing)
{
    MqttBrokerStandIn broker;
    usarBroker(broker);
    pedido();
    auto m = novo();
    QSignalSpy falhas(m.get(), &TMonitorAtivacaoPlataformaDigital::falha);
    tique(*m);
    ASSERT_TRUE(m->mqttConectado());

    TMqttClienteSimples pub;
    pub.Configurar(OpcoesDoBroker(broker, u"plataforma-teste"_s));
    const QString topico = TopicoAtivacaoErro(db(), 1, u"ABC-1"_s, u"poll-1"_s);
    EXPECT_TRUE(topico.startsWith(u"zevo/v1/tenant/padariasao/activation/error/abc-1/"_s));
    // The last segment has 24 characters where the poll token poll-1 has six, so the token is not
    // put there as it stands.
    EXPECT_EQ(topico.section(u'/', -1).size(), 24);
    // The spaces around the payload are there to be trimmed: the text shown below has the JSON
    // without them, right after the line break.
    ASSERT_TRUE(pub.PublicarEConfirmar(topico, u"  {\"erro\":\"banco nao criado\"}  "_s, false));
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (falhas.isEmpty() && std::chrono::steady_clock::now() < limite) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas.at(0).at(0).toString(), u"Falha de ativacao recebida via MQTT:\n{\"erro\":\"banco nao criado\"}"_s);
    EXPECT_EQ(m->consultas(), 0);
    EXPECT_EQ(empresa(u"ZEVOONBSTATUS"_s).toString(), u"PENDING_APPROVAL"_s);
    EXPECT_EQ(empresa(u"ZEVOONBREQUESTID"_s).toString(), u"ABC-1"_s);
    EXPECT_TRUE(empresa(u"ZEVOCLIENTID"_s).isNull());
    EXPECT_EQ(aprovacoes, 0);
}

VX_DB_TEST_SUITE(MonitorTest);

} // namespace
} // namespace vx::test
