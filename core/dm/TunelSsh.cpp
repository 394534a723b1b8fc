/*
 * Keeps one ssh child process that forwards a local port, and ties its life to a TTunelSsh object.
 * Carregar reads the settings, Abrir checks them, writes the expected host key to a file, starts
 * the client and polls the port until it answers. The process, the path of that key file and the
 * local port are the shared state: Fechar releases the first two, and the status methods probe the
 * third. A vx::Error raised while opening passes through Fechar before it reaches the caller.
 */
#include "core/dm/TunelSsh.h"

#include "core/net/Rede.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/TLog.h"
#include "core/util/VendrixHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace vx {

namespace {

namespace Constants {
// Wait for the client to end after it was told to terminate.
constexpr int EsperaDoFechamento = 3000;
// The name under which the host key is checked, whatever the address.
const char *const AliasDoHost = "vendrix-tunel";
} // namespace Constants

// Also called from the catch block of Abrir, where an exception from the log would replace the
// Error about to be rethrown.
void log(const QString &text)
{
    try {
        TLog::Logar(QStringLiteral("TDM"), text, true, 0);
    } catch (...) {
        // The tunnel's own failure is what the user must see.
    }
}

} // namespace

QString TConfiguracaoDoTunel::ArquivoDeConfiguracao()
{
    return VendrixHome::file(QStringLiteral("ssh/vendrix_tunel.ini"));
}

QString TConfiguracaoDoTunel::ArquivoDaChave()
{
    return VendrixHome::file(QStringLiteral("ssh/vendrix_client_key"));
}

TConfiguracaoDoTunel TConfiguracaoDoTunel::Carregar()
{
    TConfiguracaoDoTunel c;
    const IniFile ini = IniFile::load(ArquivoDeConfiguracao());
    const QString s = QStringLiteral("TUNEL");
    // Missing, non-numeric or out-of-range values fall back silently: PORTA_SSH=70000 gives 22.
    // The same range applies to ESPERA_DA_ABERTURA, so the wait cannot exceed 65535 ms.
    const auto number = [&](const char *key, int fallback) {
        bool ok = false;
        const int v = ini.value(s, QString::fromLatin1(key)).trimmed().toInt(&ok);
        return ok && v > 0 && v < 65536 ? v : fallback;
    };
    c.Usuario = ini.value(s, QStringLiteral("USUARIO")).trimmed();
    c.Servidor = ini.value(s, QStringLiteral("SERVIDOR")).trimmed();
    // simplified() reduces any run of blanks to one space, which the split on a single space in
    // Abrir relies on.
    c.ChaveDoHost = ini.value(s, QStringLiteral("CHAVE_DO_HOST")).simplified();
    c.PortaSsh = number("PORTA_SSH", 22);
    c.PortaLocal = number("PORTA_LOCAL", PortaDoTunel);
    c.PortaRemota = number("PORTA_REMOTA", PortaDoTunel);
    c.EsperaDaAbertura = number("ESPERA_DA_ABERTURA", c.EsperaDaAbertura);
    const QString exe = ini.value(s, QStringLiteral("SSH")).trimmed();
    if (!exe.isEmpty())
        c.ExecutavelSsh = exe;
    return c;
}

TTunelSsh::TTunelSsh(std::function<void(const QString &, const QString &)> status) : m_status(std::move(status)) {}

TTunelSsh::~TTunelSsh()
{
    Fechar();
}

bool TTunelSsh::PortaAcessivel(int porta, int esperaMs)
{
    return PortaTcpAberta(QStringLiteral("127.0.0.1"), quint16(porta), esperaMs);
}

// A process that is still starting counts as running, since only NotRunning is excluded.
bool TTunelSsh::ProcessoEmExecucao() const
{
    return m_processo && m_processo->state() != QProcess::NotRunning;
}

qint64 TTunelSsh::Pid() const
{
    return ProcessoEmExecucao() ? m_processo->processId() : 0;
}

bool TTunelSsh::Ativo() const
{
    // The process is tested first, so without a client no time is spent on a connection attempt.
    return ProcessoEmExecucao() && PortaAcessivel(m_portaLocal);
}

// Releases only a client that has already ended. One that still runs while its port is silent is
// left alone and the answer is just false; a port that answers without our client running also
// gives false.
bool TTunelSsh::VerificarAtivo()
{
    const bool acessivel = PortaAcessivel(m_portaLocal);
    if (!acessivel && m_processo && !ProcessoEmExecucao())
        Fechar();
    return acessivel && ProcessoEmExecucao();
}

