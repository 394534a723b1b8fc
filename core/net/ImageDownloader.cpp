/*
 * Gets a picture from the disk cache or, failing that, from its web address, and hands it over
 * decoded. The blocking fetch tries the file that cacheFile names, then makes one HTTP request,
 * and writes the received bytes to the cache only after they have decoded. The asynchronous start
 * runs the same fetch on a pool thread and brings the result back through a future watcher. Calls
 * share no state in memory, only the cache files.
 */
#include "core/net/ImageDownloader.h"

#include "core/net/HttpClient.h"
#include "core/util/VendrixHome.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace vx {

namespace {

const char *formatName(ImageRequest::Format f)
{
    return f == ImageRequest::Format::Png ? "PNG" : "JPEG";
}

// A null image stands for failure; fetch tests for it after a cache read and after a download.
QImage decode(const QByteArray &bytes, ImageRequest::Format f)
{
    QImage image;
    if (!image.loadFromData(bytes, formatName(f)))
        return {};
    return image;
}

} // namespace

QString ImageDownloader::escapeFileName(const QString &url)
{
    const qsizetype slash = url.lastIndexOf(u'/');
    if (slash < 0)
        return url;
    QString name = url.mid(slash + 1);
    name.replace(u' ', QStringLiteral("%20"));
    return url.left(slash + 1) + name;
}

QString ImageDownloader::cacheFile(const ImageRequest &request)
{
    // The name depends on the address and format alone: requests that differ only in user agent or
    // Accept header share a file. 40 of the 64 hex digits are kept.
    const QByteArray hash = QCryptographicHash::hash(request.url.toUtf8(), QCryptographicHash::Sha256).toHex();
    const char *ext = request.format == ImageRequest::Format::Png ? ".png" : ".jpg";
    return VendrixHome::file(QStringLiteral("cache/imagens/")) + QString::fromLatin1(hash.left(40)) +
           QString::fromLatin1(ext);
}

ImageResult ImageDownloader::fetch(const ImageRequest &request)
{
    ImageResult result;
    const QString cached = request.useCache ? cacheFile(request) : QString();
    if (!cached.isEmpty()) {
        const QFileInfo info(cached);
        if (info.exists() && info.lastModified().secsTo(QDateTime::currentDateTime()) < request.cacheMaxAgeSeconds) {
            QFile f(cached);
            // A file over the size limit, or one that does not decode, falls through to the
            // download, which then replaces it.
            if (f.size() <= request.maxBytes && f.open(QIODevice::ReadOnly)) {
                result.image = decode(f.readAll(), request.format);
                if (!result.image.isNull()) {
                    result.ok = true;
                    result.fromCache = true;
                    return result;
                }
            }
        }
    }

    HttpRequest http;
    http.url = request.url;
    http.followRedirects = request.followRedirects;
    http.timeoutMs = request.timeoutMs;
    http.connectTimeoutMs = qMin(request.timeoutMs, 10000);
    http.maxBodyBytes = request.maxBytes;
    http.caFile = request.caFile;
    if (!request.userAgent.isEmpty())
        http.setHeader("User-Agent", request.userAgent.toUtf8());
    if (request.acceptImages)
        http.setHeader("Accept", "image/*,*/*;q=0.8");
    const HttpResponse response = HttpClient::perform(http);
    if (!response.completed) {
        result.error = response.error;
        return result;
    }
    if (!response.ok()) {
        result.error = QStringLiteral("O servidor respondeu com o código %1.").arg(response.status);
        return result;
    }
    result.image = decode(response.body, request.format);
    if (result.image.isNull()) {
        result.error = QStringLiteral("O conteúdo recebido não é uma imagem %1 válida.")
                           .arg(QString::fromLatin1(formatName(request.format)));
        return result;
    }
    result.ok = true;
    if (!cached.isEmpty()) {
        // The cache only saves a trip; failing to write it loses nothing.
        QDir().mkpath(QFileInfo(cached).absolutePath());
        // QSaveFile puts the new content in place only on commit, so a fetch running at the same
        // time does not read a half-written picture.
        QSaveFile out(cached);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(response.body);
            out.commit();
        }
    }
    return result;
}

void ImageDownloader::start(const ImageRequest &request, QObject *context, std::function<void(const ImageResult &)> done)
{
    // The context owns the watcher: destroying the context removes both the watcher and the
    // connection, so done is not called.
    auto *watcher = new QFutureWatcher<ImageResult>(context);
    QObject::connect(watcher, &QFutureWatcher<ImageResult>::finished, context, [watcher, done = std::move(done)] {
        const ImageResult r = watcher->result();
        watcher->deleteLater();
        done(r);
    });
    watcher->setFuture(QtConcurrent::run([request] { return fetch(request); }));
}

} // namespace vx
