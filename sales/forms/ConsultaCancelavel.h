#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/util/QtForward.h"

#include <QString>

#include <functional>

namespace vx {
class Session;
}

namespace vx::sales {

// Runs `trabalho` on a thread of its own, on a connection of its own made
// from `conexao`, while a modal window ("Cancelar") waits for it. Cancelling
// stops the running statement at once (a cancel request on PostgreSQL, an
// interrupt on SQLite). Returns true when the job ended by itself, false
// when it was cancelled; any other failure of the job is raised again here,
// on the caller's thread, after the window is gone.
bool ExecutarConsultaCancelavel(QWidget *dono, const TVendrixDbConnectionInfo &conexao, const QString &mensagem,
                                const std::function<void(Session &)> &trabalho);

// Runs `trabalho`, which asks nothing of the database (rows already read,
// reordered), on a thread of its own while a modal window with `mensagem`
// waits for it; there is nothing to interrupt, so it has no "Cancelar". A
// failure of the job is raised again here, after the window is gone.
void ExecutarComEspera(QWidget *dono, const QString &mensagem, const std::function<void()> &trabalho);

} // namespace vx::sales