// Can be called at any time and repeatedly, as each part is skipped when there is nothing to
// release. It may block for up to 6 seconds: 3 after the polite request and 3 after the kill.
void TTunelSsh::Fechar()
{
    if (m_processo) {
        if (m_processo->state() != QProcess::NotRunning) {
            m_processo->terminate();
            if (!m_processo->waitForFinished(Constants::EsperaDoFechamento)) {
                m_processo->kill();
                m_processo->waitForFinished(Constants::EsperaDoFechamento);
            }
        }
        m_processo.reset();
    }
    // Handled apart from the process, because opening can fail after the path is set but before a
    // client exists. The file goes only after the client has ended.
    if (!m_knownHosts.isEmpty()) {
        QFile::remove(m_knownHosts);
        m_knownHosts.clear();
    }
}

// The arguments form a list handed straight to the process, so no value needs shell quoting.
QStringList TTunelSsh::argumentos(const TConfiguracaoDoTunel &c, const QString &knownHosts) const
{
    const auto opt = [](const QString &v) { return QStringList{QStringLiteral("-o"), v}; };
    QStringList a;
    // -F /dev/null: no user or system client settings can loosen the checks.
    a << QStringLiteral("-F") << QStringLiteral("/dev/null") << QStringLiteral("-q") << QStringLiteral("-T")
      << QStringLiteral("-N");
    a << QStringLiteral("-L")
      << QStringLiteral("127.0.0.1:%1:127.0.0.1:%2").arg(c.PortaLocal).arg(c.PortaRemota);
    a << QStringLiteral("-p") << QString::number(c.PortaSsh);
    a << QStringLiteral("-i") << TConfiguracaoDoTunel::ArquivoDaChave();
    // BatchMode and the disabled password methods keep ssh from waiting for an answer nobody can
    // type, as its input is the null device. HostKeyAlias must match the name Abrir writes in the
    // known hosts file, or the key is not found and strict checking refuses the server.
    // ExitOnForwardFailure ends the client when the local port cannot be bound, which the loop in
    // Abrir notices. Three unanswered probes 30 seconds apart end a dead connection after about 90
    // seconds.
    a << opt(QStringLiteral("IdentitiesOnly=yes")) << opt(QStringLiteral("BatchMode=yes"))
      << opt(QStringLiteral("PasswordAuthentication=no")) << opt(QStringLiteral("KbdInteractiveAuthentication=no"))
      << opt(QStringLiteral("StrictHostKeyChecking=yes"))
      << opt(QStringLiteral("UserKnownHostsFile=") + knownHosts)
      << opt(QStringLiteral("GlobalKnownHostsFile=/dev/null"))
      << opt(QStringLiteral("HostKeyAlias=") + QLatin1String(Constants::AliasDoHost))
      << opt(QStringLiteral("UpdateHostKeys=no")) << opt(QStringLiteral("LogLevel=ERROR"))
      << opt(QStringLiteral("ExitOnForwardFailure=yes")) << opt(QStringLiteral("ServerAliveInterval=30"))
      << opt(QStringLiteral("ServerAliveCountMax=3"));
    // "--" ends the options: whatever the INI holds, the destination is
    // never read as one.
    a << QStringLiteral("--") << QStringLiteral("%1@%2").arg(c.Usuario, c.Servidor);
    return a;
}

