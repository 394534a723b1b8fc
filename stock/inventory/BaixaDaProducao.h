#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// A line of a production order still to produce.
struct LinhaDaProducao
{
    qint64 registro = 0; // the order line's key
    qint64 cditem = 0;
    qint64 empitem = 1;
    QString deitem, undven, mrcitem;
    Currency solicitado; // still to produce
    Currency produzido;  // produced now
    Currency valor;
    Currency saldoLocal;
    QString obsit;    // the line's serial number as loaded
    QString numserie; // as typed with F8
    QString obs, obs2; // the order line's observations as loaded
    // The details dialog's text, for the line's observations; none while the
    // dialog was not used, and the observations then stay as they are.
    std::optional<QString> detalhes;
};

// The lines of production order `nrven` of store `empresaDoPedido` still to
// produce: ordered less what production entries ("P") of the order already
// posted; raw-material, cancelled and finished lines left out, and none
// when the order is not in production.
QList<LinhaDaProducao> LinhasParaProduzir(Session &session, qint64 nrven, qint64 empresaDoPedido);

struct BaixaDaProducao
{
    qint64 nrven = 0;
    qint64 empresaDoPedido = 0;
    qint64 destino = 0; // the store that keeps the goods
    QString observacao;
    QList<LinhaDaProducao> linhas;
};

struct ContextoDaProducao
{
    qint64 empresaLogada = 0;
    QString usuario;
    QString computador;
    QString ip;
};

// Closes what was produced, in one transaction: the transfer to the
// destination (its header read back from the insert), per line a
// production entry ("P") of the quantity produced at the logged store, the
// transfer item of the same quantity, the order line's serial number and
// observations and, when all of it is produced, its end; the order leaves
// production when no line is left. Returns the transfer's number.
qint64 ConcluirBaixaDaProducao(Session &session, const BaixaDaProducao &baixa, const ContextoDaProducao &contexto,
                               const Clock &clock = SystemClock::instance());

} // namespace vx::stock
