#pragma once

#include "core/procedures/Parameters.h"

namespace vx {
class Session;
}

namespace vx::procedures {

// Writes one account of the chart of accounts (t_placon) in the caller's
// transaction and returns its code: @CODRED 0 inserts a new account, whose
// code the table assigns; any other code updates that account, and one that
// does not exist is refused. @CTASOMA is the summing account (0 for none,
// stored as none); it must exist. The account's place in the tree is written
// here: its hierarchical code (codcta) is the summing account's followed by
// two digits, 01 to 99, the next free among its siblings (two digits alone
// at the top), kept while the summing account stays the same; its class is
// "A" at the top and one letter further for each level, down to "E". An
// account moved under another summing account takes its accounts below it
// along, so every code still begins with the codes above it. A sixth level,
// an account summed into itself or into an account below it, and a full
// level are refused. The other inputs are stored as given.
int STP_PLCONTA(Session &session, const Parameters &in);

} // namespace vx::procedures
