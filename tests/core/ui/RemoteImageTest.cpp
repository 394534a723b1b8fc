#include "core/ui/ImagemRemota.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPixmap>

using namespace vx;
using namespace vx::test;

namespace {

// Encodes a 10 by 10 picture in memory. The tests compare its size and not its colour, which lossy
// JPEG need not keep exactly.
QByteArray picture(const char *format, QColor colour)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class RemoteImages : public GuiTest
{
protected:
    // Gives the program the test authority's certificate file through the environment. TearDown
    // removes the variable again, so that later tests in the same process do not inherit it.
    void SetUp() override { qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8()); }
    void TearDown() override { qunsetenv("VENDRIX_EXTRA_CA"); }

    // Runs the events until the download's callback came; the limit only guards a hang.
    ::testing::AssertionResult terminou(const std::optional<bool> &done)
    {
        // An empty optional means that the callback has not run, which keeps a download that
        // failed (false) apart from one still under way.
        if (waitUntil([&] { return done.has_value(); }, 60000))
            return ::testing::AssertionSuccess();
        // The count tells a request that never reached the server from one whose answer got lost.
        return ::testing::AssertionFailure() << "the download did not end within 60 s; requests the server saw: "
                                             << m_server.requestCount();
    }

    ScopedHome m_home;
    StandInServer m_server;
};

TEST_F(RemoteImages, ThePictureArrivesWithoutHoldingTheScreen)
{
    StandInResponse late = StandInResponse::bytes("image/jpeg", picture("JPEG", Qt::red));
    // Leaves time for the two checks made before the picture is there.
    late.delayMs = 300;
    // The route uses the encoded path while the caller passes one with spaces, so the download has
    // to turn each space into %20 to be answered.
    m_server.route("GET", "/fotos/arroz%20tipo%201.jpg", late);
    QLabel label;
    std::optional<bool> done;
    BaixaImagemJpg(m_server.url(QStringLiteral("/fotos/arroz tipo 1.jpg")), &label, [&](bool ok) { done = ok; });
    EXPECT_FALSE(done.has_value()) << "the call returns before the answer";
    EXPECT_TRUE(label.pixmap().isNull());
    ASSERT_TRUE(terminou(done));
    EXPECT_TRUE(*done);
    EXPECT_EQ(label.pixmap().size(), QSize(10, 10));
    EXPECT_TRUE(dialogs().shown().isEmpty());
    EXPECT_EQ(m_server.lastRequest().header("Accept"), "image/*,*/*;q=0.8");
}

TEST_F(RemoteImages, AFailureSaysSoAndKeepsThePreviousPicture)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &, QLabel *, std::function<void(bool)>)> download;
        // Empty for the silent variants, which must report the failure through the callback alone.
        QString message;
    };
    const Case cases[] = {
        {"JPEG", BaixaImagemJpg, QStringLiteral("Erro ao carregar imagem: O servidor respondeu com o código 404.")},
        {"PNG", BaixaImagemPng, QStringLiteral("Erro ao carregar a imagem: O servidor respondeu com o código 404.")},
        {"silent PNG", BaixaImagemPngSilenciosa, QString()},
        {"silent JPEG", BaixaImagemJpgSilenciosa, QString()},
    };
    m_server.route("GET", "/falta", StandInResponse::text(404, "nao ha"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().clear();
        // Scripted only where a box is expected.
        if (!c.message.isEmpty())
            dialogs().answer(QStringLiteral("OK"));
        QLabel label;
        // 3 by 3, so it cannot be confused with a downloaded picture or with a cleared label.
        QPixmap previous(3, 3);
        previous.fill(Qt::blue);
        label.setPixmap(previous);
        std::optional<bool> done;
        c.download(m_server.url(QStringLiteral("/falta")), &label, [&](bool ok) { done = ok; });
        ASSERT_TRUE(terminou(done));
        EXPECT_FALSE(*done) << "no picture, no success";
        EXPECT_EQ(label.pixmap().size(), QSize(3, 3));
        // Comparing the whole list also catches a second box, or a box from a silent variant.
        EXPECT_EQ(dialogs().texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(RemoteImages, SilentDownloadOfSomethingElseThanAPicture)
{
    // Status 200 with HTML in it: success depends on the content being a picture, not on the
    // status or the file name.
    m_server.route("GET", "/banner.png", StandInResponse::text(200, "<html>manutencao</html>"));
    // The target is a valid picture. Had the redirect been followed, the label would be filled and
    // the callback would report true, so the checks below show that it is not followed.
    m_server.route("GET", "/movido.png", StandInResponse::redirect("/banner-ok.png"));
    m_server.route("GET", "/banner-ok.png", StandInResponse::bytes("image/png", picture("PNG", Qt::green)));
    for (const char *path : {"/banner.png", "/movido.png"}) {
        SCOPED_TRACE(path);
        QLabel label;
        std::optional<bool> done;
        BaixaImagemPngSilenciosa(m_server.url(QString::fromLatin1(path)), &label, [&](bool ok) { done = ok; });
        ASSERT_TRUE(terminou(done));
        EXPECT_FALSE(*done);
        EXPECT_TRUE(label.pixmap().isNull());
        EXPECT_EQ(m_server.lastRequest().header("User-Agent"), "Mozilla/5.0");
    }
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(RemoteImages, ALabelClosedBeforeTheAnswerIsLeftAlone)
{
    StandInResponse late = StandInResponse::bytes("image/png", picture("PNG", Qt::red));
    late.delayMs = 200;
    m_server.route("GET", "/p.png", late);
    // Lives outside the inner block because the callback refers to it and, if it did run, would do
    // so after that block.
    bool called = false;
    {
        // Destroyed at the end of the block, while the server is still holding back its answer.
        QLabel label;
        BaixaImagemPng(m_server.url(QStringLiteral("/p.png")), &label, [&](bool) { called = true; });
    }
    // Three times the server's delay, so the answer has time to arrive before the check that
    // nothing was called.
    processEvents(600);
    EXPECT_FALSE(called);
}
