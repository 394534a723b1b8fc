/*
 * Makes test certificates with the openssl tool and runs an HTTP/1.1 server, with or without TLS,
 * on a thread of its own. Listener accepts a connection and hands its socket to a Connection,
 * which gathers bytes until a request is whole, asks State::answer() for the response and writes
 * it. State is what the two threads share: the test's thread scripts answers and reads the record
 * through StandInServer, while the server's thread fills the record. Its lock guards the lists and
 * the handler, and the semaphore in Thread holds the constructor back until the port is known or
 * listening has failed.
 */
#include "tests/support/StandIn.h"

#include "core/net/HttpClient.h"
#include "tests/support/TestEnv.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QProcess>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <QWaitCondition>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace vx::test {

// ---------------------------------------------------------------- certificates

namespace {

// Throws when openssl does not start, crashes, outlasts 60 s or returns a code other than 0; the
// message carries the arguments and what openssl wrote to its error output.
void openssl(const QString &dir, const QStringList &args)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("openssl " + args.join(u' ').toStdString() + " failed: " +
                                 p.readAllStandardError().toStdString());
}

// Replaces the file's contents and throws on a short write too. The file is closed on return, so
// openssl can read it next.
void writeText(const QString &file, const QByteArray &text)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        throw std::runtime_error("cannot write " + file.toStdString());
}

// A key pair and a certificate request, then the CA's signature.
void issue(const QString &dir, const QString &name, const QString &subject, const QByteArray &extensions)
{
    const QString ext = name + QStringLiteral(".ext");
    // The extensions go in at the signature through -extfile, since the request made below carries
    // none of them.
    writeText(dir + u'/' + ext, extensions);
    openssl(dir, {QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                  QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                  QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                  name + QStringLiteral(".csr"), QStringLiteral("-subj"), subject});
    // Needs ca.pem and ca.key in `dir` already. -CAcreateserial makes the CA's serial number file
    // when there is none yet.
    openssl(dir, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + QStringLiteral(".csr"),
                  QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                  QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("3"),
                  QStringLiteral("-extfile"), ext, QStringLiteral("-out"), name + QStringLiteral(".pem")});
}

// The run's certificates are made again once they are a day old: the
// authority's own last three.
bool pkiPronta(const QString &dir)
{
    // selfsigned.pem is the last file the constructor makes, so in a new folder its absence shows
    // a making that stopped halfway. With a ca.pem 20 hours old, 72000 s is below 86400 and the
    // set is used; at 25 hours, 90000 s has it made again, well before the three days run out.
    const QFileInfo ca(dir + QStringLiteral("/ca.pem"));
    return ca.exists() && QFileInfo::exists(dir + QStringLiteral("/selfsigned.pem"))
           && ca.lastModified().secsTo(QDateTime::currentDateTime()) < 86400;
}

} // namespace

