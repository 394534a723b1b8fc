#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QObject;

namespace vx {

// One HTTP(S) exchange. TLS always verifies the server (certificate chain and
// host name, TLS 1.2 or later); `caFile` adds a trusted CA on top of the
// system's, it never switches checking off.
struct HttpRequest
{
    QByteArray method = "GET";
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Basic authentication; sent only when the user name is not empty.
    QString user;
    QString password;
    bool followRedirects = true;
    int maxRedirects = 5;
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
    QString clientKeyPassword;
    // Set from any thread to abandon the exchange.
    std::shared_ptr<std::atomic<bool>> cancel;

    void setHeader(const QByteArray &name, const QByteArray &value);
};

struct HttpResponse
{
    // Transport succeeded and a status line arrived; says nothing of the status.
    bool completed = false;
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Portuguese text for the user when the exchange failed.
    QString error;
    bool timedOut = false;
    bool tooLarge = false;
    bool certificateRejected = false;

    bool ok() const { return completed && status >= 200 && status < 300; }
    QByteArray header(const QByteArray &name) const;
};

// HTTP client over libcurl. `perform` blocks: call it from a worker thread
// (or `start`, which runs it on the thread pool and delivers the answer on
// the context object's thread).
class HttpClient
{
public:
    static HttpResponse perform(const HttpRequest &request);

    // Runs the request on the thread pool; `done` is called on `context`'s
    // thread, and never when the context was destroyed first. Returns at once.
    static void start(const HttpRequest &request, QObject *context, std::function<void(const HttpResponse &)> done);

    // The trusted CA that the installation adds (NetSettings::CAAdicional:
    // setting "Rede/CAAdicional", overridden by VENDRIX_EXTRA_CA); empty when none.
    static QString extraCaFile();

    // Escapes one query value ("a b&c" -> "a%20b%26c").
    static QString encodeQueryValue(const QString &value);
};

} // namespace vx
