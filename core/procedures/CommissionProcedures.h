#pragma once

#include "core/procedures/Parameters.h"

#include <QDateTime>

namespace vx {
class Session;
}

// The salesperson commission of sales recomputed on the server, one
// statement each, in the caller's transaction: for each item that is not a
// raw material, precpra × qtdeSol × (1 − perdes / 100) × pct / 100 with pct
// the product's percom (type "I"), the salesperson's pcomven ("V") or the
// group's perccomgru ("G"), nothing for another type; a missing percentage
// counts as 0; the sum to cents goes to comven_v. Each returns the sale rows
// written.
namespace vx::procedures {

// Sales effective from `start` (dtefetiv) of active salespeople, not cancelled.
int recalculateCommissionsSince(Session &session, const QDateTime &start);

// Sale @venda of salesperson @ven, whatever its status or the salesperson's;
// a company that pays commission by mark-up (ComissaoPorMarkup "S") counts
// only type "I".
int stp_RecalcCom(Session &session, const Parameters &in);

} // namespace vx::procedures
