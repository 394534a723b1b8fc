#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QGuiApplication>
#include <QScreen>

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
    // The independent checkers only see what was written: a lost artifact
    // would pass them by, so a failed write fails the test that made it.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        ADD_FAILURE() << "could not write the artifact " << path.toStdString() << ": " << f.errorString().toStdString();
    return path;
}

QByteArray readFile(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << fileName.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size()) << fileName.toStdString();
}

QString programOutput(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QScreen *testScreen(int width, int height)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->geometry().size() == QSize(width, height))
            return s;
    return nullptr;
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