// The order is fixed: the CA before what it signs, client.pem before the PKCS#12 that packs it,
// and the self-signed pair last because pkiPronta() looks for it. An openssl failure throws and
// leaves the later files unmade.
TestPki::TestPki(const QString &dir) : m_dir(dir)
{
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    openssl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                     QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                 QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("3"),
                                 QStringLiteral("-subj"), QStringLiteral("/O=Vendrix testes/CN=Vendrix Test CA"),
                                 QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                 QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    // Holds both the address and the name, because clients match the host they dialled against
    // subjectAltName and url() uses 127.0.0.1.
    issue(dir, QStringLiteral("server"), QStringLiteral("/O=Vendrix testes/CN=localhost"),
          "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n"
          "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    // The chain to the CA is good here, so a client that refuses this certificate does so for the
    // host name alone.
    issue(dir, QStringLiteral("otherhost"), QStringLiteral("/O=Vendrix testes/CN=outro.exemplo.test"),
          "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n"
          "subjectAltName=DNS:outro.exemplo.test\n");
    issue(dir, QStringLiteral("client"), QStringLiteral("/O=Vendrix testes/CN=Cliente de teste"),
          "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=clientAuth\n");
    openssl(dir, {QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-in"), QStringLiteral("client.pem"),
                  QStringLiteral("-inkey"), QStringLiteral("client.key"), QStringLiteral("-certfile"),
                  QStringLiteral("ca.pem"), QStringLiteral("-out"), QStringLiteral("client.p12"), QStringLiteral("-passout"),
                  QStringLiteral("pass:") + clientPkcs12Password()});
    // Names the right hosts but is signed with its own key, so only the missing trust can make a
    // client refuse it.
    openssl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                     QStringList{QStringLiteral("-keyout"), QStringLiteral("selfsigned.key"), QStringLiteral("-out"),
                                 QStringLiteral("selfsigned.pem"), QStringLiteral("-days"), QStringLiteral("3"),
                                 QStringLiteral("-subj"), QStringLiteral("/O=Ninguem/CN=localhost"),
                                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
}

const TestPki &TestPki::instance()
{
    static std::unique_ptr<TestPki> pki;
    static std::once_flag once;
    // If the making throws, call_once leaves the flag unset and the next call tries again.
    std::call_once(once, [] {
        // One authority for every process of a run, kept beside the
        // artifacts: whichever process writes its certificate there, every
        // document the run signs under it chains to that one file. The first
        // process makes it; the others wait for it and use it.
        const QString dir = artifactDir(QStringLiteral("pki-de-teste"));
        QLockFile trava(dir + QStringLiteral("/.trava"));
        if (!trava.lock())
            throw std::runtime_error("no lock on the test certificates' folder");
        // The lock is held until the constructor is through, so a process that waited for it finds
        // the finished files and takes the branch that only notes the folder.
        pki.reset(pkiPronta(dir) ? new TestPki(dir, TestPki::Existente{}) : new TestPki(dir));
    });
    return *pki;
}

// ---------------------------------------------------------------- requests

QByteArray StandInRequest::header(const QByteArray &name) const
{
    // Names match without regard to case and the first match wins. An absent header and an empty
    // one both give an empty value.
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QString StandInRequest::queryValue(const QString &name) const
{
    // Percent codes are decoded, so "email=a%40b" gives "a@b"; a "+" stays a "+", as QUrlQuery
    // does not read it as a space.
    return QUrlQuery(QString::fromUtf8(query)).queryItemValue(name, QUrl::FullyDecoded);
}

StandInResponse StandInResponse::json(int status, const QByteArray &body)
{
    return {status, {{"Content-Type", "application/json"}}, body};
}

StandInResponse StandInResponse::text(int status, const QByteArray &body)
{
    return {status, {{"Content-Type", "text/plain; charset=utf-8"}}, body};
}

StandInResponse StandInResponse::bytes(const QByteArray &contentType, const QByteArray &body)
{
    return {200, {{"Content-Type", contentType}}, body};
}

StandInResponse StandInResponse::redirect(const QByteArray &location)
{
    // With no body, the connection sends "Content-Length: 0" and no Content-Type.
    return {302, {{"Location", location}}, {}};
}

// ---------------------------------------------------------------- server

struct StandInServer::State
{
    // Set before the thread starts and not changed afterwards, which is why both threads read it
    // without the lock.
    Options options;
    // Guards requests, queue, routes, handler and protocols. The port is written before the
    // semaphore is released, and connections is atomic, so those two do without it.
    mutable QMutex lock;
    mutable QWaitCondition arrived;
    QList<StandInRequest> requests;
    QList<StandInResponse> queue;
    QList<QPair<QByteArray, QPair<QByteArray, StandInResponse>>> routes; // method, path, answer
    std::function<StandInResponse(const StandInRequest &)> handler;
    quint16 port = 0;
    std::atomic<int> connections{0};
    QList<QByteArray> protocols;

    // The order of choice is the queue, then a route, then the handler, then 404. With one answer
    // queued and a route for "/login", the first request to "/login" takes the queued answer and
    // the second the route's. The request is recorded before its answer is chosen, so
    // waitForRequests() can return while the client is still waiting.
    StandInResponse answer(const StandInRequest &r)
    {
        QMutexLocker l(&lock);
        requests.append(r);
        arrived.wakeAll();
        if (!queue.isEmpty())
            return queue.takeFirst();
        for (const auto &route : routes)
            if (route.first == r.method && route.second.first == r.path)
                return route.second.second;
        if (handler) {
            // The handler is copied and run without the lock, so it may itself call requests() or
            // enqueue(); QMutex is not recursive and would deadlock. It runs on the server's
            // thread, so data it shares with the test needs its own guard.
            auto h = handler;
            l.unlock();
            return h(r);
        }
        return StandInResponse::text(404, "nao encontrado");
    }
};

namespace {

QByteArray reason(int status)
{
    // Codes without a known phrase still get a word, so the status line keeps its three parts.
    const QByteArray r = HttpClient::reasonPhrase(status);
    return r.isEmpty() ? QByteArray("Status") : r;
}

// One connection: reads a request (Content-Length bodies) and answers; then
// closes, or with keepAlive waits for the next request on the same socket.
class Connection : public QObject
{
public:
    Connection(QTcpSocket *socket, StandInServer::State *state, QObject *owner)
        : QObject(owner), m_socket(socket), m_state(state)
    {
        // The socket belongs to this object and this object to the listener, so deleting either
        // owner frees what is below it.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this] { onData(); });
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        // Covers errors that leave the socket unconnected, such as a failed start, where
        // `disconnected` may not come. A second deleteLater() on the same object does no harm.
        connect(socket, &QAbstractSocket::errorOccurred, this, [this] {
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                deleteLater();
        });
    }

private:
    // Called again with each arrival, since a request may come in pieces: it parses from the start
    // of the buffer and returns without touching it until headers and body are complete.
    void onData()
    {
        m_buffer += m_socket->readAll();
        // While a delayed answer is pending, new bytes are only kept; `send` comes back for them,
        // so answers go out in the order of the requests.
        if (m_answering)
            return;
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        StandInRequest r;
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.target = first.value(1);
        // For "/login?email=a" the path is "/login" and the query "email=a"; routes are compared
        // with the path alone.
        const qsizetype q = r.target.indexOf('?');
        r.path = q < 0 ? r.target : r.target.left(q);
        r.query = q < 0 ? QByteArray() : r.target.mid(q + 1);
        qint64 length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Skips lines without a colon or with nothing before it.
            if (colon <= 0)
                continue;
            r.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            if (r.headers.last().first.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = r.headers.last().second.toLongLong();
        }
        // The 4 is the blank line's "\r\n\r\n". With 100 bytes before it and a Content-Length of
        // 20, the request is whole at 124 bytes. Without that header the length stays 0 and the
        // request ends at the blank line.
        if (m_buffer.size() < end + 4 + length)
            return;
        r.body = m_buffer.mid(end + 4, length);
        // Takes out this request only; bytes of a following one stay for the next round.
        m_buffer.remove(0, end + 4 + length);
        if (auto *ssl = qobject_cast<QSslSocket *>(m_socket); ssl && !ssl->peerCertificate().isNull())
            r.clientCertificate = ssl->peerCertificate().subjectDisplayName();
        m_answering = true;
        // Runs on the thread that serves all of this server's connections, so a handler that
        // blocks holds up the others as well.
        const StandInResponse response = m_state->answer(r);
        const bool head = r.method == "HEAD";
        // Persistence needs both sides: the option set, and a client that did not ask for "close".
        const bool keep = m_state->options.keepAlive && r.header("Connection").toLower() != "close";
        // Captures by value, because with a delay it runs after onData() has returned.
        auto send = [this, response, head, keep] {
            if (response.dropConnection) {
                m_socket->abort();
                deleteLater();
                return;
            }
            QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
            bool hasType = false;
            for (const auto &[name, value] : response.headers) {
                out += name + ": " + value + "\r\n";
                hasType |= name.compare("Content-Type", Qt::CaseInsensitive) == 0;
            }
            if (!hasType && !response.body.isEmpty())
                out += "Content-Type: application/octet-stream\r\n";
            // The length is the body's even for HEAD, where the body itself is left out below.
            out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: " +
                   (keep ? "keep-alive" : "close") + "\r\n\r\n";
            if (!head)
                out += response.body;
            m_socket->write(out);
            // disconnectFromHost() first sends what is still to be written, then `disconnected`
            // deletes this object. m_answering stays true, so later bytes on this socket are not
            // read as a request.
            if (!keep) {
                m_socket->disconnectFromHost();
                return;
            }
            m_answering = false;
            // A client may already have sent its next request.
            if (!m_buffer.isEmpty())
                QTimer::singleShot(0, this, [this] { onData(); });
        };
        // The timer is tied to this object: if the client leaves before the delay is over, the
        // connection is deleted and `send` does not run.
        if (response.delayMs > 0)
            QTimer::singleShot(response.delayMs, this, send);
        else
            send();
    }

    QTcpSocket *m_socket;
    StandInServer::State *m_state;
    QByteArray m_buffer;
    bool m_answering = false;
};

class Listener : public QTcpServer
{
public:
    // Loads the certificate and key once; incomingConnection() gives the same configuration to
    // each TLS socket.
    explicit Listener(StandInServer::State *state) : m_state(state)
    {
        if (!state->options.tls)
            return;
        const TestPki &pki = TestPki::instance();
        const auto kind = state->options.certificate;
        QFile cert(kind == StandInServer::SelfSigned  ? pki.selfSignedCertFile()
                   : kind == StandInServer::OtherHost ? pki.otherHostCertFile()
                                                      : pki.serverCertFile());
        QFile key(kind == StandInServer::SelfSigned  ? pki.selfSignedKeyFile()
                  : kind == StandInServer::OtherHost ? pki.otherHostKeyFile()
                                                     : pki.serverKeyFile());
        cert.open(QIODevice::ReadOnly);
        key.open(QIODevice::ReadOnly);
        m_config = QSslConfiguration::defaultConfiguration();
        m_config.setLocalCertificate(QSslCertificate(cert.readAll(), QSsl::Pem));
        // The algorithm has to match the EC keys that TestPki makes; QSslKey gives a null key for
        // another kind.
        m_config.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem));
        m_config.setCaCertificates(QSslCertificate::fromPath(pki.caFile()));
        // On a server VerifyPeer asks for the client's certificate and checks it against the CA
        // set above. VerifyNone does not ask, so clientCertificate stays empty in the requests.
        m_config.setPeerVerifyMode(state->options.requireClientCert ? QSslSocket::VerifyPeer : QSslSocket::VerifyNone);
        if (state->options.offerHttp2)
            m_config.setAllowedNextProtocols({QSslConfiguration::ALPNProtocolHTTP2, QSslConfiguration::NextProtocolHttp1_1});
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // Counted before the handshake, so a client that fails or is refused there counts too.
        ++m_state->connections;
        if (!m_state->options.tls) {
            auto *socket = new QTcpSocket;
            socket->setSocketDescriptor(descriptor);
            new Connection(socket, m_state, this);
            return;
        }
        auto *socket = new QSslSocket;
        socket->setSslConfiguration(m_config);
        socket->setSocketDescriptor(descriptor);
        // Made before the encryption starts, so its signal handlers are in place for whatever the
        // handshake brings.
        auto *c = new Connection(socket, m_state, this);
        // A client the server refuses (no or a foreign certificate) is dropped.
        connect(socket, &QSslSocket::sslErrors, c, [socket] { socket->abort(); });
        // Fires only when a handshake completes, so the list of protocols can be shorter than
        // connectionCount().
        connect(socket, &QSslSocket::encrypted, c, [socket, state = m_state] {
            QMutexLocker l(&state->lock);
            state->protocols.append(socket->sslConfiguration().nextNegotiatedProtocol());
        });
        socket->startServerEncryption();
    }

private:
    StandInServer::State *m_state;
    QSslConfiguration m_config;
};

} // namespace

class StandInServer::Thread : public QThread
{
public:
    explicit Thread(State *state) : m_state(state) {}
    // Released exactly once in run(), whether listening worked or not; without the release on
    // failure the constructor would wait forever.
    QSemaphore ready;
    // Written before `ready` is released and read after it is acquired, so it needs no lock.
    QString error;

protected:
    void run() override
    {
        // Open connections are children of the listener and end with it, in
        // the thread that owns them.
        Listener listener(m_state);
        if (!listener.listen(QHostAddress::LocalHost, m_state->options.port)) {
            error = listener.errorString();
            ready.release();
            return;
        }
        // With port 0 in the options, this is where the port the system chose becomes known.
        m_state->port = listener.serverPort();
        ready.release();
        // Serves sockets and timers until the destructor calls quit(); the listener is then
        // destroyed as run() returns.
        exec();
    }

private:
    State *m_state;
};

StandInServer::StandInServer() : StandInServer(Options{}) {}

StandInServer::StandInServer(const Options &options) : m_state(std::make_shared<State>())
{
    m_state->options = options;
    if (options.tls)
        TestPki::instance(); // made before the thread, so that a failure shows here
    m_thread = std::make_unique<Thread>(m_state.get());
    m_thread->start();
    // Once this returns, the server is listening or has left its error, so port() and url() are
    // valid as soon as construction succeeds.
    m_thread->ready.acquire();
    if (!m_thread->error.isEmpty())
        throw std::runtime_error("stand-in server cannot listen: " + m_thread->error.toStdString());
}

StandInServer::~StandInServer()
{
    m_thread->quit();
    // The thread works on State through a plain pointer, so it has to be over before m_state lets
    // go of it.
    m_thread->wait();
}

quint16 StandInServer::port() const
{
    return m_state->port;
}

QString StandInServer::url(const QString &pathAndQuery) const
{
    // The path goes in last because arg() looks for markers in the text built so far: a "%2F" put
    // in earlier would be taken for the marker %2.
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(m_state->options.tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_state->port)
        .arg(pathAndQuery);
}

void StandInServer::route(const QByteArray &method, const QByteArray &path, const StandInResponse &response)
{
    QMutexLocker l(&m_state->lock);
    // Placed in front, so a later route for the same method and path takes over from the earlier
    // one.
    m_state->routes.prepend({method, {path, response}});
}

// The answer serves one request, whatever its method and path, and is then gone.
void StandInServer::enqueue(const StandInResponse &response)
{
    QMutexLocker l(&m_state->lock);
    m_state->queue.append(response);
}

void StandInServer::setHandler(std::function<StandInResponse(const StandInRequest &)> handler)
{
    QMutexLocker l(&m_state->lock);
    m_state->handler = std::move(handler);
}

// Hands back a copy taken under the lock, so the caller can go through it while more requests
// arrive.
QList<StandInRequest> StandInServer::requests() const
{
    QMutexLocker l(&m_state->lock);
    return m_state->requests;
}

StandInRequest StandInServer::lastRequest() const
{
    QMutexLocker l(&m_state->lock);
    // With nothing received yet, gives a request with empty fields.
    return m_state->requests.isEmpty() ? StandInRequest{} : m_state->requests.last();
}

int StandInServer::requestCount() const
{
    QMutexLocker l(&m_state->lock);
    return int(m_state->requests.size());
}

int StandInServer::connectionCount() const
{
    return m_state->connections.load();
}

QList<QByteArray> StandInServer::negotiatedProtocols() const
{
    QMutexLocker l(&m_state->lock);
    return m_state->protocols;
}

// `count` is the total since the start, not the number still to come: after two requests, waiting
// for 2 returns at once and the next one is waited for with 3.
bool StandInServer::waitForRequests(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker l(&m_state->lock);
    // The wait gives up the lock, so that answer() can append, and takes it back before the size
    // is read. One deadline spans all the wake-ups, and a last look at the size decides the result
    // when it runs out.
    while (m_state->requests.size() < count)
        if (!m_state->arrived.wait(&m_state->lock, deadline))
            return m_state->requests.size() >= count;
    return true;
}

} // namespace vx::test
