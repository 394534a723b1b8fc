#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/migration/ConferenciaDoEsquema.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QThread;

namespace vx {
class Session;
}

namespace vx::shell {

// The embedded database's connection opened on a thread of its own while the
// start builds its windows: SQLite reads the whole schema (some four hundred
// objects) when a connection first runs a statement, and that is work the
// main window's construction does not wait for. Started only where opening
// the file changes nothing the start itself would not do: no connection file
// in the home (the settings are the embedded database's) and the database
// already made. The login's connection takes it over when its settings are
// the same (Entregar); otherwise, or when this opening failed, the login
// opens its own as it always did and tells what went wrong.
//
// The program's entry makes it before the application object, so that the
// thread is there while the application is built; that thread then waits for
// AplicacaoCriada before it touches Qt (its SQL driver is a plugin, found
// through the application's library paths).
class ConexaoAntecipada
{
public:
    // Null when the start has nothing to open ahead. The application object
    // exists: the opening starts at once.
    static std::unique_ptr<ConexaoAntecipada> Iniciar();
    // The same, made before the application object: the opening starts at
    // AplicacaoCriada (or at Entregar); an object that goes before either
    // ends its thread without opening anything.
    static std::unique_ptr<ConexaoAntecipada> IniciarAntesDaAplicacao();

    enum class Partida { Imediata, AposAAplicacao };
    explicit ConexaoAntecipada(const TVendrixDbConnectionInfo &info, Partida partida = Partida::Imediata);
    ~ConexaoAntecipada();
    ConexaoAntecipada(const ConexaoAntecipada &) = delete;
    ConexaoAntecipada &operator=(const ConexaoAntecipada &) = delete;

    // Waits for the opening and gives its connection to `sessao` (configured,
    // not open, on the thread that made this object). Once.
    bool Entregar(Session &sessao);
    // The application object exists: the opening may start.
    void AplicacaoCriada();
    // What the look at the schema that only reads found on the connection,
    // on the same thread right after its opening; read after Entregar.
    const ConferenciaDoEsquema *Conferencia() const { return m_conferida ? &*m_conferida : nullptr; }

private:
    enum class Passo { Esperando, Abrir, Desistir };
    static std::unique_ptr<ConexaoAntecipada> iniciar(Partida partida);
    void executar(const TVendrixDbConnectionInfo &info, QThread *destino);
    void abrir(const TVendrixDbConnectionInfo &info, QThread *destino);
    void liberar(Passo passo);

    std::mutex m_mutex;
    std::condition_variable m_sinal;
    Passo m_passo = Passo::Esperando; // guarded by m_mutex
    bool m_pronta = false; // the opening is over, done or failed; guarded by m_mutex

    std::unique_ptr<Session> m_aberta; // set by the thread before m_pronta, read after it
    std::optional<ConferenciaDoEsquema> m_conferida; // the same
    std::thread m_thread;
};

} // namespace vx::shell
