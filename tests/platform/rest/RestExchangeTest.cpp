#include "tests/platform/PlatformFixture.h"

#include "core/util/Error.h"
#include "platform/rest/TrocaComPlataforma.h"

using namespace Qt::StringLiterals;
using namespace vx::platform;

namespace vx::test {
namespace {

class RestExchangeTest : public ::testing::Test
{
protected:
    // The variable belongs to the whole process, so its earlier value is kept in m_ca and put back
    // after each test.
    void SetUp() override
    {
        m_ca = qgetenv("VENDRIX_EXTRA_CA");
        qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    }
    void TearDown() override { qputenv("VENDRIX_EXTRA_CA", m_ca); }
    CredenciaisM2M cred{u"zevo_0123456789abcdef01234567"_s, u"S3cr3t-S3cr3t_S3cr3t-S3cr3t_abcd"_s};
    QByteArray m_ca;
};

TEST_F(RestExchangeTest, AnOversizedAnswerFails)
{
    StandInServer s;
    // The body is 6 + 4096 + 2 = 4104 bytes, well over the limit of 1024 set below.
    s.route("GET", "/grande", StandInResponse::json(200, "{\"x\":\"" + QByteArray(4096, 'a') + "\"}"));
    TrocaComPlataforma t(s.url());
    t.setLimiteDaResposta(1024);
    const HttpResponse r = t.get(u"grande"_s, &cred);
    EXPECT_FALSE(r.completed && r.ok());
    EXPECT_TRUE(r.tooLarge);
}

TEST_F(RestExchangeTest, ASlowServerTimesOut)
{
    StandInServer s;
    StandInResponse lenta = StandInResponse::json(200, "{}");
    // Four seconds against limits of one second leaves a wide margin, so a busy machine does not
    // change the outcome.
    lenta.delayMs = 4000;
    s.route("POST", "/lento", lenta);
    TrocaComPlataforma t(s.url());
    t.setTempos(1000, 1000);
    const HttpResponse r = t.post(u"lento"_s, "{}", &cred);
    EXPECT_FALSE(r.completed);
    EXPECT_TRUE(r.timedOut);
}

TEST_F(RestExchangeTest, AnUntrustedServerIsRefused)
{
    for (auto c : {StandInServer::SelfSigned, StandInServer::OtherHost}) {
        StandInServer s({.certificate = c});
        s.route("GET", "/x", StandInResponse::json(200, "{}"));
        const HttpResponse r = TrocaComPlataforma(s.url()).get(u"x"_s, &cred);
        EXPECT_FALSE(r.completed);
        EXPECT_TRUE(r.certificateRejected);
        // No request was counted, so the credential headers never left the client: the refusal
        // comes during the handshake.
        EXPECT_EQ(s.requestCount(), 0);
    }
}

TEST_F(RestExchangeTest, RedirectsAreFollowedOnlyWithinTheSameOrigin)
{
    StandInServer outro;
    outro.route("POST", "/roubo", StandInResponse::json(200, "{}"));
    StandInServer s;
    s.route("GET", "/novo", StandInResponse::json(200, R"({"ok":true})"));
    s.route("POST", "/aqui", StandInResponse::redirect(s.url(u"/novo"_s).toUtf8()));
    // "localhost" and another port: another origin.
    s.route("POST", "/fora", StandInResponse::redirect(u"https://localhost:%1/roubo"_s.arg(outro.port()).toUtf8()));
    TrocaComPlataforma t(s.url());

    HttpResponse r = t.post(u"aqui"_s, "{}", &cred);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(s.lastRequest().path, "/novo");
    // The secret travels along with a redirect inside the same origin. This is why one to another
    // origin must not be followed.
    EXPECT_EQ(s.lastRequest().header("X-Client-Secret"), cred.clientSecret.toUtf8());

    r = t.post(u"fora"_s, "{}", &cred);
    // The refused redirect is handed back as the plain 302 answer, and the other server sees
    // nothing. The JSON check then reports it like any failing status.
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(outro.requestCount(), 0);
    try {
        TrocaComPlataforma::ValidarRespostaJson(r);
        // Reached only when nothing was thrown; without it a silent acceptance would pass.
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"Falha ao consumir endpoint [302]"_s));
    }
}

TEST_F(RestExchangeTest, TheAnswerCheckWantsAJsonObject)
{
    // The answer is filled in by hand, as the check needs no connection. A valid JSON array is
    // refused as well, because callers are promised an object.
    HttpResponse r;
    r.completed = true;
    r.status = 200;
    for (const QByteArray &corpo : {QByteArray("[1,2]"), QByteArray("  "), QByteArray("nao e json")}) {
        r.body = corpo;
        try {
            TrocaComPlataforma::ValidarRespostaJson(r);
            FAIL() << corpo.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"Resposta JSON invalida do endpoint: "_s + QString::fromUtf8(corpo).trimmed());
        }
    }
    // With a failing status the message carries code, reason and trimmed body, and the body is not
    // judged as JSON.
    r.status = 500;
    r.reason = "Internal Server Error";
    r.body = " falhou ";
    try {
        TrocaComPlataforma::ValidarRespostaJson(r);
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Falha ao consumir endpoint [500] Internal Server Error\r\nfalhou"_s);
    }
}

} // namespace
} // namespace vx::test
