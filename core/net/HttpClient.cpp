#include "core/net/HttpClient.h"

#include "core/net/LibCurl.h"
#include "core/net/NetSettings.h"
#include "core/util/Error.h"
#include "core/util/OnDemandLibrary.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <openssl/ssl.h>

#include <mutex>

namespace vx {

namespace {

struct Transfer
{
    HttpResponse *response = nullptr;
    qint64 maxBody = 0;
    bool overflow = false;
    std::shared_ptr<std::atomic<bool>> cancel;
    const HttpRequest *request = nullptr;
};

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    if (t->response->body.size() + qint64(n) > t->maxBody) {
        t->overflow = true;
        return 0; // makes libcurl stop with a write error
    }
    t->response->body.append(data, qsizetype(n));
    return n;
}

size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    // Each hop of a redirect starts with its own status line:
    // "HTTP/1.1 404 Not Found", "HTTP/2 404".
    if (line.startsWith("HTTP/")) {
        t->response->headers.clear();
        const QList<QByteArray> parts = line.split(' ');
        t->response->reason = parts.size() > 2 ? line.mid(parts[0].size() + parts[1].size() + 2).trimmed() : QByteArray();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        t->response->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return n;
}

int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(user);
    return t->cancel && t->cancel->load() ? 1 : 0;
}

// OpenSSL's TLS library, which libcurl brings in: only the client
// certificate held in memory calls it from here.
#define VX_LIBSSL_FUNCTIONS(X) X(SSL_CTX_use_certificate) X(SSL_CTX_use_PrivateKey) X(SSL_CTX_check_private_key)

struct LibSsl
{
    explicit LibSsl(const OnDemandLibrary &library) { VX_LIBSSL_FUNCTIONS(VX_ON_DEMAND_RESOLVE) }
    VX_LIBSSL_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
};

const LibSsl &libssl()
{
    return onDemand<LibSsl>({"libssl", "ssl", 3, "libssl-3-x64.dll", true});
}

// Puts the in-memory client certificate into the connection's TLS context.
// The library was opened before the transfer started.
CURLcode onSslContext(CURL *, void *sslCtx, void *user)
{
    const HttpRequest *r = static_cast<const Transfer *>(user)->request;
    auto *ctx = static_cast<SSL_CTX *>(sslCtx);
    const LibSsl &ssl = libssl();
    if (ssl.SSL_CTX_use_certificate(ctx, static_cast<X509 *>(r->clientCertificate)) != 1 ||
        ssl.SSL_CTX_use_PrivateKey(ctx, static_cast<EVP_PKEY *>(r->clientPrivateKey)) != 1 ||
        ssl.SSL_CTX_check_private_key(ctx) != 1)
        return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

// PEM text is told by its armour; anything else is taken as DER.
const char *certificateType(const QByteArray &data)
{
    return data.contains("-----BEGIN") ? "PEM" : "DER";
}

QString hostOf(const QString &url)
{
    const QString host = QUrl(url).host();
    return host.isEmpty() ? url : host;
}

QString describe(CURLcode code, const Transfer &t, const HttpRequest &request, HttpResponse &r)
{
    const QString host = hostOf(request.url);
    if (t.overflow) {
        r.tooLarge = true;
        return QStringLiteral("A resposta de %1 excede o limite de %2 bytes.").arg(host).arg(request.maxBodyBytes);
    }
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        r.timedOut = true;
        return QStringLiteral("Tempo de espera esgotado ao acessar %1.").arg(host);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        r.certificateRejected = true;
        return QStringLiteral("O certificado do servidor %1 não é confiável.").arg(host);
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Servidor %1 não encontrado.").arg(host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível conectar a %1.").arg(host);
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Operação cancelada.");
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Endereço inválido: %1").arg(request.url);
    case CURLE_SSL_CERTPROBLEM:
        return QStringLiteral("Não foi possível usar o certificado do cliente.");
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return QStringLiteral("Falha de comunicação com %1: a conexão foi encerrada sem resposta.").arg(host);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Falha de comunicação com %1: a conexão segura foi recusada "
                              "(o servidor pode não aceitar o certificado digital apresentado).")
            .arg(host);
    default:
        return QStringLiteral("Falha de comunicação com %1: %2")
            .arg(host, QString::fromUtf8(libcurl().curl_easy_strerror(code)));
    }
}

struct EasyHandle
{
    explicit EasyHandle(const LibCurl &c) : curl(c), h(c.curl_easy_init()) {}
    EasyHandle(const EasyHandle &) = delete;
    EasyHandle &operator=(const EasyHandle &) = delete;
    ~EasyHandle()
    {
        curl.curl_slist_free_all(headers);
        if (h)
            curl.curl_easy_cleanup(h);
    }
    const LibCurl &curl;
    CURL *h;
    curl_slist *headers = nullptr;
};

} // namespace

