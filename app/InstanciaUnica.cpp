#include "app/InstanciaUnica.h"

#include "core/util/VendrixHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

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
    if (m_trava && m_adquirida)
        m_trava->unlock();
}

bool InstanciaUnica::adquirir()
{
    if (m_adquirida)
        return true;
    m_trava = std::make_unique<QLockFile>(m_arquivo);
    // A lock never goes stale by age: only a dead owner frees it.
    m_trava->setStaleLockTime(0);
    m_adquirida = m_trava->tryLock(0);
    if (!m_adquirida && m_trava->error() == QLockFile::LockFailedError) {
        // tryLock already removed a lock whose process is gone; one more try
        // covers a lock file left half-written.
        m_trava->removeStaleLockFile();
        m_adquirida = m_trava->tryLock(0);
    }
    return m_adquirida;
}

} // namespace vx::app
