#pragma once

#include "core/procedures/Parameters.h"
#include "core/util/Clock.h"

namespace vx {
class Session;
}

// The receivable procedures as C++ services, in the caller's transaction.
// Each call gives its instalments one new title number from the title
// counter (the highest number of the whole table plus one); the rows are
// written in one statement. Each returns that title number (0 when nothing
// was written).
namespace vx::procedures {

// The instalments of a sale from its payment term.
int stp_insTitPorVend(Session &session, const Parameters &in);
// The instalments of an invoice from its payment term.
int stp_insTitPorNF(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());
// A title entered by hand: @Parcelas instalments @Intervalo days apart.
int stp_InsTitRec(Session &session, const Parameters &in);

// The next title number from the title counter, in the caller's
// transaction: every writer of receivable titles draws it here.
int nextTitleNumber(Session &session);

} // namespace vx::procedures
