#pragma once

#include "core/procedures/Parameters.h"
#include "core/util/Clock.h"

namespace vx {
class Session;
class Transaction;
class TT_PDC;
}

// Sale cancellation, order-tab items and goods-receipt headers, in the
// caller's transaction.
namespace vx::procedures {

// Cancels sale @ped of company @empven: marks it cancelled, zeroes its
// receivables of the sale that are not cancelled already (keeping the value
// in VALTITORIG when the title has none there) and its till payments
// (keeping their values in valorant), books reversing cash-flow entries when
// its cash opening is closed, and recomputes the sales totals of the recent openings. A sale
// that does not exist is refused.
void Stp_CancelaPedido(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());

// The whole cancellation of a sale: Stp_CancelaPedido with the same inputs,
// then every requisition line of the sale cancelled ("C") with its stock
// returned as AtualizarStatusDaRequisicao returns it, the movements carrying
// the cancelling user. One batch of reads, one of writes. Returns the
// requisition lines changed.
int CancelarVenda(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());
// The same, ending `transaction` (the caller's, open on `session`) with the
// writes: on PostgreSQL the COMMIT travels with them. A failure undoes the
// transaction and throws.
int CancelarVenda(Session &session, Transaction &transaction, const Parameters &in,
                  const Clock &clock = SystemClock::instance());

// Writes one order-tab item; returns the key of the row written (@autocod).
int stp_InserirItemDaComanda(Session &session, const Parameters &in);

// Writes a goods-receipt header from its record (every t_pdc column of the
// record); returns the receipt number the table gave it (@NrReq), which is
// also stored in the record.
int stp_InsertPDC(Session &session, TT_PDC &receipt);

} // namespace vx::procedures
