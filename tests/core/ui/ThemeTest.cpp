#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vx;
using namespace vx::test;

namespace {

class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDate d) : day(d) {}
    QDateTime now() const override { return QDateTime(day, QTime(9, 0)); }
    QDate day;
};

void touch(const QString &name)
{
    QDir().mkpath(TStyles::pastaImagens());
    QFile f(TStyles::imagem(name));
    f.open(QIODevice::WriteOnly);
}

QString iniValue(const QString &key)
{
    return IniFile::load(VendrixHome::file(QStringLiteral("config.ini"))).value(QStringLiteral("Image"), key);
}

TStyles::Options at(QSize screen, const Clock &clock)
{
    TStyles::Options o;
    o.screen = screen;
    o.online = false;
    o.clock = &clock;
    return o;
}

} // namespace

TEST(Theme, ColoursAndFixedPictures)
{
    ScopedHome home;
    FixedClock clock(QDate(2025, 3, 10));
    TStyles t(at(QSize(1366, 768), clock));
    EXPECT_EQ(t.PrimaryColor, QColor(55, 101, 75));
    EXPECT_EQ(t.SecondaryColor, QColor(25, 71, 45));
    EXPECT_EQ(t.BackgroundColor, QColor(247, 247, 247));
    EXPECT_EQ(t.TextColor, QColor(0, 0, 0));
    EXPECT_EQ(t.ButtonColor, QColor(128, 128, 128));
    EXPECT_EQ(t.LogoVendas, TStyles::imagem(QStringLiteral("logo120x120.png")));
    EXPECT_EQ(t.LogoCaixa, TStyles::imagem(QStringLiteral("Vendrix70x70.png")));
    EXPECT_EQ(t.Icone, TStyles::imagem(QStringLiteral("Vendrix.ico")));
    EXPECT_EQ(t.logoComanda, TStyles::imagem(QStringLiteral("logocomanda.png")));
    EXPECT_TRUE(t.LogoVendas.startsWith(home.path() + QStringLiteral("/imagens/")));
}

TEST(Theme, LogoByExactScreenSize)
{
    const struct
    {
        QSize screen;
        const char *logo;
    } cases[] = {
        {{1920, 1080}, "background1920x1080.jpg"}, {{1366, 768}, "background1366X768.jpg"},
        {{1280, 768}, "background1280X768.jpg"},   {{1024, 768}, "background1024x768.jpg"},
        {{1280, 1024}, "background1280x720.jpg"},  {{1366, 700}, "background1280x720.jpg"},
    };
    ScopedHome home;
    FixedClock clock(QDate(2025, 3, 10));
    for (const auto &c : cases)
        EXPECT_EQ(TStyles(at(c.screen, clock)).Logomarca, TStyles::imagem(QString::fromLatin1(c.logo))) << c.logo;
}

TEST(Theme, FirstStartWithoutConfigIni)
{
    ScopedHome home;
    FixedClock clock(QDate(2025, 3, 10));
    TStyles t(at(QSize(1366, 768), clock));
    EXPECT_EQ(t.backgroundlogin, TStyles::imagem(QStringLiteral("bgmercadinho1366x768.jpg")));
    EXPECT_EQ(t.imgscreensaver, TStyles::imagem(QStringLiteral("screensaver800x600.bmp")));
    EXPECT_EQ(iniValue(QStringLiteral("ImageIndex")), QStringLiteral("0"));
    EXPECT_EQ(iniValue(QStringLiteral("CurrentWidth")), QStringLiteral("1366"));
    EXPECT_EQ(iniValue(QStringLiteral("CurrentImage")), QStringLiteral("bgmercadinho1366x768.jpg"));
    EXPECT_EQ(iniValue(QStringLiteral("ChangeDate")), QStringLiteral("13/03/2025"));
    EXPECT_EQ(iniValue(QStringLiteral("FirstUsedDate")), QStringLiteral("10/03/2025"));
    EXPECT_EQ(iniValue(QStringLiteral("CurrentScreenSaver")), QStringLiteral("screensaver800x600.bmp"));
}

