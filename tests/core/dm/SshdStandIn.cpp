#include "tests/core/dm/SshdStandIn.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include <pwd.h>
#include <unistd.h>

namespace vx::test {

int PortaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

QString SshdStandIn::usuarioAtual()
{
    const passwd *pw = getpwuid(getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : qEnvironmentVariable("USER");
}

bool SshdStandIn::gerarChave(const QString &nome)
{
    const QString path = m_dir.filePath(nome);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".pub"));
    const int rc = QProcess::execute(QStringLiteral("ssh-keygen"),
                                     {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                      QStringLiteral("-N"), QString(), QStringLiteral("-f"), path});
    return rc == 0;
}

QString SshdStandIn::outraChave()
{
    if (!gerarChave(QStringLiteral("other_key")))
        return {};
    QFile f(m_dir.filePath(QStringLiteral("other_key.pub")));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).section(u' ', 0, 1);
}

SshdStandIn::SshdStandIn()
{
    const QString sshd = QStringLiteral("/usr/sbin/sshd");
    if (!QFileInfo(sshd).isExecutable()) {
        m_problema = QStringLiteral("sshd is not installed (package openssh-server); the tunnel tests need it");
        return;
    }
    if (!gerarChave(QStringLiteral("host_key")) || !gerarChave(QStringLiteral("client_key"))) {
        m_problema = QStringLiteral("ssh-keygen failed");
        return;
    }
    QFile::copy(m_dir.filePath(QStringLiteral("client_key.pub")), m_dir.filePath(QStringLiteral("authorized_keys")));
    {
        QFile pub(m_dir.filePath(QStringLiteral("host_key.pub")));
        pub.open(QIODevice::ReadOnly);
        m_chaveDoHost = QString::fromUtf8(pub.readAll()).section(u' ', 0, 1);
    }
    // sshd started by root insists on its privilege-separation folder.
    if (getuid() == 0)
        QDir().mkpath(QStringLiteral("/run/sshd"));

    m_porta = PortaLivre();
    const QString config = m_dir.filePath(QStringLiteral("sshd_config"));
    {
        QFile f(config);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nAuthorizedKeysFile %3\nPidFile %4\n"
                               "StrictModes no\nUsePAM no\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                               "PubkeyAuthentication yes\nAllowTcpForwarding yes\nPermitRootLogin prohibit-password\n"
                               "AllowUsers %5\n")
                    .arg(m_porta)
                    .arg(m_dir.filePath(QStringLiteral("host_key")), m_dir.filePath(QStringLiteral("authorized_keys")),
                         m_dir.filePath(QStringLiteral("sshd.pid")), usuarioAtual())
                    .toUtf8());
    }
    m_sshd.setProcessChannelMode(QProcess::MergedChannels);
    m_sshd.start(sshd, {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config});
    if (!m_sshd.waitForStarted(5000)) {
        m_problema = QStringLiteral("sshd did not start: ") + m_sshd.errorString();
        return;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        if (m_sshd.state() == QProcess::NotRunning) {
            m_problema = QStringLiteral("sshd ended: ") + QString::fromLocal8Bit(m_sshd.readAll());
            return;
        }
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_porta));
        if (probe.waitForConnected(100))
            return;
        m_sshd.waitForFinished(50);
    }
    m_problema = QStringLiteral("sshd did not listen on its port");
}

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
