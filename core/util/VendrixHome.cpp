#include "core/util/VendrixHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vx {

QString VendrixHome::path()
{
    QString home = qEnvironmentVariable("VENDRIX_HOME");
    if (home.isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty())
            data = QDir::homePath() + QStringLiteral("/.local/share");
        home = data + QStringLiteral("/vendrix");
    }
    home = QDir::cleanPath(home);
    QDir().mkpath(home);
    return home;
}

QString VendrixHome::file(const QString &relative)
{
    QString r = relative;
    r.replace(u'\\', u'/');
    while (r.startsWith(u'/'))
        r.remove(0, 1);
    return path() + u'/' + r;
}

QString VendrixHome::folder(const QString &configured, const QString &fallback)
{
    QString f = configured.trimmed();
    f.replace(u'\\', u'/');
    if (f.isEmpty())
        return file(fallback);
    if (QDir::isAbsolutePath(f))
        return QDir::cleanPath(f);
    return QDir::cleanPath(file(f));
}

QString VendrixHome::programName()
{
    if (QCoreApplication::instance()) {
        const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        if (!exe.isEmpty())
            return exe;
    }
    return QStringLiteral("vendrix");
}

} // namespace vx
