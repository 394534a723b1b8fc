#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vx::test {

// An unprivileged OpenSSH server on 127.0.0.1 with keys made for the test:
// it accepts the client key (and nothing else) for the current user and
// allows local forwards.
class SshdStandIn
{
public:
    SshdStandIn();
    ~SshdStandIn();

    // Empty when the server runs; otherwise why it could not start.
    QString problema() const { return m_problema; }
    // The one problem that is the machine's and not the stand-in's.
    bool semSshd() const { return m_semSshd; }
    int porta() const { return m_porta; }
    QString chavePrivadaDoCliente() const { return m_dir.filePath(QStringLiteral("client_key")); }
    // "type base64" of the server's host key.
    QString chaveDoHost() const { return m_chaveDoHost; }
    static QString usuarioAtual();
    // A fresh key pair's public part, for a wrong host key.
    QString outraChave();

private:
    bool gerarChave(const QString &nome);
    // Starts sshd on the port: empty once it listens, else what it said.
    QString iniciar(quint16 porta);
    QTemporaryDir m_dir;
    QProcess m_sshd;
    int m_porta = 0;
    QString m_chaveDoHost;
    QString m_problema;
    bool m_semSshd = false;
};

int PortaLivre();

} // namespace vx::test