struct HttpSession::Data
{
    CURLSH *share = nullptr;
    std::mutex locks[CURL_LOCK_DATA_LAST];
};

namespace {
void lockShare(CURL *, curl_lock_data data, curl_lock_access, void *user)
{
    static_cast<HttpSession::Data *>(user)->locks[data].lock();
}
void unlockShare(CURL *, curl_lock_data data, void *user)
{
    static_cast<HttpSession::Data *>(user)->locks[data].unlock();
}
} // namespace

// Without libcurl the session holds nothing; the transfer made with it then
// tells why it could not start.
HttpSession::HttpSession() : d(std::make_unique<Data>())
{
    const LibCurl *curl = nullptr;
    try {
        curl = &libcurl();
    } catch (const Error &) {
        return;
    }
    d->share = curl->curl_share_init();
    curl->shareSetopt(d->share, CURLSHOPT_LOCKFUNC, lockShare);
    curl->shareSetopt(d->share, CURLSHOPT_UNLOCKFUNC, unlockShare);
    curl->shareSetopt(d->share, CURLSHOPT_USERDATA, d.get());
    curl->shareSetopt(d->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl->shareSetopt(d->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl->shareSetopt(d->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
}

HttpSession::~HttpSession()
{
    if (d->share)
        libcurl().curl_share_cleanup(d->share);
}

void *HttpSession::handle() const { return d->share; }

void HttpRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers.append({name, value});
}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QByteArray HttpClient::reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return {};
    }
}

QString HttpClient::extraCaFile()
{
    return NetSettings::value(NetSettings::CAAdicional);
}

QString HttpClient::encodeQueryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

HttpResponse HttpClient::perform(const HttpRequest &request)
{
    return perform(request, nullptr);
}

