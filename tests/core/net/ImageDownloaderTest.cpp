/*
 * Runs ImageDownloader::fetch against a local StandInServer loaded with prepared answers, then
 * checks the returned result, the requests the server recorded and the cache file on disk. The two
 * helpers build the picture bytes to serve and a request that trusts the test certificate
 * authority. A ScopedHome has to exist before fetch is called, because the cache path is derived
 * from the home directory and a file left by an earlier run would otherwise answer in place of the
 * server.
 */
#include "core/net/ImageDownloader.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace vx;
using namespace vx::test;

namespace {

// The buffer writes straight into the byte array, so the encoded picture is complete when save
// returns. The format is a Qt image writer name such as "PNG" or "JPEG"; without a writer for it,
// save fails and the array stays empty.
QByteArray picture(const char *format)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(25, 71, 45));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The result is a copy that tests adjust before fetching. The server's certificate comes from the
// test PKI, so the request has to name that CA file or the TLS handshake would be refused.
ImageRequest request(const StandInServer &server, const QString &path, ImageRequest::Format format)
{
    ImageRequest r;
    r.url = server.url(path);
    r.format = format;
    r.caFile = TestPki::instance().caFile();
    // A guard only: the stand-in answers in milliseconds.
    r.timeoutMs = 30000;
    return r;
}

} // namespace

TEST(ImageDownloader, APictureArrivesAndIsCachedUnderTheHome)
{
    ScopedHome home;
    StandInServer server;
    server.route("GET", "/ftp/img/produto.png", StandInResponse::bytes("image/png", picture("PNG")));
    const ImageRequest r = request(server, QStringLiteral("/ftp/img/produto.png"), ImageRequest::Format::Png);
    const ImageResult first = ImageDownloader::fetch(r);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.image.size(), QSize(8, 6));
    EXPECT_FALSE(first.fromCache);
    EXPECT_TRUE(ImageDownloader::cacheFile(r).startsWith(home.path()));
    EXPECT_TRUE(QFile::exists(ImageDownloader::cacheFile(r)));

    // The request is unchanged, so it maps to the cache file just written. The server's count
    // staying at 1 proves that no second trip was made, independently of the fromCache flag.
    const ImageResult second = ImageDownloader::fetch(r);
    EXPECT_TRUE(second.ok);
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(server.requestCount(), 1) << "a fresh cached copy saves the trip";
}

TEST(ImageDownloader, AFailedDownloadNeverReportsSuccess)
{
    struct Case
    {
        const char *name;
        StandInResponse response;
        ImageRequest::Format format;
        // A UTF-8 fragment of the user-facing message; it is searched for inside the error, so the
        // surrounding wording may change freely.
        const char *expected;
    };
    StandInResponse slow = StandInResponse::bytes("image/png", picture("PNG"));
    slow.delayMs = 30000;
    StandInResponse dropped;
    dropped.dropConnection = true;
    // Two cases need care with sizes. A PNG signature and its header chunk take 8 + 25 = 33 bytes,
    // so the first 40 bytes still look like a PNG at the start and only decoding shows the loss.
    // The oversized case is a valid picture followed by 4096 bytes, which alone exceed the 2048
    // limit set below, so size is the only ground for refusing it.
    const Case cases[] = {
        {"HTTP error", StandInResponse::text(404, "nao ha"), ImageRequest::Format::Png, "código 404"},
        {"not a picture", StandInResponse::text(200, "<html>erro</html>"), ImageRequest::Format::Png,
         "não é uma imagem PNG"},
        {"PNG where a JPEG is expected", StandInResponse::bytes("image/png", picture("PNG")),
         ImageRequest::Format::Jpeg, "não é uma imagem JPEG"},
        {"truncated picture", StandInResponse::bytes("image/png", picture("PNG").left(40)), ImageRequest::Format::Png,
         "não é uma imagem PNG"},
        {"too large", StandInResponse::bytes("image/png", picture("PNG") + QByteArray(4096, '\0')),
         ImageRequest::Format::Png, "excede o limite"},
        {"time-out", slow, ImageRequest::Format::Png, "Tempo de espera esgotado"},
        {"connection dropped", dropped, ImageRequest::Format::Png, "Falha de comunicação"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new home and server for each case matter because the cases share the path /img: a file
        // cached by one could otherwise hide the failure of the next.
        ScopedHome home;
        StandInServer server;
        server.route("GET", "/img", c.response);
        ImageRequest r = request(server, QStringLiteral("/img"), c.format);
        r.maxBytes = 2048;
        // Only the late answer meets a short limit: the others must fail for
        // their own reason, however slow the machine.
        if (c.response.delayMs > 0)
            r.timeoutMs = 400;
        const ImageResult result = ImageDownloader::fetch(r);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.image.isNull());
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.expected))) << result.error.toStdString();
        EXPECT_FALSE(QFile::exists(ImageDownloader::cacheFile(r))) << "a failure is never cached";
    }
}