TEST(Theme, BackgroundRotatesEveryThreeDaysAndOnAWidthChange)
{
    ScopedHome home;
    for (const char *name : {"bgloja1366x768.jpg", "bgpadaria1366x768.jpg", "bgzoo1366x768.jpg", "fundo1366x768.jpg",
                             "bgloja1920x1080.jpg"})
        touch(QString::fromLatin1(name));
    FixedClock clock(QDate(2025, 3, 10));
    const QSize screen(1366, 768);
    auto background = [&] { return QFileInfo(TStyles(at(screen, clock)).backgroundlogin).fileName(); };

    EXPECT_EQ(background(), QStringLiteral("bgmercadinho1366x768.jpg")) << "first start: the default name";
    EXPECT_EQ(background(), QStringLiteral("bgmercadinho1366x768.jpg")) << "second construction: kept";
    clock.day = clock.day.addDays(2);
    EXPECT_EQ(background(), QStringLiteral("bgmercadinho1366x768.jpg")) << "within three days: kept";
    clock.day = QDate(2025, 3, 13);
    EXPECT_EQ(background(), QStringLiteral("bgpadaria1366x768.jpg")) << "on the change date: next candidate";
    clock.day = QDate(2025, 3, 16);
    EXPECT_EQ(background(), QStringLiteral("bgzoo1366x768.jpg"));
    clock.day = QDate(2025, 3, 19);
    EXPECT_EQ(background(), QStringLiteral("bgloja1366x768.jpg")) << "wraps to the first after the last";
    EXPECT_EQ(iniValue(QStringLiteral("ImageIndex")), QStringLiteral("0"));

    // Another screen width changes the picture at once.
    EXPECT_EQ(QFileInfo(TStyles(at(QSize(1920, 1080), clock)).backgroundlogin).fileName(),
              QStringLiteral("bgloja1920x1080.jpg"));
    EXPECT_EQ(iniValue(QStringLiteral("CurrentWidth")), QStringLiteral("1920"));
}

// A login background kept at a web address is the address itself, in any
// letter case, until its day of change; a name with "imagens\" is a file
// of the pictures folder.
TEST(Theme, ALoginBackgroundAtAWebAddressIsKeptAsTheAddress)
{
    ScopedHome home;
    FixedClock clock(QDate(2025, 3, 10));
    const QSize screen(1366, 768);
    const auto comImagem = [&](const QString &imagem) {
        IniFile ini = IniFile::load(VendrixHome::file(QStringLiteral("config.ini")));
        ini.setValue(QStringLiteral("Image"), QStringLiteral("CurrentWidth"), QStringLiteral("1366"));
        ini.setValue(QStringLiteral("Image"), QStringLiteral("CurrentImage"), imagem);
        ini.setValue(QStringLiteral("Image"), QStringLiteral("ChangeDate"), QStringLiteral("12/03/2025"));
        ini.save(VendrixHome::file(QStringLiteral("config.ini")));
        return TStyles(at(screen, clock)).backgroundlogin;
    };
    EXPECT_EQ(comImagem(QStringLiteral(" https://fotos.exemplo.com.br/bg/loja.jpg ")),
              QStringLiteral("https://fotos.exemplo.com.br/bg/loja.jpg"));
    EXPECT_EQ(comImagem(QStringLiteral("HTTPS://FOTOS.EXEMPLO.COM.BR/LOJA.JPG")),
              QStringLiteral("HTTPS://FOTOS.EXEMPLO.COM.BR/LOJA.JPG"));
    EXPECT_EQ(comImagem(QStringLiteral("imagens\\bgloja1366x768.jpg")), TStyles::imagem(QStringLiteral("bgloja1366x768.jpg")));
}

TEST(Theme, A1280By1024ScreenUsesThe1280By768Pictures)
{
    ScopedHome home;
    touch(QStringLiteral("bgloja1280x768.jpg"));
    touch(QStringLiteral("bgloja1280x1024.jpg"));
    touch(QStringLiteral("screenloja1280x1024.bmp"));
    FixedClock clock(QDate(2025, 3, 10));
    QFile::remove(VendrixHome::file(QStringLiteral("config.ini")));
    TStyles first(at(QSize(1280, 1024), clock));
    EXPECT_EQ(first.backgroundlogin, TStyles::imagem(QStringLiteral("bgmercadinho1280x768.jpg")));
    EXPECT_EQ(first.imgscreensaver, TStyles::imagem(QStringLiteral("screenloja1280x1024.bmp")));
    clock.day = clock.day.addDays(3);
    EXPECT_EQ(TStyles(at(QSize(1280, 1024), clock)).backgroundlogin, TStyles::imagem(QStringLiteral("bgloja1280x768.jpg")));
}

TEST(Theme, ScreenSaverFromThePictureServerOnlyWhenOnLine)
{
    ScopedHome home;
    touch(QStringLiteral("screenpraia1366x768.bmp"));
    qputenv("VENDRIX_IMAGE_SERVER", "https://imagens.exemplo.com.br/");
    FixedClock clock(QDate(2025, 3, 10));
    TStyles::Options o = at(QSize(1366, 768), clock);
    o.online = true;
    EXPECT_EQ(TStyles(o).imgscreensaver, QStringLiteral("https://imagens.exemplo.com.br/ftp/img/screenpraia1366x768.bmp"));
    o.online = false;
    EXPECT_EQ(TStyles(o).imgscreensaver, TStyles::imagem(QStringLiteral("screenpraia1366x768.bmp")));
    qputenv("VENDRIX_IMAGE_SERVER", "");
}