HttpResponse HttpClient::perform(const HttpRequest &request, HttpSession *session)
{
    HttpResponse r;
    const LibCurl *curl = nullptr;
    try {
        curl = &libcurl();
    } catch (const Error &e) {
        r.error = e.message();
        return r;
    }
    EasyHandle e(*curl);
    if (!e.h) {
        r.error = QStringLiteral("Falha ao iniciar a comunicação de rede.");
        return r;
    }
    Transfer t{&r, request.maxBodyBytes, false, request.cancel, &request};
    const QByteArray url = request.url.toUtf8();
    CURL *h = e.h;
    curl->setopt(h, CURLOPT_URL, url.constData());
    curl->setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl->setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that starts on https stays on https: a redirect to plain
    // http would send its body and credentials in the clear.
    const bool seguro = request.url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
    curl->setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, seguro ? "https" : "http,https");
    curl->setopt(h, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl->setopt(h, CURLOPT_MAXREDIRS, long(request.maxRedirects));
    curl->setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
    curl->setopt(h, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    if (request.decodeContent)
        curl->setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl->setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const long tls = request.tls == HttpRequest::Tls::Tls13   ? CURL_SSLVERSION_TLSv1_3
                     : request.tls == HttpRequest::Tls::Tls12 ? CURL_SSLVERSION_TLSv1_2 | CURL_SSLVERSION_MAX_TLSv1_2
                                                              : CURL_SSLVERSION_TLSv1_2;
    curl->setopt(h, CURLOPT_SSLVERSION, tls);
    if (request.http11)
        curl->setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl->setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl->setopt(h, CURLOPT_WRITEDATA, &t);
    curl->setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl->setopt(h, CURLOPT_HEADERDATA, &t);
    curl->setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl->setopt(h, CURLOPT_XFERINFODATA, &t);
    curl->setopt(h, CURLOPT_NOPROGRESS, 0L);

    // An extra CA is added to the system's store, never put in its place.
    const QString ca = request.caFile.isEmpty() ? extraCaFile() : request.caFile;
    const QByteArray caPath = QFileInfo(ca).absoluteFilePath().toLocal8Bit();
    if (!ca.isEmpty()) {
        curl->setopt(h, CURLOPT_CAINFO, caPath.constData());
        curl->setopt(h, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    const QByteArray certFile = request.clientCertFile.toLocal8Bit();
    const QByteArray keyFile = request.clientKeyFile.toLocal8Bit();
    const QByteArray keyPass = request.clientKeyPassword.toUtf8();
    const QByteArray pkcs12File = request.clientPkcs12File.toLocal8Bit();
    // The contents stay with the request, which outlives the handle.
    auto blob = [](const QByteArray &data) {
        return curl_blob{const_cast<char *>(data.constData()), size_t(data.size()), CURL_BLOB_NOCOPY};
    };
    curl_blob certBlob{}, keyBlob{};
    bool clientIdentity = true;
    if (!request.clientPkcs12.isEmpty()) {
        certBlob = blob(request.clientPkcs12);
        curl->setopt(h, CURLOPT_SSLCERT_BLOB, &certBlob);
        curl->setopt(h, CURLOPT_SSLCERTTYPE, "P12");
    } else if (!pkcs12File.isEmpty()) {
        curl->setopt(h, CURLOPT_SSLCERT, pkcs12File.constData());
        curl->setopt(h, CURLOPT_SSLCERTTYPE, "P12");
    } else if (!request.clientCertData.isEmpty()) {
        certBlob = blob(request.clientCertData);
        curl->setopt(h, CURLOPT_SSLCERT_BLOB, &certBlob);
        curl->setopt(h, CURLOPT_SSLCERTTYPE, certificateType(request.clientCertData));
        if (!request.clientKeyData.isEmpty()) {
            keyBlob = blob(request.clientKeyData);
            curl->setopt(h, CURLOPT_SSLKEY_BLOB, &keyBlob);
            curl->setopt(h, CURLOPT_SSLKEYTYPE, certificateType(request.clientKeyData));
        }
    } else if (!certFile.isEmpty()) {
        curl->setopt(h, CURLOPT_SSLCERT, certFile.constData());
        curl->setopt(h, CURLOPT_SSLKEY, keyFile.isEmpty() ? certFile.constData() : keyFile.constData());
    } else {
        clientIdentity = false;
    }
    if (clientIdentity && !keyPass.isEmpty())
        curl->setopt(h, CURLOPT_KEYPASSWD, keyPass.constData());

    if (request.clientCertificate && request.clientPrivateKey) {
        try {
            libssl();
        } catch (const Error &e) {
            r.error = e.message();
            return r;
        }
        curl->setopt(h, CURLOPT_SSL_CTX_FUNCTION, onSslContext);
        curl->setopt(h, CURLOPT_SSL_CTX_DATA, &t);
    }
    if (session)
        curl->setopt(h, CURLOPT_SHARE, session->handle());
    const QByteArray proxy = request.proxy.toUtf8();
    const QByteArray proxyUser = request.proxyUser.toUtf8();
    const QByteArray proxyPassword = request.proxyPassword.toUtf8();
    // An empty proxy also keeps libcurl from taking one from the environment.
    curl->setopt(h, CURLOPT_PROXY, proxy.constData());
    if (!proxy.isEmpty() && !proxyUser.isEmpty()) {
        curl->setopt(h, CURLOPT_PROXYUSERNAME, proxyUser.constData());
        curl->setopt(h, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
    }

    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();
    if (!user.isEmpty()) {
        curl->setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl->setopt(h, CURLOPT_USERNAME, user.constData());
        curl->setopt(h, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray method = request.method.toUpper();
    if (method == "HEAD") {
        curl->setopt(h, CURLOPT_NOBODY, 1L);
    } else if (method != "GET" || !request.body.isEmpty()) {
        if (method != "POST")
            curl->setopt(h, CURLOPT_CUSTOMREQUEST, method.constData());
        curl->setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl->setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
    }
    // libcurl would send "Expect: 100-continue" for larger bodies and wait.
    e.headers = curl->curl_slist_append(e.headers, "Expect:");
    for (const auto &[name, value] : request.headers) {
        // "Name:" would remove the header; libcurl sends "Name;" as an empty one.
        const QByteArray line = value.isEmpty() ? name + ';' : name + ": " + value;
        e.headers = curl->curl_slist_append(e.headers, line.constData());
    }
    curl->setopt(h, CURLOPT_HTTPHEADER, e.headers);

    const CURLcode code = curl->curl_easy_perform(h);
    long status = 0;
    curl->getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    long headerBytes = 0;
    curl_off_t uploaded = 0;
    curl->getinfo(h, CURLINFO_REQUEST_SIZE, &headerBytes);
    curl->getinfo(h, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    long connects = 0;
    curl->getinfo(h, CURLINFO_NUM_CONNECTS, &connects);
    r.newConnections = int(connects);
    r.requestSent = status > 0 || (headerBytes > 0 && uploaded >= curl_off_t(request.body.size()));
    if (code != CURLE_OK) {
        r.error = describe(code, t, request, r);
        r.body.clear();
        return r;
    }
    r.status = int(status);
    if (r.reason.isEmpty())
        r.reason = reasonPhrase(r.status);
    r.completed = status > 0;
    if (!r.completed)
        r.error = QStringLiteral("Resposta inválida de %1.").arg(hostOf(request.url));
    return r;
}

void HttpClient::start(const HttpRequest &request, QObject *context, std::function<void(const HttpResponse &)> done)
{
    auto *watcher = new QFutureWatcher<HttpResponse>(context);
    QObject::connect(watcher, &QFutureWatcher<HttpResponse>::finished, context,
                     [watcher, done = std::move(done)] {
                         const HttpResponse r = watcher->result();
                         watcher->deleteLater();
                         done(r);
                     });
    watcher->setFuture(QtConcurrent::run([request] { return perform(request); }));
}

} // namespace vx
