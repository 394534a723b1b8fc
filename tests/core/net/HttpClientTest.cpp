#include "core/net/HttpClient.h"
#include "tests/support/StandIn.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QObject>
#include <QFile>
#include <QThread>

#include <openssl/pem.h>
#include <openssl/x509.h>

using namespace vx;
using namespace vx::test;

namespace {

// Trusts the test CA, so a test about distrust has to clear caFile again. The method is left at
// its default, which the GET routes rely on.
HttpRequest get(const StandInServer &server, const QString &path)
{
    HttpRequest r;
    r.url = server.url(path);
    r.caFile = TestPki::instance().caFile();
    // A guard only: the stand-in answers in milliseconds. Cases about the
    // time-out set their own.
    r.timeoutMs = 30000;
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
        // Shown through SCOPED_TRACE, so a failure inside the loop names its case.
        const char *name;
        StandInServer::Certificate certificate;
        bool trustTestCa;
    };
    // The last row matters most: trusting the test CA must not extend to a certificate that CA did
    // not sign.
    const Case cases[] = {
        {"CA-signed server, CA not configured", StandInServer::CaSigned, false},
        {"self-signed server, CA not configured", StandInServer::SelfSigned, false},
        {"self-signed server, CA configured", StandInServer::SelfSigned, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server per case keeps its request count at zero from the start, which the last
        // check depends on.
        StandInServer server({.certificate = c.certificate});
        server.route("GET", "/dados", StandInResponse::text(200, "segredo"));
        HttpRequest r = get(server, QStringLiteral("/dados"));
        if (!c.trustTestCa)
            r.caFile.clear();
        const HttpResponse answer = HttpClient::perform(r);
        EXPECT_FALSE(answer.completed);
        EXPECT_FALSE(answer.ok());
        // This flag sets a refused certificate apart from other failures that also leave completed
        // false.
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
    // The request's own caFile is cleared below, so this setting is the sole source of trust for
    // the test CA and the call fails if it is ignored.
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    HttpRequest r = get(server, QStringLiteral("/x"));
    r.caFile.clear();
    const HttpResponse answer = HttpClient::perform(r);
    // Removed right after the call; it belongs to the whole process and would otherwise make the
    // test CA trusted in later tests.
    qunsetenv("VENDRIX_EXTRA_CA");
    EXPECT_TRUE(answer.ok()) << answer.error.toStdString();
}

TEST(HttpClient, ABodyAboveTheCapIsCutOffWithAnError)
{
    StandInServer server;
    server.route("GET", "/grande", StandInResponse::bytes("application/octet-stream", QByteArray(300000, 'x')));
    HttpRequest r = get(server, QStringLiteral("/grande"));
    r.maxBodyBytes = 100000;
    const HttpResponse answer = HttpClient::perform(r);
    EXPECT_FALSE(answer.completed);
    EXPECT_TRUE(answer.tooLarge);
    // What arrived before the cut is not handed over, so a caller cannot mistake a truncated body
    // for a whole one.
    EXPECT_TRUE(answer.body.isEmpty());
    EXPECT_TRUE(answer.error.contains(QStringLiteral("excede o limite de 100000 bytes"))) << answer.error.toStdString();

    r.maxBodyBytes = 300000; // exactly the size: accepted
    EXPECT_TRUE(HttpClient::perform(r).ok());
}

TEST(HttpClient, ASlowServerEndsInATimeOut)
{
    StandInServer server;
    // The answer comes long after the limit, so only a limit that holds ends the call in time.
    StandInResponse slow = StandInResponse::text(200, "tarde demais");
    slow.delayMs = 30000;
    server.route("GET", "/lento", slow);
    HttpRequest r = get(server, QStringLiteral("/lento"));
    // Three figures work together: the limit of 300 ms, the answer after 30 s and the 10 s allowed
    // below. The wide gap tolerates a slow machine and still fails if the limit is not applied.
    r.timeoutMs = 300;
    const auto started = QDateTime::currentMSecsSinceEpoch();
    const HttpResponse answer = HttpClient::perform(r);
    EXPECT_LT(QDateTime::currentMSecsSinceEpoch() - started, 10000);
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
    // completed says that a whole answer came back, ok() also judges its status. A 500 is
    // therefore complete, with its body available, and still not ok.
    EXPECT_TRUE(answer.completed);
    EXPECT_FALSE(answer.ok());
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.body, "quebrou");
}

TEST(HttpClient, MethodHeadersBodyAndBasicAuthenticationReachTheServer)
{
    StandInServer server;
    server.route("PUT", "/recurso", StandInResponse::json(200, "{}"));
    // The route is registered without the query. The server splits the address, so path and query
    // are checked separately below.
    HttpRequest r = get(server, QStringLiteral("/recurso?a=1"));
    r.method = "PUT";
    // The body holds characters outside ASCII, and comparing it with what arrived shows that its
    // bytes pass unchanged.
    r.body = R"({"x":"ção"})";
    r.setHeader("Content-Type", "application/json");
    r.user = QStringLiteral("loja");
    // The @ and the colon would upset a client that put the credentials into the address. In Basic
    // authentication the first colon ends the user name, so one in the password is allowed.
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
    // The connection is turned down for want of a certificate before any request is read, so the
    // server has counted none.
    EXPECT_EQ(server.requestCount(), 0);

    r.clientCertFile = TestPki::instance().clientCertFile();
    r.clientKeyFile = TestPki::instance().clientKeyFile();
    const HttpResponse with = HttpClient::perform(r);
    ASSERT_TRUE(with.ok()) << with.error.toStdString();
    // Compares the name the server took from the certificate, which proves that the right one was
    // presented and not just any.
    EXPECT_EQ(server.lastRequest().clientCertificate, QStringLiteral("Cliente de teste"));
}

namespace {
// The test client's key pair, read into memory as OpenSSL objects.
struct ClientIdentity
{
    // Both handles are owned by this object and released in its destructor, so it must not be
    // copied: two copies would free the same handles.
    X509 *certificate = nullptr;
    EVP_PKEY *key = nullptr;
    ClientIdentity()
    {
        auto read = [](const QString &file) {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        };
        const QByteArray cert = read(TestPki::instance().clientCertFile());
        const QByteArray key = read(TestPki::instance().clientKeyFile());
        // The memory BIO reads straight from the array without copying it, so cert has to stay
        // alive until the parsing is done. The same holds for key below.
        BIO *b = BIO_new_mem_buf(cert.constData(), int(cert.size()));
        certificate = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
        BIO_free(b);
        b = BIO_new_mem_buf(key.constData(), int(key.size()));
        // The local array named key hides the member, hence this->. A failed parse leaves a null
        // pointer, which a test can check before using it.
        this->key = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
        BIO_free(b);
    }
    ~ClientIdentity()
    {
        // Both free functions accept a null pointer, so an identity that was only partly read is
        // released without a special case.
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};
} // namespace

TEST(HttpClient, AClientCertificateInMemoryIsPresented)
{
    StandInServer server({.requireClientCert = true});
    server.route("GET", "/nfe", StandInResponse::text(200, "autorizado"));
    const ClientIdentity id;
    ASSERT_TRUE(id.certificate && id.key);
    HttpRequest r = get(server, QStringLiteral("/nfe"));
    // The request is given plain pointers. id is declared before it and lives to the end of the
    // test, so they stay valid throughout the call.
    r.clientCertificate = id.certificate;
    r.clientPrivateKey = id.key;
    const HttpResponse answer = HttpClient::perform(r);
    ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
    EXPECT_EQ(server.lastRequest().clientCertificate, QStringLiteral("Cliente de teste"));
}

TEST(HttpClient, ASessionKeepsTheConnectionForTheNextRequest)
{
    // The server has to keep connections open as well; otherwise the client would have nothing to
    // reuse, whatever its session does.
    StandInServer server({.requireClientCert = true, .keepAlive = true});
    server.route("POST", "/ws", StandInResponse::text(200, "ok"));
    const ClientIdentity id;
    HttpRequest r = get(server, QStringLiteral("/ws"));
    r.method = "POST";
    r.body = "<x/>";
    r.clientCertificate = id.certificate;
    r.clientPrivateKey = id.key;
    // Declared outside the loop, because the open connection lasts only as long as the session
    // that holds it.
    HttpSession session;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(HttpClient::perform(r, &session).ok());
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(server.connectionCount(), 1) << "the second and third request reuse the first connection";
    // The same request without the session: the first connection may still be open, yet it must
    // not be picked up.
    HttpClient::perform(r);
    EXPECT_EQ(server.connectionCount(), 2) << "without a session every request connects anew";
}

TEST(HttpClient, AFailureTellsWhetherTheRequestWentOut)
{
    StandInServer server;
    StandInResponse late = StandInResponse::text(200, "tarde");
    // Far beyond the 2 s limit set below, so the call ends by time-out and not by an answer.
    late.delayMs = 30000;
    server.route("POST", "/lento", late);
    StandInResponse drop;
    drop.dropConnection = true;
    server.route("POST", "/cai", drop);
    HttpRequest r = get(server, QStringLiteral("/lento"));
    r.method = "POST";
    r.body = QByteArray(200000, 'x');
    // Long enough for the body to go out on a loaded machine, and still
    // short of the answer's delay.
    r.timeoutMs = 2000;
    const HttpResponse timedOut = HttpClient::perform(r);
    EXPECT_TRUE(timedOut.timedOut);
    EXPECT_TRUE(timedOut.requestSent) << "the answer was late, the request had gone out whole";

    // Only the address changes; method, body and limit carry over. The server takes the request
    // and closes without answering, which must not be reported as unsent: a caller deciding
    // whether to repeat a POST needs to know.
    r.url = server.url(QStringLiteral("/cai"));
    const HttpResponse dropped = HttpClient::perform(r);
    EXPECT_FALSE(dropped.completed);
    EXPECT_TRUE(dropped.requestSent);
    EXPECT_TRUE(dropped.error.contains(QStringLiteral("encerrada sem resposta"))) << dropped.error.toStdString();

    // A server that never finishes the TLS handshake: nothing went out.
    StandInServer mute({.tls = false});
    mute.route("POST", "/x", late);
    // The server speaks plain HTTP but is addressed as https, so the client waits for a handshake
    // that cannot complete and its request is never written.
    r.url = mute.url(QStringLiteral("/x")).replace(QStringLiteral("http://"), QStringLiteral("https://"));
    const HttpResponse notSent = HttpClient::perform(r);
    EXPECT_FALSE(notSent.completed);
    EXPECT_FALSE(notSent.requestSent);
}

TEST(HttpClient, RedirectsAreFollowedOnlyWhenAsked)
{
    StandInServer server;
    server.route("GET", "/velho", StandInResponse::redirect("/novo"));
    server.route("GET", "/novo", StandInResponse::text(200, "aqui"));
    HttpRequest r = get(server, QStringLiteral("/velho"));
    // Following is the default, so the body is that of the second address.
    EXPECT_EQ(HttpClient::perform(r).body, "aqui");
    r.followRedirects = false;
    const HttpResponse stay = HttpClient::perform(r);
    // With following switched off the redirect itself is the answer, and a 302 does not count as
    // ok.
    EXPECT_EQ(stay.status, 302);
    EXPECT_FALSE(stay.ok());
}

// A request that starts on https never follows a redirect to plain http
// (the body and any credentials would go out in the clear); http to https,
// and https to https, are followed.
TEST(HttpClient, AnHttpsRequestDoesNotFollowARedirectToPlainHttp)
{
    // Two servers play both sides of the scheme change: this one without TLS, the next with it.
    // Both must exist before the routes, since these carry the other server's address.
    StandInServer plain({.tls = false});
    plain.route("GET", "/claro", StandInResponse::text(200, "em claro"));
    StandInServer seguro;
    seguro.route("GET", "/seguro", StandInResponse::text(200, "seguro"));
    seguro.route("GET", "/para-http", StandInResponse::redirect(plain.url(QStringLiteral("/claro")).toUtf8()));
    seguro.route("GET", "/para-https", StandInResponse::redirect(seguro.url(QStringLiteral("/seguro")).toUtf8()));
    plain.route("GET", "/para-https", StandInResponse::redirect(seguro.url(QStringLiteral("/seguro")).toUtf8()));
    struct Case
    {
        const char *name;
        StandInServer *server;
        const char *path;
        bool followed;
        const char *body;
    } cases[] = {
        {"https to http", &seguro, "/para-http", false, ""},
        {"https to https", &seguro, "/para-https", true, "seguro"},
        {"http to https", &plain, "/para-https", true, "seguro"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse r = HttpClient::perform(get(*c.server, QString::fromLatin1(c.path)));
        EXPECT_EQ(r.ok(), c.followed) << r.error.toStdString();
        // A refused redirect may still leave some body from the redirect answer, so that case only
        // rules out the plain server's text.
        if (c.followed)
            EXPECT_EQ(r.body, QByteArray(c.body));
        else
            EXPECT_NE(r.body, QByteArray("em claro"));
    }
    // Judged by path, not by number of requests: the http to https case legitimately asks this
    // same server for /para-https.
    for (const StandInRequest &q : plain.requests())
        EXPECT_NE(q.path, QByteArray("/claro")) << "nothing reached the plain server from https";
}

TEST(HttpClient, StartReturnsBeforeTheAnswerAndDeliversItOnTheCallersThread)
{
    StandInServer server;
    StandInResponse late = StandInResponse::text(200, "depois");
    // The delay makes sure that no answer can be ready when start() returns, so the check right
    // after it means something.
    late.delayMs = 300;
    server.route("GET", "/d", late);
    QObject context;
    bool called = false;
    HttpResponse got;
    QThread *deliveredOn = nullptr;
    // The lambda writes to locals by reference, so the test has to stay in this scope until the
    // callback has run or the wait is over.
    HttpClient::start(get(server, QStringLiteral("/d")), &context, [&](const HttpResponse &r) {
        called = true;
        got = r;
        deliveredOn = QThread::currentThread();
    });
    EXPECT_FALSE(called) << "start must not wait for the answer";
    // Twice the request's own limit of 30 s, so even a time-out would arrive as an answer before
    // the wait is given up.
    QDeadlineTimer deadline(60000);
    // The callback comes through this thread's event loop; without pumping it here the answer
    // would never be delivered.
    while (!called && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(called) << "no answer delivered within 60 s; the stand-in saw " << server.requestCount() << " requests";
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
        // The context ends with this block, well before the answer that is due after 200 ms.
        // called is declared outside, so a callback arriving wrongly could still be recorded.
        QObject context;
        HttpClient::start(get(server, QStringLiteral("/d")), &context, [&](const HttpResponse &) { called = true; });
    }
    // Keeps the loop running for 800 ms, four times the server's delay. A shorter wait could pass
    // simply because the answer had not come yet.
    QDeadlineTimer deadline(800);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(called);
}

TEST(HttpClient, QueryValuesAreEscaped)
{
    // A plus left as it is would be read as a space by servers that decode form data. For the same
    // reason a space is written as %20 and not as a plus.
    EXPECT_EQ(HttpClient::encodeQueryValue(QStringLiteral("joao+1@loja.com.br")), QStringLiteral("joao%2B1%40loja.com.br"));
    EXPECT_EQ(HttpClient::encodeQueryValue(QStringLiteral("a b&c=d")), QStringLiteral("a%20b%26c%3Dd"));
}

namespace {
// A file that cannot be opened gives empty bytes, so a wrong path shows up as a refused identity
// in the test using it.
QByteArray fileBytes(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

TEST(HttpClient, AClientIdentityIsPresentedFromEveryForm)
{
    const TestPki &pki = TestPki::instance();
    struct Case
    {
        const char *name;
        // A std::function and not a plain function pointer, because the lambdas below capture pki.
        std::function<void(HttpRequest &)> set;
    };
    const Case cases[] = {
        {"PKCS#12 file with its password",
         [&](HttpRequest &r) {
             r.clientPkcs12File = pki.clientPkcs12File();
             r.clientKeyPassword = TestPki::clientPkcs12Password();
         }},
        {"PKCS#12 content with its password",
         [&](HttpRequest &r) {
             r.clientPkcs12 = fileBytes(pki.clientPkcs12File());
             r.clientKeyPassword = TestPki::clientPkcs12Password();
         }},
        {"PEM certificate and key contents",
         [&](HttpRequest &r) {
             r.clientCertData = fileBytes(pki.clientCertFile());
             r.clientKeyData = fileBytes(pki.clientKeyFile());
         }},
    };
    StandInServer server({.requireClientCert = true});
    server.route("GET", "/cob", StandInResponse::json(200, "{}"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so an identity set in one form cannot help the next one to
        // pass.
        HttpRequest r = get(server, QStringLiteral("/cob"));
        c.set(r);
        const HttpResponse answer = HttpClient::perform(r);
        ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
        EXPECT_EQ(server.lastRequest().clientCertificate, QStringLiteral("Cliente de teste"));
    }
}

TEST(HttpClient, APkcs12WithTheWrongPasswordSendsNothing)
{
    StandInServer server({.requireClientCert = true});
    server.route("GET", "/cob", StandInResponse::json(200, "{}"));
    // A wrong password and none at all must end in the same message.
    for (const QString &password : {QStringLiteral("errada"), QString()}) {
        SCOPED_TRACE(password.toStdString());
        HttpRequest r = get(server, QStringLiteral("/cob"));
        r.clientPkcs12 = fileBytes(TestPki::instance().clientPkcs12File());
        r.clientKeyPassword = password;
        const HttpResponse answer = HttpClient::perform(r);
        EXPECT_FALSE(answer.completed);
        EXPECT_EQ(answer.error, QStringLiteral("Não foi possível usar o certificado do cliente."));
    }
    // Checked after the loop, so it covers both attempts: a bad identity has to stop the call and
    // not lead to a request without a certificate.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(HttpClient, TheReasonPhraseComesWithTheStatus)
{
    StandInServer server;
    server.route("GET", "/nada", StandInResponse::text(404, "x"));
    server.route("GET", "/ok", StandInResponse::text(200, "x"));
    EXPECT_EQ(HttpClient::perform(get(server, QStringLiteral("/nada"))).reason, "Not Found");
    EXPECT_EQ(HttpClient::perform(get(server, QStringLiteral("/ok"))).reason, "OK");
}

TEST(HttpClient, WithoutContentDecodingTheBodyComesAsSent)
{
    const QByteArray packed = QByteArray::fromHex("1f8b08000000000002034bcecf2bc9cc2bcd0700c1c336f308000000"); // gzip of "continuo"
    StandInServer server;
    // The three parts are status, headers and body. Content-Encoding tells the client that the
    // body is packed, which makes it unpack by default.
    server.route("GET", "/z", {200, {{"Content-Type", "application/json"}, {"Content-Encoding", "gzip"}}, packed});
    HttpRequest r = get(server, QStringLiteral("/z"));
    EXPECT_EQ(HttpClient::perform(r).body, "continuo");
    EXPECT_FALSE(server.lastRequest().header("Accept-Encoding").isEmpty());
    // Meant for callers that need the bytes exactly as sent. It works both ways: the answer is not
    // unpacked, and the request no longer offers any encoding.
    r.decodeContent = false;
    const HttpResponse raw = HttpClient::perform(r);
    EXPECT_EQ(raw.body, packed);
    EXPECT_TRUE(server.lastRequest().header("Accept-Encoding").isEmpty()) << "no encoding asked for by the client itself";
}

TEST(HttpClient, AProxyReceivesTheRequestWithItsCredentials)
{
    // A plain stand-in plays the proxy: it gets the absolute address.
    StandInServer proxy({.tls = false});
    // A handler in place of routes answers any target, which is needed here because the request
    // line carries a whole address and not just a path.
    proxy.setHandler([](const StandInRequest &) { return StandInResponse::text(200, "via proxy"); });
    HttpRequest r;
    // Names under .test are reserved and do not exist in public DNS, so the answer has to come
    // through the proxy.
    r.url = QStringLiteral("http://servico.exemplo.test/cob?x=1");
    r.proxy = QStringLiteral("127.0.0.1:%1").arg(proxy.port());
    r.proxyUser = QStringLiteral("loja");
    r.proxyPassword = QStringLiteral("p@ss");
    r.timeoutMs = 30000;
    const HttpResponse answer = HttpClient::perform(r);
    ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
    EXPECT_EQ(answer.body, "via proxy");
    const StandInRequest got = proxy.lastRequest();
    EXPECT_EQ(got.target, "http://servico.exemplo.test/cob?x=1");
    // The credentials travel in the proxy's own header, separate from the Authorization header
    // meant for the final server. The @ in the password must arrive unchanged.
    EXPECT_EQ(got.header("Proxy-Authorization"), "Basic " + QByteArray("loja:p@ss").toBase64());
}

TEST(HttpClient, AHeaderWithAnEmptyValueIsSentEmpty)
{
    StandInServer server;
    server.route("GET", "/h", StandInResponse::text(200, "ok"));
    HttpRequest r = get(server, QStringLiteral("/h"));
    // An empty value must not be taken as a wish to leave the header out.
    r.setHeader("x-partner-token", "");
    r.setHeader("x-outro", "valor");
    ASSERT_TRUE(HttpClient::perform(r).ok());
    const StandInRequest got = server.lastRequest();
    bool present = false;
    // The list is searched directly, because header() also gives an empty value for a header that
    // never came. Names are compared without regard to case, as HTTP requires.
    for (const auto &h : got.headers)
        present |= h.first.compare("x-partner-token", Qt::CaseInsensitive) == 0 && h.second.isEmpty();
    EXPECT_TRUE(present);
    EXPECT_EQ(got.header("x-outro"), "valor");
}