TEST(ImageDownloader, AnUntrustedServerGivesNoPicture)
{
    ScopedHome home;
    // The request still names the test CA, which did not sign this certificate. The route serves a
    // valid picture, so trust is the only thing that can fail.
    StandInServer server({.certificate = StandInServer::SelfSigned});
    server.route("GET", "/img", StandInResponse::bytes("image/png", picture("PNG")));
    const ImageResult result =
        ImageDownloader::fetch(request(server, QStringLiteral("/img"), ImageRequest::Format::Png));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("não é confiável")));
}

TEST(ImageDownloader, RequestHeadersAndRedirectRules)
{
    ScopedHome home;
    StandInServer server;
    server.route("GET", "/antiga.jpg", StandInResponse::redirect("/nova.jpg"));
    server.route("GET", "/nova.jpg", StandInResponse::bytes("image/jpeg", picture("JPEG")));
    ImageRequest r = request(server, QStringLiteral("/antiga.jpg"), ImageRequest::Format::Jpeg);
    r.userAgent = QStringLiteral("Mozilla/5.0");
    r.acceptImages = true;
    // With the cache on, the second fetch below could be answered from disk and would not meet the
    // redirect at all.
    r.useCache = false;
    ASSERT_TRUE(ImageDownloader::fetch(r).ok);
    // The last request is the second hop, so the header checks that follow also show that the
    // headers survive the redirect.
    EXPECT_EQ(server.lastRequest().path, "/nova.jpg");
    EXPECT_EQ(server.lastRequest().header("User-Agent"), "Mozilla/5.0");
    EXPECT_EQ(server.lastRequest().header("Accept"), "image/*,*/*;q=0.8");

    // The same address now ends at the redirect itself, whose status 302 is reported as an error.
    r.followRedirects = false;
    const ImageResult stay = ImageDownloader::fetch(r);
    EXPECT_FALSE(stay.ok);
    EXPECT_TRUE(stay.error.contains(QStringLiteral("302")));
}

// Only blanks after the last slash become %20: the one in "minhas fotos" stays. A text without a
// slash comes back unchanged.
TEST(ImageDownloader, BlanksAreEscapedInTheFileNameOnly)
{
    EXPECT_EQ(ImageDownloader::escapeFileName(QStringLiteral("https://h/minhas fotos/foto nova 1.jpg")),
              QStringLiteral("https://h/minhas fotos/foto%20nova%201.jpg"));
    EXPECT_EQ(ImageDownloader::escapeFileName(QStringLiteral("sem barra.jpg")), QStringLiteral("sem barra.jpg"));

    ScopedHome home;
    StandInServer server;
    server.route("GET", "/img/foto%20nova.jpg", StandInResponse::bytes("image/jpeg", picture("JPEG")));
    ImageRequest r = request(server, QString(), ImageRequest::Format::Jpeg);
    // Replaces the address built from the empty path above. The server must see %20 exactly once;
    // escaping the percent sign again would give %2520 and miss the route.
    r.url = ImageDownloader::escapeFileName(server.url(QStringLiteral("/img/foto nova.jpg")));
    const ImageResult result = ImageDownloader::fetch(r);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(server.lastRequest().target, "/img/foto%20nova.jpg");
}
