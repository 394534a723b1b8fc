#pragma once

#include "core/util/Currency.h"

#include <QString>

namespace vx {

// The price of a product under a price table: the base price plus the
// table's rate in percent (`acrescimo`) or less it, worked out exactly and
// rounded once to the cent, halves away from zero. A result that does not
// fit Currency raises vx::Error.
Currency PrecoDeTabela(Currency base, Currency taxa, bool acrescimo);

// A price table's kind (`TPTAXA`): "A", blanks around and case aside, adds
// the rate; anything else takes it off. The counter and the printed price
// table read a table the same way.
bool TaxaDeAcrescimo(const QString &tptaxa);

} // namespace vx
