#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/migration/ConferenciaDoEsquema.h"

#include <memory>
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
class ConexaoAntecipada
{
public:
    // Null when the start has nothing to open ahead.
    static std::unique_ptr<ConexaoAntecipada> Iniciar();

    explicit ConexaoAntecipada(const TVendrixDbConnectionInfo &info);
    ~ConexaoAntecipada();
    ConexaoAntecipada(const ConexaoAntecipada &) = delete;
    ConexaoAntecipada &operator=(const ConexaoAntecipada &) = delete;

    // Waits for the opening and gives its connection to `sessao` (configured,
    // not open, on the thread that made this object). Once.
    bool Entregar(Session &sessao);
    // What the look at the schema that only reads found on the connection,
    // on the same thread right after its opening; read after Entregar.
    const ConferenciaDoEsquema *Conferencia() const { return m_conferida ? &*m_conferida : nullptr; }

private:
    void abrir(const TVendrixDbConnectionInfo &info, QThread *destino);

    std::unique_ptr<Session> m_aberta; // set by the thread, read after it ends
    std::optional<ConferenciaDoEsquema> m_conferida; // the same
    std::thread m_thread;
};

} // namespace vx::shell
