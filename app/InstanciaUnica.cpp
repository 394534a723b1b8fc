#include "app/InstanciaUnica.h"

#include "core/util/VendrixHome.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vx::app {

QString InstanciaUnica::arquivoDaTrava()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    QDir().mkpath(pasta);
    // Two homes are two installations: each may run its own copy.
    const QByteArray home = QDir(VendrixHome::path()).canonicalPath().toUtf8();
    const QString marca = QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha1).toHex().left(12));
    return QDir(pasta).filePath(QStringLiteral("Vendrix-%1.lock").arg(marca));
}

InstanciaUnica::InstanciaUnica()
    : m_arquivo(arquivoDaTrava())
{
}

InstanciaUnica::~InstanciaUnica()
{
    // The file stays: removing it would let a copy that opened it just now
    // lock a name no one else sees. Closing frees the lock.
    if (m_descritor >= 0)
        ::close(m_descritor);
}

bool InstanciaUnica::adquirir()
{
    if (m_adquirida)
        return true;
    const QByteArray nome = QFile::encodeName(m_arquivo);
    const int descritor = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descritor < 0)
        return false;
    // Another copy holds it (this program, or an earlier one through
    // QLockFile, which takes the same lock).
    if (::flock(descritor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descritor);
        return false;
    }
    // Who holds it, for a person looking; the lock is the kernel's, not this
    // text, so nothing needs to reach the disk. Written over the earlier
    // text and then cut to its own length, never emptied first: ext4 writes
    // a file emptied and written again back to the disk when it is closed,
    // and frees (on a disk mounted with discard, trims at once, waiting for
    // the device) the block the next start's emptying would let go.
    const QByteArray dono = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    if (::pwrite(descritor, dono.constData(), size_t(dono.size()), 0) == dono.size())
        (void)!::ftruncate(descritor, dono.size());
    m_descritor = descritor;
    m_adquirida = true;
    return true;
}

} // namespace vx::app
