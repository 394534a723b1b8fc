#pragma once

#include <QString>

namespace vx {

class Session;

// SQLite's ANALYZE of the whole database, with the tables that FTS5 keeps
// for each full-text search table then recorded as large. Those tables are
// only reached by their keys, but they are not empty when they are created
// (a structure row, a version row): an ANALYZE of a new database records
// two rows, and the planner then walks the whole segment table at each
// delete FTS5 makes while it merges segments, so every save of a customer
// or an item cost more as the register grew. Recorded as large, they are
// sought by key whatever their size. Nothing on PostgreSQL.
void AnalisarSQLite(Session &session);

// Only the correction above, for a database analysed by an earlier version
// of the program; this connection reads the statistics again when a row
// changed. Returns whether one did.
bool CorrigirEstatisticasDasBuscas(Session &session);
// Whether CorrigirEstatisticasDasBuscas would change a row; reads only.
bool EstatisticasDasBuscasACorrigir(Session &session);
// The count of the rows that correction would change, as a statement that
// reads only, for a look that folds it into a statement of its own; valid
// only where sqlite_stat1 is there.
const QString &ContagemDasEstatisticasDasBuscasACorrigir();

} // namespace vx
