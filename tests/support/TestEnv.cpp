#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>

namespace vx::test {

QString artifactDir(const QString &area)
{
    QString root = qEnvironmentVariable("VENDRIX_TEST_ARTIFACTS");
    if (root.isEmpty())
        root = QStringLiteral(VX_BINARY_DIR "/test-artifacts");
    const QString dir = root + u'/' + area;
    QDir().mkpath(dir);
    return dir;
}

QString writeArtifact(const QString &area, const QString &name, const QByteArray &bytes)
{
    const QString path = artifactDir(area) + u'/' + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

QByteArray readFile(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ScopedHome::ScopedHome()
    : m_previous(qgetenv("VENDRIX_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("VENDRIX_HOME"))
{
    qputenv("VENDRIX_HOME", m_dir.path().toUtf8());
}

ScopedHome::~ScopedHome()
{
    if (m_hadPrevious)
        qputenv("VENDRIX_HOME", m_previous);
    else
        qunsetenv("VENDRIX_HOME");
}

} // namespace vx::test
