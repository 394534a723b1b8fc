#pragma once

#include "core/util/QtForward.h"

#include <QImage>
#include <QString>

#include <functional>

namespace vx {

// Pictures fetched from web addresses (product and banner pictures). The
// fetch runs on the thread pool; the answer is decoded there too, and kept
// in a disk cache under the Vendrix home ("cache/imagens"). Success always
// carries a picture.
struct ImageRequest
{
    enum class Format { Png, Jpeg };
    QString url;
    Format format = Format::Png;
    bool followRedirects = true;
    QString userAgent;
    // Sends "Accept: image/*,*/*;q=0.8".
    bool acceptImages = false;
    int timeoutMs = 20000;
    qint64 maxBytes = 10 * 1024 * 1024;
    // A cached copy younger than this is used without asking the server.
    int cacheMaxAgeSeconds = 24 * 3600;
    bool useCache = true;
    // Extra trusted CA (tests); empty: the installation's setting.
    QString caFile;
};

struct ImageResult
{
    bool ok = false;
    QImage image;
    bool fromCache = false;
    // Portuguese text of the failure.
    QString error;
};

class ImageDownloader
{
public:
    // Blocking: cache, then the server. Call from a worker.
    static ImageResult fetch(const ImageRequest &request);
    // Returns at once; `done` runs on the context's thread unless the
    // context was destroyed first.
    static void start(const ImageRequest &request, QObject *context, std::function<void(const ImageResult &)> done);

    // Blanks in the file name (after the last "/") become "%20"; the rest of
    // the address is left as it is.
    static QString escapeFileName(const QString &url);
    static QString cacheFile(const ImageRequest &request);
};

} // namespace vx