void TTunelSsh::Abrir(const TConfiguracaoDoTunel &c)
{
    try {
        // Set before anything else because the probes here and in Ativo and VerificarAtivo use
        // this port, not the configuration's.
        m_portaLocal = c.PortaLocal;
        // A working tunnel is kept. If the new configuration names another local port, the probe
        // looks at that one, and when it is silent the old client is closed below.
        if (ProcessoEmExecucao() && PortaAcessivel(m_portaLocal))
            return;
        // Our own client has to be gone before the next probe; otherwise its listener would be
        // taken for another program's.
        Fechar();
        if (PortaAcessivel(m_portaLocal)) {
            log(QStringLiteral("Porta local %1 ja esta em uso por outro programa; o tunel SSH nao foi aberto.")
                    .arg(m_portaLocal));
            throw Error(QStringLiteral("Falha ao iniciar a conexao segura: a porta local %1 ja esta em uso por outro "
                                       "programa.")
                            .arg(m_portaLocal));
        }
        // The callback may be empty, and calling an empty std::function throws.
        if (m_status)
            m_status(QStringLiteral("Conexao Segura"), QStringLiteral("Estabelecendo o tunel SSH com o servidor..."));

        const QString chave = TConfiguracaoDoTunel::ArquivoDaChave();
        if (!QFileInfo::exists(chave)) {
            log(QStringLiteral("Chave SSH nao encontrada: ") + QFileInfo(chave).absoluteFilePath());
            throw Error(QStringLiteral("Falha ao iniciar a conexao segura: chave SSH nao encontrada."));
        }
        // Two fields, type and key, are the minimum; the file written below indexes both without
        // checking again.
        if (c.Usuario.isEmpty() || c.Servidor.isEmpty() || c.ChaveDoHost.split(u' ').size() < 2) {
            log(QStringLiteral("Tunel SSH sem conta ou sem chave do servidor em ")
                + TConfiguracaoDoTunel::ArquivoDeConfiguracao());
            throw Error(QStringLiteral("Falha ao iniciar a conexao segura: o servidor SSH nao esta configurado."));
        }
        // A value starting with "-" is an option to ssh ("-oProxyCommand=…"
        // runs a command), never an account or a host.
        if (c.Usuario.startsWith(u'-') || c.Servidor.startsWith(u'-')) {
            log(QStringLiteral("Tunel SSH com usuario ou servidor iniciado por \"-\" em ")
                + TConfiguracaoDoTunel::ArquivoDeConfiguracao());
            throw Error(QStringLiteral("Falha ao iniciar a conexão segura: o usuário ou o servidor SSH não pode "
                                       "começar com \"-\"."));
        }

        // The one host key the client may accept, in a file of its own.
        m_knownHosts = VendrixHome::file(QStringLiteral("ssh/known_hosts_%1").arg(QCoreApplication::applicationPid()));
        {
            // The inner block closes the file at its end, so the line is on disk before the client
            // starts and reads it.
            QFile kh(m_knownHosts);
            if (!kh.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw Error(QStringLiteral("Falha ao iniciar a conexao segura com o servidor."));
            const QStringList parts = c.ChaveDoHost.split(u' ');
            kh.write(QStringLiteral("%1 %2 %3\n").arg(QLatin1String(Constants::AliasDoHost), parts[0], parts[1]).toUtf8());
        }

        log(QStringLiteral("Executavel SSH selecionado: ") + c.ExecutavelSsh);
        m_processo = std::make_unique<QProcess>();
        m_processo->setWorkingDirectory(VendrixHome::path());
        m_processo->setProcessChannelMode(QProcess::MergedChannels);
        m_processo->setStandardInputFile(QProcess::nullDevice());
        m_processo->setStandardOutputFile(QProcess::nullDevice());
        m_processo->start(c.ExecutavelSsh, argumentos(c, m_knownHosts));
        // Covers only the launch, such as a missing executable; whether the connection works is
        // decided by the loop below.
        if (!m_processo->waitForStarted(Constants::EsperaDoFechamento)) {
            log(QStringLiteral("Falha ao abrir tunel SSH. Erro: %1 %2")
                    .arg(int(m_processo->error()))
                    .arg(m_processo->errorString()));
            Fechar();
            throw Error(QStringLiteral("Falha ao iniciar a conexao segura com o servidor."));
        }

        // Up when the forward answers while our own client still runs; an
        // early end of the client (refused key, wrong host key) fails at once.
        QElapsedTimer t;
        t.start();
        bool ativo = false;
        // Each pass gives the client up to 50 ms to end and the probe up to 100 ms to connect, so
        // with the default 1500 ms there are at least about ten tries. The process is tested after
        // the port, so an answer counts only if the client is still alive at that moment.
        while (t.elapsed() < c.EsperaDaAbertura) {
            if (m_processo->waitForFinished(50))
                break;
            if (PortaAcessivel(m_portaLocal, 100) && ProcessoEmExecucao()) {
                ativo = true;
                break;
            }
        }
        if (!ativo) {
            // Logged before Fechar, which destroys the process object and its exit code with it. A
            // client that is still running has no exit code yet, so a fixed number is written for
            // that case.
            if (m_processo && m_processo->state() != QProcess::NotRunning)
                log(QStringLiteral("Tunel SSH nao permaneceu ativo apos a abertura. ExitCode=259"));
            else if (m_processo)
                log(QStringLiteral("Tunel SSH nao permaneceu ativo apos a abertura. ExitCode=%1")
                        .arg(m_processo->exitCode()));
            else
                log(QStringLiteral("Tunel SSH nao permaneceu ativo apos a abertura."));
            Fechar();
            throw Error(QStringLiteral("Falha ao estabelecer a conexao segura com o servidor."));
        }
    } catch (const Error &e) {
        // Some paths have already called Fechar; the second call finds nothing left to do. The
        // rethrow keeps the original message for the caller.
        log(QStringLiteral("Excecao silenciosa ao abrir tunel SSH: ") + e.message());
        Fechar();
        throw;
    }
}

} // namespace vx
