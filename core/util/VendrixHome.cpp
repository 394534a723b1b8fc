#include "core/util/VendrixHome.h"

#include "core/util/Setting.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace vx {

namespace {

constexpr QFileDevice::Permissions DoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions PastaDoDono = DoDono | QFileDevice::ExeOwner;

QFileDevice::Permissions modoDaPasta(bool grupo)
{
    return grupo ? PastaDoDono | QFileDevice::ReadGroup | QFileDevice::ExeGroup : PastaDoDono;
}

// The mode bits of `caminho` itself (a link is not followed), or -1 when
// it cannot be read.
int modoAtual(const QString &caminho)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

bool somenteDoDono(const QString &arquivo)
{
    return modoAtual(arquivo) == 0600;
}

} // namespace

const Setting &VendrixHome::GrupoDaLoja()
{
    static const Setting s{.group = u"Seguranca"_s,
                           .key = u"GrupoDaLoja"_s,
                           .kind = Setting::Kind::Flag,
                           .fallback = u"false"_s,
                           .label = u"Pasta do Vendrix legível pelo grupo da loja"_s,
                           .environment = "VENDRIX_GRUPO_DA_LOJA"};
    return s;
}

VendrixHome::Protecao VendrixHome::ProtegerArquivos()
{
    const bool grupo = GrupoDaLoja().flag();
    ::umask(grupo ? 027 : 077);
    Protecao feito;
    const auto protegerArquivo = [&feito](const QString &arquivo) {
        ++feito.examinados;
        if (!somenteDoDono(arquivo)) {
            SomenteDoDono(arquivo);
            ++feito.protegidos;
        }
    };
    const QString home = path();
    QFile::setPermissions(home, modoDaPasta(grupo));
    for (const char *arquivo : {"vendrix.db", "vendrix.db-wal", "vendrix.db-shm", "vendrix.db-journal"})
        if (QFileInfo::exists(file(QString::fromLatin1(arquivo))))
            protegerArquivo(file(QString::fromLatin1(arquivo)));
    for (const QFileInfo &log : QDir(home).entryInfoList({u"*.log"_s, u"*.ini"_s}, QDir::Files))
        protegerArquivo(log.filePath());
    // The log folder keeps a file a day of each log, so a shop's months of
    // them are walked only when they may not all be the owner's yet: a folder
    // not in its mode was left by an earlier version or by the other setting
    // (its mode is set after the walk, so a walk cut short is done again),
    // and the shop group's mask lets the group read what a log writer makes.
    // In a folder already in its mode under the owner's mask, every file was
    // made the owner's by the last walk or made since under that mask.
    const QString pastaDosLogs = file(u"Log"_s);
    const bool percorrerLogs = grupo || modoAtual(pastaDosLogs) != 0700;
    // The folders the installer and the program make in the home (Log, NFC,
    // the fiscal ones) are kept as the home is.
    for (const QFileInfo &pasta : QDir(home).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!pasta.isSymLink() && pasta.filePath() != pastaDosLogs)
            QFile::setPermissions(pasta.filePath(), modoDaPasta(grupo));
    if (percorrerLogs) {
        QDirIterator logs(pastaDosLogs, QDir::Files, QDirIterator::Subdirectories);
        while (logs.hasNext())
            protegerArquivo(logs.next());
    }
    if (QFileInfo(pastaDosLogs).isDir() && !QFileInfo(pastaDosLogs).isSymLink())
        QFile::setPermissions(pastaDosLogs, modoDaPasta(grupo));
    return feito;
}

void VendrixHome::SomenteDoDono(const QString &arquivo)
{
    QFile::setPermissions(arquivo, DoDono);
}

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
    if (!QFileInfo::exists(home) && QDir().mkpath(home))
        QFile::setPermissions(home, modoDaPasta(GrupoDaLoja().flag()));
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
