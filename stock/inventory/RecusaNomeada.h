#pragma once

#include "core/util/Error.h"

#include <QList>
#include <QString>

#include <functional>

namespace vx {
class Session;
class Transaction;
} // namespace vx

namespace vx::stock {

// The engine's own trouble (the connection lost, a deadlock, a busy or full
// database): no statement is to blame and none is named.
bool FalhaDoMotor(const Error &e);
// The engine's text of a refusal, kept as the detail of the message shown.
QString TextoDoMotor(const Error &e);

// One of the writes of a batch, run alone, and the message that names it.
struct PassoNomeado
{
    std::function<void()> gravar;
    QString falha;
};

// Runs `lote` under a savepoint of the caller's transaction (it gets the
// savepoint's guard, to release it with its last writes). When the engine
// refuses it, the batch is undone to the savepoint and the `passos` run again
// one at a time, so that the message names the refused one (the engine's text
// is the detail); the caller's transaction is then left failed and rolls back
// whole. A refusal for which `repassar` holds goes up as it came.
void GravarNomeandoARecusa(Session &s, const std::function<void(Transaction &)> &lote,
                           const QList<PassoNomeado> &passos, const QString &geral,
                           const std::function<bool(const Error &)> &repassar = {});

} // namespace vx::stock
