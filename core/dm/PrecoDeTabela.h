#pragma once

#include "core/util/Currency.h"

namespace vx {

// The price of a product under a price table: the base price plus the
// table's rate in percent (`acrescimo`) or less it, worked out exactly and
// rounded once to the cent, halves away from zero. A result that does not
// fit Currency raises vx::Error.
Currency PrecoDeTabela(Currency base, Currency taxa, bool acrescimo);

} // namespace vx
