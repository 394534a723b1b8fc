/*
 * Runs HttpClient against a StandInServer over TLS, with certificates from TestPki, and checks
 * both what the client reports and what the server received. A test registers its routes, builds a
 * request with get, changes what it needs and calls perform, which returns the answer, or start,
 * which delivers it later through the event loop. The answer separates completed from ok: a 500 is
 * completed but not ok, while a refused certificate, a time-out or an oversized body is neither.
 */
#include "core/net/HttpClient.h"
#include "tests/support/StandIn.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

using namespace vx;
using namespace vx::test;

namespace {

// Trusts the test CA through caFile, without which the server's certificate is refused. Tests
// about trust clear that field again.
HttpRequest get(const StandInServer &server, const QString &path)
{
    HttpRequest r;
    r.url = server.url(path);
    r.caFile = TestPki::instance().caFile();
    r.timeoutMs = 5000;
    return r;
}

} // namespace

TEST(HttpClient, TlsDownloadSucceedsWhenTheServersCaIsTrusted)
{
    StandInServer server;
    server.route("GET", "/dados", StandInResponse::text(200, "conteudo"));
    const HttpResponse r = HttpClient::perform(get(server, QStringLiteral("/dados")));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "conteudo");
    EXPECT_EQ(r.header("content-type"), "text/plain; charset=utf-8");
}

TEST(HttpClient, UntrustedCertificatesAreRefused)
{
    struct Case
    {
        const char *name;
        StandInServer::Certificate certificate;
        bool trustTestCa;
    };
    // The last case shows that configuring a CA adds trust only for what it signed: a self-signed
    // server is still refused. In each case the refusal must come before the request is sent,
    // hence the request count of 0.
    const Case cases[] = {
        {"CA-signed server, CA not configured", StandInServer::CaSigned, false},
        {"self-signed server, CA not configured", StandInServer::SelfSigned, false},
        {"self-signed server, CA configured", StandInServer::SelfSigned, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StandInServer server({.certificate = c.certificate});
        server.route("GET", "/dados", StandInResponse::text(200, "segredo"));
        HttpRequest r = get(server, QStringLiteral("/dados"));
        if (!c.trustTestCa)
            r.caFile.clear();
        const HttpResponse answer = HttpClient::perform(r);
        EXPECT_FALSE(answer.completed);
        EXPECT_FALSE(answer.ok());
        EXPECT_TRUE(answer.certificateRejected);
        EXPECT_TRUE(answer.body.isEmpty());
        EXPECT_TRUE(answer.error.contains(QStringLiteral("não é confiável"))) << answer.error.toStdString();
        EXPECT_EQ(server.requestCount(), 0) << "nothing may be sent to a server that was not verified";
    }
}

TEST(HttpClient, TheInstallationsExtraCaSettingIsUsed)
{
    StandInServer server;
    server.route("GET", "/x", StandInResponse::text(200, "ok"));
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    HttpRequest r = get(server, QStringLiteral("/x"));
    // With caFile empty, the environment variable is the one source of trust left, so success
    // proves it was read.
    r.caFile.clear();
    const HttpResponse answer = HttpClient::perform(r);
    // The variable belongs to the whole process, so it is removed before the check; left set, it
    // would make later tests trust the test CA.
    qunsetenv("VENDRIX_EXTRA_CA");
    EXPECT_TRUE(answer.ok()) << answer.error.toStdString();
}

TEST(HttpClient, ABodyAboveTheCapIsCutOffWithAnError)
{
    StandInServer server;
    server.route("GET", "/grande", StandInResponse::bytes("application/octet-stream", QByteArray(300000, 'x')));
    HttpRequest r = get(server, QStringLiteral("/grande"));
    // The 300000-byte answer exceeds this cap, and the result must be an empty body, not the first
    // 100000 bytes, so a caller cannot take a part for the whole.
    r.maxBodyBytes = 100000;
    const HttpResponse answer = HttpClient::perform(r);
    EXPECT_FALSE(answer.completed);
    EXPECT_TRUE(answer.tooLarge);
    EXPECT_TRUE(answer.body.isEmpty());
    EXPECT_TRUE(answer.error.contains(QStringLiteral("excede o limite de 100000 bytes"))) << answer.error.toStdString();

    r.maxBodyBytes = 300000; // exactly the size: accepted
    EXPECT_TRUE(HttpClient::perform(r).ok());
}

TEST(HttpClient, ASlowServerEndsInATimeOut)
{
    StandInServer server;
    StandInResponse slow = StandInResponse::text(200, "tarde demais");
    slow.delayMs = 3000;
    server.route("GET", "/lento", slow);
    HttpRequest r = get(server, QStringLiteral("/lento"));
    r.timeoutMs = 300;
    const auto started = QDateTime::currentMSecsSinceEpoch();
    const HttpResponse answer = HttpClient::perform(r);
    // The limit lies between the 300 ms time-out and the server's 3000 ms delay, so passing means
    // the client gave up by itself, with room for a slow machine.
    EXPECT_LT(QDateTime::currentMSecsSinceEpoch() - started, 2500);
    EXPECT_FALSE(answer.completed);
    EXPECT_TRUE(answer.timedOut);
    EXPECT_TRUE(answer.body.isEmpty());
    EXPECT_TRUE(answer.error.startsWith(QStringLiteral("Tempo de espera esgotado"))) << answer.error.toStdString();
}

TEST(HttpClient, HttpErrorsCompleteButAreNotOk)
{
    StandInServer server;
    server.route("GET", "/falha", StandInResponse::text(500, "quebrou"));
    const HttpResponse answer = HttpClient::perform(get(server, QStringLiteral("/falha")));
    EXPECT_TRUE(answer.completed);
    EXPECT_FALSE(answer.ok());
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.body, "quebrou");
}

