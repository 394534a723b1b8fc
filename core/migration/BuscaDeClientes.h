#pragma once

#include "core/db/Dialect.h"

#include <QStringList>

namespace vx {

// The "contains" index of the customer list over name, trade name and
// address, written for the engine and safe to run again at every login:
// on SQLite an FTS5 table of trigrams (t_cli_busca, rowid = cdcli) that
// triggers on t_cli keep, filled from t_cli the first time; on PostgreSQL
// GIN trigram indexes of pg_trgm on the three columns, left out (the search
// still answers, by scanning) when the extension cannot be installed.
QStringList CriarBuscaDeClientes(const Dialect &dialect);

// The FTS5 table's name on SQLite.
inline constexpr const char *TabelaDaBuscaDeClientes = "t_cli_busca";

} // namespace vx
