#pragma once

#include "core/util/QtForward.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace vx {

// One HTTP(S) exchange. TLS always verifies the server (certificate chain and
// host name, TLS 1.2 or later); `caFile` adds a trusted CA on top of the
// system's, it never switches checking off.
struct HttpRequest
{
    QByteArray method = "GET";
    QString url;
    // A header with an empty value is sent empty ("Name:"), not left out.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Basic authentication; sent only when the user name is not empty.
    QString user;
    QString password;
    bool followRedirects = true;
    int maxRedirects = 5;
    // Asks for and undoes gzip, deflate, brotli and zstd. Off: no encoding
    // is asked for by the client itself and the body comes as it was sent
    // (for callers that name their own encodings and unpack them).
    bool decodeContent = true;
    int connectTimeoutMs = 10000;
    // Whole exchange, connection included.
    int timeoutMs = 30000;
    // A larger answer is cut off and the exchange fails.
    qint64 maxBodyBytes = 16 * 1024 * 1024;
    // PEM file with extra trusted CAs; empty: the installation's setting
    // (HttpClient::extraCaFile), then the system's store only.
    QString caFile;
    // Client certificate and key (PEM files), for services that ask for one.
    QString clientCertFile;
    QString clientKeyFile;
    // Password of the key, of the PKCS#12 file or of its content below.
    QString clientKeyPassword;
    // Or a PKCS#12 bundle (certificate, key and chain), as a file or as its
    // content; the content is handed to the TLS layer from memory.
    QString clientPkcs12File;
    QByteArray clientPkcs12;
    // Or the certificate and key contents, each PEM or DER.
    QByteArray clientCertData;
    QByteArray clientKeyData;
    // Or a client certificate and key already in memory (OpenSSL X509* and
    // EVP_PKEY*, kept alive by the caller for the exchange): handed to the TLS
    // layer as they are, so the key is never written to a file.
    void *clientCertificate = nullptr;
    void *clientPrivateKey = nullptr;
    // TLS 1.2 is the floor; Tls12 also keeps the exchange at 1.2 (where a
    // server checks the client certificate during the handshake itself),
    // Tls13 asks for 1.3 only.
    enum class Tls { Default, Tls12, Tls13 };
    Tls tls = Tls::Default;
    // Keeps the exchange at HTTP/1.1: HTTP/2 is not offered to the server.
    bool http11 = false;
    // "host:port" of an HTTP proxy; empty: none.
    QString proxy;
    QString proxyUser;
    QString proxyPassword;
    // Set from any thread to abandon the exchange.
    std::shared_ptr<std::atomic<bool>> cancel;

    void setHeader(const QByteArray &name, const QByteArray &value);
};

struct HttpResponse
{
    // Transport succeeded and a status line arrived; says nothing of the status.
    bool completed = false;
    int status = 0;
    // The status line's reason phrase; HTTP/2 sends none, so then the
    // standard phrase of the status.
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Portuguese text for the user when the exchange failed.
    QString error;
    bool timedOut = false;
    bool tooLarge = false;
    bool certificateRejected = false;
    // The whole request (headers and body) went out: a failure after it may
    // have left the peer with the request, one before it may not.
    bool requestSent = false;
    // Connections this exchange had to open (0 when it reused one).
    int newConnections = 0;

    bool ok() const { return completed && status >= 200 && status < 300; }
    QByteArray header(const QByteArray &name) const;
};

// Connections, TLS sessions and name lookups kept between exchanges, so that
// the next request to the same server goes over the open connection (no new
// TLS handshake). Thread-safe. Connections are matched by server and TLS
// settings only, not by the client certificate: keep one session per client
// identity, never share one between two certificates.
class HttpSession
{
public:
    HttpSession();
    ~HttpSession();
    HttpSession(const HttpSession &) = delete;
    HttpSession &operator=(const HttpSession &) = delete;
    void *handle() const; // CURLSH*

    struct Data;

private:
    std::unique_ptr<Data> d;
};

// HTTP client over libcurl. `perform` blocks: call it from a worker thread
// (or `start`, which runs it on the thread pool and delivers the answer on
// the context object's thread).
class HttpClient
{
public:
    static HttpResponse perform(const HttpRequest &request);
    static HttpResponse perform(const HttpRequest &request, HttpSession *session);

    // Runs the request on the thread pool; `done` is called on `context`'s
    // thread, and never when the context was destroyed first. Returns at once.
    static void start(const HttpRequest &request, QObject *context, std::function<void(const HttpResponse &)> done);

    // The trusted CA that the installation adds (NetSettings::CAAdicional:
    // setting "Rede/CAAdicional", overridden by VENDRIX_EXTRA_CA); empty when none.
    static QString extraCaFile();

    // The standard reason phrase of a status ("Not Found"); empty for one it does not know.
    static QByteArray reasonPhrase(int status);

    // Escapes one query value ("a b&c" -> "a%20b%26c").
    static QString encodeQueryValue(const QString &value);
};

} // namespace vx
