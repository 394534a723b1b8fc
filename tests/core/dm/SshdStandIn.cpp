/*
 * Runs a real sshd on the loopback address for the tunnel tests, with its keys and configuration
 * in a temporary folder. The constructor makes the host and client keys, authorises the client's
 * and starts the server on a free port. A missing sshd, a failed key or a failed start is not
 * thrown but kept in m_problema, so a test has to look at problema() before it uses the port. The
 * destructor stops the server.
 */
#include "tests/core/dm/SshdStandIn.h"

#include "tests/support/TestEnv.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

namespace vx::test {

// A port the tunnel's client is told to forward from: like sshd's own, it
// must be named before anything binds it.
int PortaLivre()
{
    return PortaLivreParaServidor();
}

QString SshdStandIn::usuarioAtual()
{
    // getpwuid gives null for a user id without an account entry, as can happen in a container;
    // the environment is then the fallback.
    const passwd *pw = getpwuid(getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : qEnvironmentVariable("USER");
}

bool SshdStandIn::gerarChave(const QString &nome)
{
    const QString path = m_dir.filePath(nome);
    // ssh-keygen asks before it overwrites a key, which would block the run, so an earlier pair of
    // that name is removed first.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".pub"));
    // execute waits for the end and gives a negative value when the program cannot start or
    // crashes, so that counts as failure too.
    const int rc = QProcess::execute(QStringLiteral("ssh-keygen"),
                                     {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                      QStringLiteral("-N"), QString(), QStringLiteral("-f"), path});
    return rc == 0;
}

// Each call replaces the previous pair; an empty result means that no key could be made.
QString SshdStandIn::outraChave()
{
    if (!gerarChave(QStringLiteral("other_key")))
        return {};
    QFile f(m_dir.filePath(QStringLiteral("other_key.pub")));
    f.open(QIODevice::ReadOnly);
    // Keeps the first two fields, type and base64, and drops the comment: "ssh-ed25519 AAAA
    // user@host" becomes "ssh-ed25519 AAAA".
    return QString::fromUtf8(f.readAll()).section(u' ', 0, 1);
}

SshdStandIn::SshdStandIn()
{
    if (!QFileInfo(QStringLiteral("/usr/sbin/sshd")).isExecutable()) {
        m_problema = QStringLiteral("sshd is not installed (package openssh-server); the tunnel tests need it");
        m_semSshd = true;
        return;
    }
    if (!gerarChave(QStringLiteral("host_key")) || !gerarChave(QStringLiteral("client_key"))) {
        m_problema = QStringLiteral("ssh-keygen failed");
        return;
    }
    // A public key file is already a valid line of authorized_keys, so a plain copy is enough.
    QFile::copy(m_dir.filePath(QStringLiteral("client_key.pub")), m_dir.filePath(QStringLiteral("authorized_keys")));
    {
        QFile pub(m_dir.filePath(QStringLiteral("host_key.pub")));
        pub.open(QIODevice::ReadOnly);
        m_chaveDoHost = QString::fromUtf8(pub.readAll()).section(u' ', 0, 1);
    }
    // sshd started by root insists on its privilege-separation folder.
    if (getuid() == 0)
        QDir().mkpath(QStringLiteral("/run/sshd"));

    // sshd cannot take port 0 and say which it got.
    QString erro;
    m_porta = IniciarNumaPortaLivre([this](quint16 porta) { return iniciar(porta); }, erro);
    if (m_porta == 0)
        m_problema = QStringLiteral("sshd: ") + erro;
}

QString SshdStandIn::iniciar(quint16 porta)
{
    const QString sshd = QStringLiteral("/usr/sbin/sshd");
    const QString config = m_dir.filePath(QStringLiteral("sshd_config"));
    {
        // The inner block closes the file, and so flushes it, before sshd reads it. Truncating
        // lets a further try on another port replace the whole text.
        QFile f(config);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // StrictModes is off because sshd would otherwise judge the ownership and modes of the
        // folders above the key file.
        f.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nAuthorizedKeysFile %3\nPidFile %4\n"
                               "StrictModes no\nUsePAM no\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                               "PubkeyAuthentication yes\nAllowTcpForwarding yes\nPermitRootLogin prohibit-password\n"
                               "AllowUsers %5\n")
                    .arg(porta)
                    .arg(m_dir.filePath(QStringLiteral("host_key")), m_dir.filePath(QStringLiteral("authorized_keys")),
                         m_dir.filePath(QStringLiteral("sshd.pid")), usuarioAtual())
                    .toUtf8());
    }
    m_sshd.setProcessChannelMode(QProcess::MergedChannels);
    // With -D sshd stays in the foreground, so the state of m_sshd is that of the server itself.
    // With -e it logs to standard error, which the merged channels bring into readAll.
    m_sshd.start(sshd, {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config});
    if (!m_sshd.waitForStarted(30000))
        return QStringLiteral("it did not start: ") + m_sshd.errorString();
    // sshd says so once it listens, or ends when it cannot bind; the limit
    // is only a guard against a hang.
    QString saida;
    QDeadlineTimer limite(60000);
    // The output is gathered across reads, since the awaited words may arrive in pieces.
    while (!saida.contains(QStringLiteral("Server listening on"))) {
        if (m_sshd.state() == QProcess::NotRunning || limite.hasExpired()) {
            saida += QString::fromLocal8Bit(m_sshd.readAll());
            if (m_sshd.state() != QProcess::NotRunning) {
                saida += QStringLiteral(" (no word of listening within a minute)");
                m_sshd.kill();
                m_sshd.waitForFinished(5000);
            }
            // An empty text would mean success to the caller, so a silent end gets words of its
            // own.
            return saida.isEmpty() ? QStringLiteral("it ended without a word") : saida;
        }
        // Waits a second at most, so that an ended process or a passed limit is noticed soon.
        m_sshd.waitForReadyRead(int(std::min<qint64>(limite.remainingTime(), 1000)));
        saida += QString::fromLocal8Bit(m_sshd.readAll());
    }
    return {};
}

// Asks sshd to end and kills it if it has not done so within three seconds. The folder m_dir is
// declared before m_sshd and is therefore removed after the process object is gone.
SshdStandIn::~SshdStandIn()
{
    if (m_sshd.state() != QProcess::NotRunning) {
        m_sshd.terminate();
        if (!m_sshd.waitForFinished(3000)) {
            m_sshd.kill();
            m_sshd.waitForFinished(3000);
        }
    }
}

} // namespace vx::test
