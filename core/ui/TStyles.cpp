/*
 * Builds a theme: colours, fonts and the paths of the pictures, none of which is opened or checked
 * here. The constructor settles screen size and date first, because the screen saver and login
 * background are chosen from them. The background choice is kept in an ini file, so a later start
 * either reuses it or moves to the next picture. A file-level pointer lets a registered theme
 * stand in front of the shared one, which is built on first use.
 */
#include "core/ui/TStyles.h"

#include "core/net/NetSettings.h"
#include "core/report/Fonte.h"
#include "core/net/NetworkChecks.h"
#include "core/util/Clock.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <mutex>

namespace vx {

namespace {

const QString Section = QStringLiteral("Image");
const QString DateFormat = QStringLiteral("dd/MM/yyyy");
// Not owned. Null means that no theme is registered and atual() falls back to Styles().
const TStyles *g_menuTheme = nullptr;

QString configIni()
{
    return VendrixHome::file(QStringLiteral("config.ini"));
}

// Files of the pictures folder with the extension, whose name holds the
// screen size and starts with the prefix (case-insensitive), by name.
QStringList candidates(const QString &pattern, const QString &size, const QString &prefix)
{
    QStringList out;
    const QStringList names = QDir(TStyles::pastaImagens()).entryList({pattern}, QDir::Files, QDir::Name);
    // The size is matched case-sensitively, unlike the prefix, so a name with "1366X768" is not
    // found for "1366x768".
    for (const QString &name : names)
        if (name.contains(size) && name.startsWith(prefix, Qt::CaseInsensitive))
            out << name;
    return out;
}

QString stripFolder(QString name)
{
    name.replace(u'\\', u'/');
    static const QString folder = QStringLiteral("imagens/");
    qsizetype at;
    // Repeats until no occurrence is left, in any case: "Imagens\bg1.jpg" becomes "bg1.jpg". Each
    // pass shortens the name, so the loop ends.
    while ((at = name.indexOf(folder, 0, Qt::CaseInsensitive)) >= 0)
        name.remove(at, folder.size());
    return name;
}

} // namespace

TStyles::TStyles() : TStyles(Options{}) {}

TStyles::TStyles(const Options &options)
{
    instalarFontes();
    QSize screen = options.screen;
    // A size with a zero or negative side counts as empty too. Without a primary screen, 1366x768
    // is assumed.
    if (screen.isEmpty()) {
        const QScreen *primary = QGuiApplication::primaryScreen();
        screen = primary ? primary->size() : QSize(1366, 768);
    }
    const QDate today = (options.clock ? *options.clock : SystemClock::instance()).today();
    DefineCoresPadrao();
    DefineImagensDeFundo(screen, today, options.online);

    const int w = screen.width();
    const int h = screen.height();
    // Also the picture for every size not matched below.
    QString logo = QStringLiteral("background1280x720.jpg");
    if (w == 1920 && h == 1080)
        logo = QStringLiteral("background1920x1080.jpg");
    else if (w == 1366 && h == 768)
        logo = QStringLiteral("background1366X768.jpg");
    else if (w == 1280 && h == 768)
        logo = QStringLiteral("background1280X768.jpg");
    else if (w == 1024 && h == 768)
        logo = QStringLiteral("background1024x768.jpg");
    Logomarca = imagem(logo);
    LogoVendas = imagem(QStringLiteral("logo120x120.png"));
    LogoCaixa = imagem(QStringLiteral("Vendrix70x70.png"));
    LogoImage = imagem(QStringLiteral("Vendrix70x70.png"));
    Icone = imagem(QStringLiteral("Vendrix.ico"));
    logoPreco = imagem(QStringLiteral("VendrixPreco.png"));
    logoTelaComanda = imagem(QStringLiteral("LogodaTelaComanda.png"));
    logoComanda = imagem(QStringLiteral("logocomanda.png"));
}

TStyles::~TStyles()
{
    // Clears the registration only if it is this theme's own, so atual() is not left with a
    // dangling pointer and another registered theme stays.
    if (g_menuTheme == this)
        g_menuTheme = nullptr;
}

void TStyles::DefineCoresPadrao()
{
    PrimaryColor = QColor(55, 101, 75);
    SecondaryColor = QColor(25, 71, 45);
    BackgroundColor = QColor(247, 247, 247);
    TextColor = QColor(0, 0, 0);
    ButtonColor = QColor(128, 128, 128);
}

void TStyles::DefineImagensDeFundo(QSize screen, const QDate &today, std::optional<bool> online)
{
    const int w = screen.width();
    int h = screen.height();

    QStringList savers = candidates(QStringLiteral("*.bmp"), QStringLiteral("%1x%2").arg(w).arg(h),
                                    QStringLiteral("screen"));
    // With several matches the first by name wins; there is no rotation here.
    const QString saver = savers.isEmpty() ? QStringLiteral("screensaver800x600.bmp") : savers.first();
    imgscreensaver = imagem(saver);
    const QString server = NetSettings::value(NetSettings::ServidorDeImagens);
    if (!server.isEmpty()) {
        QString base = server;
        // Trailing slashes go so that the joined path has just one: "srv//" gives
        // "srv/ftp/img/...".
        while (base.endsWith(u'/'))
            base.chop(1);
        const QString remote = base + QStringLiteral("/ftp/img/") + saver;
        if (online.has_value()) {
            if (*online)
                imgscreensaver = remote;
        } else {
            // The check waits on the network: it never holds up the screen
            // that is being built; the remote picture is used once it answers.
            m_context = std::make_unique<QObject>();
            // The callback writes through this, so its context object is a member and is destroyed
            // with the theme.
            NetworkChecks::ChecaInternetPorHeadAsync(m_context.get(), [this, remote](bool up) {
                if (up)
                    imgscreensaver = remote;
            });
        }
    }

    // Done after the screen-saver search, which uses the real height. From here on 1280x720 and
    // 1280x1024 both look for "1280x768" backgrounds.
    if (w == 1280)
        h = 768;
    const QString size = QStringLiteral("%1x%2").arg(w).arg(h);
    QStringList backgrounds = candidates(QStringLiteral("*.jpg"), size, QStringLiteral("bg"));
    if (backgrounds.isEmpty())
        backgrounds << QStringLiteral("bgpdv800x600.jpg");

    const QString path = configIni();
    // Must be read before the save below, which may create the file; it tells a first run from a
    // later one.
    const bool existed = QFileInfo::exists(path);
    QString current = existed ? QString() : QStringLiteral("bgmercadinho%1.jpg").arg(size);
    IniFile ini = IniFile::load(path);
    bool okWidth = false;
    int currentWidth = ini.value(Section, QStringLiteral("CurrentWidth")).toInt(&okWidth);
    if (!okWidth)
        currentWidth = -1;
    if (existed)
        current = ini.value(Section, QStringLiteral("CurrentImage"));
    bool okIndex = false;
    int index = ini.value(Section, QStringLiteral("ImageIndex")).toInt(&okIndex);
    if (!okIndex)
        index = -1;
    QDate change = QDate::fromString(ini.value(Section, QStringLiteral("ChangeDate")), DateFormat);
    // A missing, unreadable or past date becomes today, which makes the test below true.
    if (!change.isValid() || change < today)
        change = today;

    // Rotates when the date is due or the screen width changed; a change of height alone does not
    // count. Saved on the 10th, the choice holds through the 12th and moves on the 13th.
    if (change <= today || currentWidth != w) {
        // With three pictures, index 2 wraps to 0, and the -1 of a missing index starts at 0. A
        // stored -5 gives -1, which the next test raises to 0.
        index = (index + 1) % int(backgrounds.size());
        if (index < 0)
            index = 0;
        // On a first run the default name set above is kept and saved, although index 0 is stored
        // with it; the next rotation therefore takes index 1, if there is one.
        if (existed)
            current = backgrounds.at(index);
        ini.setValue(Section, QStringLiteral("CurrentWidth"), QString::number(w));
        ini.setValue(Section, QStringLiteral("CurrentImage"), current);
        ini.setValue(Section, QStringLiteral("CurrentScreenSaver"), saver);
        ini.setValue(Section, QStringLiteral("ImageIndex"), QString::number(index));
        ini.setValue(Section, QStringLiteral("FirstUsedDate"), today.toString(DateFormat));
        ini.setValue(Section, QStringLiteral("ChangeDate"), today.addDays(3).toString(DateFormat));
        try {
            ini.save(path);
        } catch (...) {
            // A read-only home only costs the rotation; the theme still works.
        }
    }
    // A picture at a web address is the login's to fetch; any other is a
    // file of "imagens".
    backgroundlogin = current.trimmed().startsWith(u"http", Qt::CaseInsensitive) ? current.trimmed()
                                                                                   : imagem(stripFolder(current));
}

TStyles &TStyles::Styles()
{
    // Built on the first call and kept until the program ends. Its constructor asks for the
    // primary screen, so a call before the application object exists gets the fallback size.
    static TStyles theme;
    return theme;
}

const TStyles &TStyles::atual()
{
    return g_menuTheme ? *g_menuTheme : Styles();
}

void TStyles::registrarDoMenu(const TStyles *theme)
{
    // Only the pointer is kept, so the caller keeps ownership. Null brings back the shared theme.
    g_menuTheme = theme;
}

void TStyles::instalarFontes()
{
    report::InstalarFontesSubstitutas();
}

QString TStyles::pastaImagens()
{
    return VendrixHome::file(QStringLiteral("imagens"));
}

QString TStyles::imagem(const QString &fileName)
{
    return pastaImagens() + u'/' + fileName;
}

} // namespace vx