TEST(HttpClient, MethodHeadersBodyAndBasicAuthenticationReachTheServer)
{
    StandInServer server;
    server.route("PUT", "/recurso", StandInResponse::json(200, "{}"));
    HttpRequest r = get(server, QStringLiteral("/recurso?a=1"));
    r.method = "PUT";
    r.body = R"({"x":"ção"})";
    r.setHeader("Content-Type", "application/json");
    r.user = QStringLiteral("loja");
    // Holds a colon and an @. Basic authentication joins user and password with a colon and the
    // reader splits at the first one, so a colon is fine in the password but not in the user.
    r.password = QStringLiteral("s3nh@:x");
    ASSERT_TRUE(HttpClient::perform(r).ok());
    const StandInRequest got = server.lastRequest();
    EXPECT_EQ(got.method, "PUT");
    EXPECT_EQ(got.path, "/recurso");
    EXPECT_EQ(got.query, "a=1");
    EXPECT_EQ(got.body, r.body);
    EXPECT_EQ(got.header("Content-Type"), "application/json");
    EXPECT_EQ(got.header("Authorization"), "Basic " + QByteArray("loja:s3nh@:x").toBase64());
}

TEST(HttpClient, ClientCertificatesAreCheckedByAStrictServer)
{
    StandInServer server({.requireClientCert = true});
    server.route("GET", "/nfe", StandInResponse::text(200, "autorizado"));
    HttpRequest r = get(server, QStringLiteral("/nfe"));
    const HttpResponse without = HttpClient::perform(r);
    EXPECT_FALSE(without.ok());
    // The request must not reach the route without a client certificate, so nothing is counted.
    EXPECT_EQ(server.requestCount(), 0);

    r.clientCertFile = TestPki::instance().clientCertFile();
    r.clientKeyFile = TestPki::instance().clientKeyFile();
    const HttpResponse with = HttpClient::perform(r);
    ASSERT_TRUE(with.ok()) << with.error.toStdString();
    EXPECT_EQ(server.lastRequest().clientCertificate, QStringLiteral("Cliente de teste"));
}

TEST(HttpClient, RedirectsAreFollowedOnlyWhenAsked)
{
    StandInServer server;
    server.route("GET", "/velho", StandInResponse::redirect("/novo"));
    server.route("GET", "/novo", StandInResponse::text(200, "aqui"));
    HttpRequest r = get(server, QStringLiteral("/velho"));
    // get leaves followRedirects at its default, so this shows that redirects are followed unless
    // it is turned off. Then the 302 itself comes back, which is not ok.
    EXPECT_EQ(HttpClient::perform(r).body, "aqui");
    r.followRedirects = false;
    const HttpResponse stay = HttpClient::perform(r);
    EXPECT_EQ(stay.status, 302);
    EXPECT_FALSE(stay.ok());
}

TEST(HttpClient, StartReturnsBeforeTheAnswerAndDeliversItOnTheCallersThread)
{
    StandInServer server;
    StandInResponse late = StandInResponse::text(200, "depois");
    late.delayMs = 300;
    server.route("GET", "/d", late);
    QObject context;
    bool called = false;
    HttpResponse got;
    QThread *deliveredOn = nullptr;
    // The callback writes to locals by reference, so they must outlive the request. It runs on
    // this thread, which is why the loop below has to process events: without that the answer
    // would not be delivered.
    HttpClient::start(get(server, QStringLiteral("/d")), &context, [&](const HttpResponse &r) {
        called = true;
        got = r;
        deliveredOn = QThread::currentThread();
    });
    EXPECT_FALSE(called) << "start must not wait for the answer";
    QDeadlineTimer deadline(5000);
    while (!called && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(called);
    EXPECT_EQ(got.body, "depois");
    EXPECT_EQ(deliveredOn, QThread::currentThread());
}

TEST(HttpClient, NoCallbackReachesADestroyedContext)
{
    StandInServer server;
    StandInResponse late = StandInResponse::text(200, "x");
    late.delayMs = 200;
    server.route("GET", "/d", late);
    bool called = false;
    {
        // The inner block destroys the context before the delayed answer is due, while called
        // lives outside it and can still be read.
        QObject context;
        HttpClient::start(get(server, QStringLiteral("/d")), &context, [&](const HttpResponse &) { called = true; });
    }
    QDeadlineTimer deadline(800);
    // Runs the full 800 ms with no early exit, well past the 200 ms delay, so a late callback
    // would have had time to arrive.
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(called);
}

TEST(HttpClient, QueryValuesAreEscaped)
{
    // A bare plus may be read as a space in a query, so it becomes %2B. A space becomes %20, and &
    // and = are escaped because they would otherwise split the value.
    EXPECT_EQ(HttpClient::encodeQueryValue(QStringLiteral("joao+1@loja.com.br")), QStringLiteral("joao%2B1%40loja.com.br"));
    EXPECT_EQ(HttpClient::encodeQueryValue(QStringLiteral("a b&c=d")), QStringLiteral("a%20b%26c%3Dd"));
}
