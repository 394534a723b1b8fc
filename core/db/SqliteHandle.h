#pragma once

#include "core/util/QtForward.h"

struct sqlite3;

namespace vx {

// The SQLite handle Qt's driver holds for a connection; null for another
// driver or a connection not open.
sqlite3 *sqliteHandleOf(const QSqlDatabase &db);

} // namespace vx
