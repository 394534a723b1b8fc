#pragma once

#include "core/util/QtForward.h"

#include <QString>

#include <functional>
#include <memory>

namespace vx {

// Where the tunnel goes. The account and the server's host key are settings
// of the installation, in "ssh/vendrix_tunel.ini" (section TUNEL) of the
// Vendrix home, beside the private key "ssh/vendrix_client_key".
struct TConfiguracaoDoTunel
{
    static constexpr int PortaDoTunel = 15531;

    QString Usuario;       // USUARIO
    QString Servidor;      // SERVIDOR: the tunnel server's address
    int PortaSsh = 22;     // PORTA_SSH
    // CHAVE_DO_HOST: the server's public host key as "type base64"
    // (the first two fields of its .pub file). The client accepts no other.
    QString ChaveDoHost;
    int PortaLocal = PortaDoTunel;   // PORTA_LOCAL
    int PortaRemota = PortaDoTunel;  // PORTA_REMOTA, on the server's loopback
    QString ExecutavelSsh = QStringLiteral("ssh");  // SSH
    // ESPERA_DA_ABERTURA: how long the forward has, after the client starts,
    // to answer (ms). A slow link or a busy server may need more.
    int EsperaDaAbertura = 1500;

    static QString ArquivoDeConfiguracao();
    static QString ArquivoDaChave();
    static TConfiguracaoDoTunel Carregar();
};

// The SSH tunnel of the main connection: the system's OpenSSH client as a
// child process (no shell) forwarding a local port to the database on the
// tunnel server. Only the process started here is trusted as the tunnel: a
// listener found on the port beforehand is refused, since any local program
// could sit there and read the database login.
class TTunelSsh
{
public:
    // `status` shows the progress window's step (may be empty).
    explicit TTunelSsh(std::function<void(const QString &, const QString &)> status = {});
    ~TTunelSsh();
    TTunelSsh(const TTunelSsh &) = delete;
    TTunelSsh &operator=(const TTunelSsh &) = delete;

    // Raises vx::Error with the message for the login when the tunnel cannot
    // be established.
    void Abrir(const TConfiguracaoDoTunel &config);
    void Fechar();
    // This module's process is running and its forward answers.
    bool Ativo() const;
    bool ProcessoEmExecucao() const;
    // The forward answers; when it does not and our client has ended, the
    // process is released.
    bool VerificarAtivo();
    qint64 Pid() const;
    int PortaLocal() const { return m_portaLocal; }

    // A TCP connection to 127.0.0.1:porta can be opened within `esperaMs`.
    static bool PortaAcessivel(int porta, int esperaMs = 250);

private:
    QStringList argumentos(const TConfiguracaoDoTunel &config, const QString &knownHosts) const;

    std::function<void(const QString &, const QString &)> m_status;
    std::unique_ptr<QProcess> m_processo;
    QString m_knownHosts;
    int m_portaLocal = TConfiguracaoDoTunel::PortaDoTunel;
};

} // namespace vx
