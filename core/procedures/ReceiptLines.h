#pragma once

#include "core/util/Clock.h"

namespace vx {
class Session;
class TT_ITPDC;
}

// The single writer of t_itpdc, the item lines of a goods receipt, with the
// table's rules inside it: a confirmed line written adds its quantity to the
// attended quantity of the purchase order; a line deleted from a confirmed
// receipt with an invoice number, whose CFOP moves stock, takes the quantity
// out of stock again with a return movement and lowers the order's attended
// quantity.
namespace vx::procedures {

// Writes the line (its key comes back into the record) and returns the key.
int GravarItemDoRecebimento(Session &session, TT_ITPDC &line);

// Deletes line `registro`; refuses a line that does not exist.
void ExcluirItemDoRecebimento(Session &session, int registro, const Clock &clock = SystemClock::instance());

} // namespace vx::procedures
