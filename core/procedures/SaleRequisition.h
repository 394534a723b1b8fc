#pragma once

#include "core/procedures/Parameters.h"
#include "core/util/Clock.h"

#include <QList>

namespace vx {
class Session;
}

// The single writer of t_itsrqv, the stock requisition lines of a sale. The
// stock rule of the table runs inside it, so no line can change without its
// stock effect: a line that enters an effective state ("E" unrestricted, or
// "A" restricted) takes its quantity out of the company's stock with a sale
// movement; a line that was effective and becomes cancelled ("C") returns it;
// a line that stays effective moves only the change of its quantity.
namespace vx::procedures {

// Writes one requisition line (@cdemp, @nrven_V, @cditem, @qtde, @status_v,
// @restringe_v, @empitem, @empven, @deitem_iv) and applies its stock effect.
// Returns the line's key (registro).
int Stp_insitsrqv(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());

// Changes status and restriction of every requisition line of sale `nrven`
// of company `empven` (the sale's status moving on, or its cancellation),
// applying the stock effect of each change. Returns the lines changed.
int AtualizarStatusDaRequisicao(Session &session, int nrven, int empven, const QString &status_v,
                                const QString &restringe_v, const Clock &clock = SystemClock::instance());

// efetiva_Requisicao's first step: the open ("A") requisition lines of
// sale `nrven` of company `empven` become effective ("E"), with their stock
// effect. Returns the lines the UPDATE itself reached (0: the sale was not
// made from requisitions).
int EfetivarRequisicaoDaVenda(Session &session, int nrven, int empven, const Clock &clock = SystemClock::instance());

// The unrestricted ("N") requisition lines of sales `nrvens` of company
// `empven` become restricted ("S"), with their stock effect (the orders of a
// grouping). Returns the lines changed.
int RestringirRequisicoesDasVendas(Session &session, const QList<int> &nrvens, int empven,
                                   const Clock &clock = SystemClock::instance());

// Changes the quantity of one requisition line, moving only the difference
// when the line is effective.
void AtualizarQuantidadeDaRequisicao(Session &session, int registro, Currency qtde,
                                     const Clock &clock = SystemClock::instance());

} // namespace vx::procedures
