#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QGuiApplication>
#include <QScreen>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

PortaRecusada::PortaRecusada() : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&endereco), tamanho) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
        ADD_FAILURE() << "no port of 127.0.0.1 could be bound";
    else
        m_porta = ntohs(endereco.sin_port);
}

PortaRecusada::~PortaRecusada()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace vx::test
