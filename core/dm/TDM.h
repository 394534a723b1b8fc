#pragma once

#include "core/db/Session.h"
#include "core/dm/Servicos.h"

#include <QColor>
#include <QObject>
#include <QSqlQuery>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class QThread;

namespace vx {

class TTunelSsh;

// A connect refused by the login gate: the program's silent abort. It is not
// a vx::Error, so the screens' message handlers do not show it.
class AbortoSilencioso : public std::exception
{
public:
    const char *what() const noexcept override { return "conexao recusada antes do login"; }
};

// The main data module: owns the main connection (ROZidedizu) with its login
// gate, the SSH tunnel and the consultation connections, and is the home of
// the shared data services the screens call. One instance, made by the main
// form before any screen is shown.
class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    // Seams: what shows progress, runs the migration, tells whether the main
    // form is online, and shows the standard boxes. All optional.
    void DefinirStatusProcessamento(IStatusProcessamento *status) { m_status = status; }
    void DefinirAtualizadorDoBanco(std::shared_ptr<IAtualizadorDoBanco> atualizador) { m_atualizador = std::move(atualizador); }
    void DefinirIndicadorOnline(std::function<bool()> online) { m_online = std::move(online); }
    void DefinirAvisos(IAvisos *avisos) { m_avisos = avisos; }
    IAvisos *Avisos() const { return m_avisos; }

    // The login gate.
    void AutorizarConexaoPorLogin();
    void CancelarFluxoDeConexaoLogin();
    bool ConexaoLiberadaPorLogin() const { return m_conexaoLiberadaPorLogin; }
    bool AtualizacaoBancoLiberadaPorLogin() const { return m_atualizacaoBancoLiberadaPorLogin; }

    // Sets the main connection's parameters from the connection settings
    // (opening the tunnel first when it is configured); false when the
    // server or the database is blank. Does not connect.
    bool ConectarFiredac();
    // Connects the main connection through the gate: refused with
    // AbortoSilencioso while locked; the first connect after a release runs
    // the migration ("Falha ao atualizar a estrutura do banco de dados: …").
    Session &Conectar();
    void Desconectar();
    bool Conectado() const;

    // The main connection, open or not (owned by the module).
    Session &GetConn() { return *m_conn; }
    // A query on the main connection, connecting it through the gate first.
    QSqlQuery CriarQuery();
    // The database name of the last parameter setup.
    QString bancouser() const { return m_bancouser; }

    void ExibirStatusProcessamento(const QString &AEtapa, const QString &AMensagem);
    void OcultarStatusProcessamento();

    // The SSH tunnel.
    bool TunelConfigurado();
    bool PortaDoTunelAcessivel();
    bool VerificarTunelAtivo();
    void AbrirTunnelInvisivel();
    void FecharTunel();
    bool TunelAtivo() const;
    const TTunelSsh &Tunel() const { return *m_tunel; }

    // The consultation connection of the calling thread, connected: a second
    // connection for long read-only queries. Qt connections live in the
    // thread that opened them, so each thread gets its own, released when
    // that thread ends. The login gate does not apply: this only copies the
    // main connection's parameters (setting them first when blank).
    Session &GetConnConsulta();

    // The chart palette: 50 entries, 1 to 23 as listed, the rest black.
    static const std::array<QColor, 50> &cores();

private:
    void antesDeConectar();
    void depoisDeConectar();
    void liberarConsulta(QThread *thread);

    std::unique_ptr<Session> m_conn;
    std::unique_ptr<TTunelSsh> m_tunel;
    bool m_conexaoLiberadaPorLogin = false;
    bool m_atualizacaoBancoLiberadaPorLogin = false;
    QString m_bancouser;

    IStatusProcessamento *m_status = nullptr;
    bool m_statusVisivel = false;
    std::shared_ptr<IAtualizadorDoBanco> m_atualizador;
    std::function<bool()> m_online;
    IAvisos *m_avisos = nullptr;

    std::mutex m_consultaLock;
    std::map<QThread *, std::unique_ptr<Session>> m_consultas;
};

} // namespace vx
