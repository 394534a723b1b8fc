#pragma once

#include "core/util/QtForward.h"

struct pg_conn;

namespace vx {

// The libpq connection the PostgreSQL driver holds for a connection; null
// for another driver or a connection not open.
pg_conn *pgHandleOf(const QSqlDatabase &db);

} // namespace vx
