/*
 * Helpers that give a test its surroundings: files to read and write, program output, a home
 * folder, loopback ports and a print scheduler. Problems are mostly reported as gtest failures
 * from inside the helpers, while the port search throws and the server start fills in an error
 * text. The environment decides where artifacts go and whether printing can be tested, and
 * ScopedHome changes that environment for the whole process until it is destroyed. For servers,
 * the kernel's ephemeral range is read first, a port outside it is probed, and the caller's start
 * function is then tried on it.
 */
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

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
    // `name` may hold subfolders of its own, which artifactDir has not made.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The independent checkers only see what was written: a lost artifact
    // would pass them by, so a failed write fails the test that made it.
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // open or short write leaves an earlier artifact as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        ADD_FAILURE() << "could not write the artifact " << path.toStdString() << ": " << f.errorString().toStdString();
    return path;
}

QByteArray readFile(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An ASSERT that fails returns from this function only; the caller goes on running.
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
    // Also fails when the program could not be started; whatever output was read is still
    // returned.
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

// The old value is saved before the body overwrites it. The flag is kept apart because qgetenv
// gives an empty array both for an unset variable and for one set to nothing.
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
    // sin_port stays 0, so the kernel picks a free port at bind; getsockname then reads back which
    // one. On failure porta() stays 0.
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

namespace {

// The first and last port the kernel hands out to outgoing connections.
std::pair<int, int> faixaEfemera()
{
    const QList<QByteArray> campos =
        readFile(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range")).simplified().split(' ');
    bool ok1 = false, ok2 = false;
    const int primeira = campos.value(0).toInt(&ok1), ultima = campos.value(1).toInt(&ok2);
    // Linux's default when the setting cannot be read.
    return ok1 && ok2 ? std::pair{primeira, ultima} : std::pair{32768, 60999};
}

bool livre(quint16 porta)
{
    // Close-on-exec keeps a child started meanwhile from inheriting the probe and holding the
    // port.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(porta);
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

} // namespace

quint16 PortaLivreParaServidor()
{
    const auto [primeira, ultima] = faixaEfemera();
    QList<quint16> fora;
    // An int counter, since a quint16 would wrap after 65535 and never end the loop. With the
    // range 32768 to 60999, the candidates are 1025 to 32767 and 61000 to 65535.
    for (int p = 1025; p <= 65535; ++p)
        if (p < primeira || p > ultima)
            fora.append(quint16(p));
    for (int tentativa = 0; tentativa < 200 && !fora.isEmpty(); ++tentativa) {
        const quint16 porta = fora.at(QRandomGenerator::global()->bounded(qsizetype(fora.size())));
        if (livre(porta))
            return porta;
    }
    throw std::runtime_error("no free port of 127.0.0.1 outside the ephemeral range");
}

quint16 IniciarNumaPortaLivre(const std::function<QString(quint16)> &iniciar, QString &erro)
{
    const int tentativas = 5;
    for (int i = 1;; ++i) {
        const quint16 porta = PortaLivreParaServidor();
        const QString dito = iniciar(porta);
        if (dito.isEmpty())
            return porta;
        // Any other message ends the search at once, as a new port would not cure it; the fifth
        // taken port ends it too.
        if (!dito.contains(QStringLiteral("Address already in use")) || i == tentativas) {
            erro = QStringLiteral("it did not listen on 127.0.0.1:%1 (try %2 of %3): %4")
                       .arg(porta)
                       .arg(i)
                       .arg(tentativas)
                       .arg(dito);
            return 0;
        }
    }
}

bool HaCupsDeTeste()
{
    if (!qEnvironmentVariable("VENDRIX_TEST_CUPS_SERVER").isEmpty())
        return true;
    // FAIL and GTEST_SKIP return without a value, which a bool function does not allow, hence the
    // void lambda.
    [] {
        if (qEnvironmentVariableIsSet("VENDRIX_TEST_REQUIRE_CUPS"))
            FAIL() << "VENDRIX_TEST_REQUIRE_CUPS is set but scripts/test started no CUPS scheduler";
        GTEST_SKIP() << "no private CUPS scheduler (run through scripts/test)";
    }();
    return false;
}

} // namespace vx::test
