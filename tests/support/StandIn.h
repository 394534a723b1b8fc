#pragma once

// Local stand-ins for outside services: HTTP(S) servers on 127.0.0.1 (a free
// port) that answer from a script and record what they receive, with
// certificates that the test run makes itself.
//
// Certificates (TestPki::instance(), made once per test process with the
// openssl tool into a temporary folder, removed at exit):
//   caFile()                         the throwaway CA the clients are told to trust
//   serverCertFile()/serverKeyFile() for 127.0.0.1 and localhost, signed by the CA
//   clientCertFile()/clientKeyFile() a client certificate signed by the CA,
//   clientPkcs12File()               the same as PKCS#12 (password clientPkcs12Password())
//   selfSignedCertFile()/...KeyFile() for 127.0.0.1 and localhost, signed by nobody
//   otherHostCertFile()/...KeyFile()  signed by the CA for another host name only
//
// Server:
//   StandInServer server;                                   // HTTPS, CA-signed certificate
//   StandInServer plain({.tls = false});                    // plain HTTP
//   StandInServer strict({.requireClientCert = true});      // refuses clients without a CA-signed certificate
//   StandInServer rogue({.certificate = StandInServer::SelfSigned});
//   StandInServer elsewhere({.certificate = StandInServer::OtherHost}); // trusted CA, wrong name
//   server.route("POST", "/login", StandInResponse::json(200, R"({"ok":1})"));
//   server.enqueue(StandInResponse{.status = 500});         // next answers, in order, before routes
//   server.setHandler([](const StandInRequest &r) { ... }); // anything else
//   client.url = server.url("/login?email=a");              // "https://127.0.0.1:<port>/login?email=a"
//   server.waitForRequests(1); server.lastRequest().body;   // method, target, path, query, headers, body
// Unmatched requests get 404. A response with delayMs answers late (time-out
// tests); with dropConnection the server closes without answering. The
// server runs on a thread of its own, so a client may block the test's
// thread while it waits for the answer. With keepAlive a connection serves
// one request after another (HTTP/1.1 persistent connections), and
// connectionCount() tells how many connections (TLS handshakes) were made.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace vx::test {

// The test certificates of a run (the authority, the server's, another
// host's, the client's and a self-signed one), in one folder beside the
// artifacts that every test process of the run shares.
class TestPki
{
public:
    static const TestPki &instance();

    QString caFile() const { return m_dir + QStringLiteral("/ca.pem"); }
    QString serverCertFile() const { return m_dir + QStringLiteral("/server.pem"); }
    QString serverKeyFile() const { return m_dir + QStringLiteral("/server.key"); }
    QString clientCertFile() const { return m_dir + QStringLiteral("/client.pem"); }
    QString clientKeyFile() const { return m_dir + QStringLiteral("/client.key"); }
    QString clientPkcs12File() const { return m_dir + QStringLiteral("/client.p12"); }
    static QString clientPkcs12Password() { return QStringLiteral("vendrix-teste"); }
    QString selfSignedCertFile() const { return m_dir + QStringLiteral("/selfsigned.pem"); }
    QString selfSignedKeyFile() const { return m_dir + QStringLiteral("/selfsigned.key"); }
    QString otherHostCertFile() const { return m_dir + QStringLiteral("/otherhost.pem"); }
    QString otherHostKeyFile() const { return m_dir + QStringLiteral("/otherhost.key"); }
    QString folder() const { return m_dir; }

private:
    // Makes the certificates in `dir`.
    explicit TestPki(const QString &dir);
    // Uses those another process of the run made there.
    struct Existente
    {
    };
    TestPki(const QString &dir, Existente) : m_dir(dir) {}
    QString m_dir;
};

struct StandInRequest
{
    QByteArray method;
    QByteArray target; // as sent: path and query
    QByteArray path;
    QByteArray query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Subject of the client certificate, when one was presented.
    QString clientCertificate;

    QByteArray header(const QByteArray &name) const;
    // A decoded query parameter.
    QString queryValue(const QString &name) const;
};

struct StandInResponse
{
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;
    bool dropConnection = false;

    static StandInResponse json(int status, const QByteArray &body);
    static StandInResponse text(int status, const QByteArray &body);
    static StandInResponse bytes(const QByteArray &contentType, const QByteArray &body);
    static StandInResponse redirect(const QByteArray &location);
};

class StandInServer
{
public:
    enum Certificate { CaSigned, SelfSigned, OtherHost };
    struct Options
    {
        bool tls = true;
        Certificate certificate = CaSigned;
        bool requireClientCert = false;
        bool keepAlive = false;
        // Offers HTTP/2 besides HTTP/1.1 in the TLS handshake; the server
        // still speaks HTTP/1.1 only, so a client that takes HTTP/2 gets no
        // answer. negotiatedProtocols() tells what each connection took.
        bool offerHttp2 = false;
        // 0: a free port chosen by the system.
        quint16 port = 0;
    };

    StandInServer();
    explicit StandInServer(const Options &options);
    ~StandInServer();
    StandInServer(const StandInServer &) = delete;
    StandInServer &operator=(const StandInServer &) = delete;

    quint16 port() const;
    // "https://127.0.0.1:<port>" (or http) followed by the path.
    QString url(const QString &pathAndQuery = {}) const;

    void route(const QByteArray &method, const QByteArray &path, const StandInResponse &response);
    void enqueue(const StandInResponse &response);
    void setHandler(std::function<StandInResponse(const StandInRequest &)> handler);

    QList<StandInRequest> requests() const;
    StandInRequest lastRequest() const;
    int requestCount() const;
    // Connections accepted (with TLS: handshakes begun) since the start.
    int connectionCount() const;
    // The protocol each TLS connection settled on ("h2", "http/1.1" or
    // empty), in the order of their handshakes.
    QList<QByteArray> negotiatedProtocols() const;
    // Waits (without running the caller's event loop) until `count` requests
    // arrived; the limit is only a guard against a hang.
    bool waitForRequests(int count, int timeoutMs = 30000) const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    class Thread;
    std::unique_ptr<Thread> m_thread;
};

} // namespace vx::test
