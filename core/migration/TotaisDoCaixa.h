#pragma once

#include "core/db/Dialect.h"

#include <QString>
#include <QStringList>

namespace vx {

// T_FLUXOCX_DIA holds the cash book summed per day, company, user, carrier,
// payment type and status, so an opening balance reads a few thousand rows
// of sums however many entries came before the day. Triggers on T_FLUXOCX
// keep it: an insert adds its amount to its day's row, a delete takes it
// away, an update that touches a summed column does both. The keys of the
// entries are kept as they are, except that a missing one becomes 0 or ''
// (a missing key would never meet its own row in the unique index).

// The triggers, written for the engine and safe to run again.
QStringList CriarTotaisDoCaixa(const Dialect &dialect);

// The sums of the entries already in the book, for a database that gains
// the table after its cash book was written.
QString PreencherTotaisDoCaixa(const Dialect &dialect);

} // namespace vx
