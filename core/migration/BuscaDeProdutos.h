#pragma once

#include "core/db/Dialect.h"

#include <QStringList>

namespace vx {

// The "contains" index of the product search over description, maker,
// supplier's invoice code and barcode, written for the engine and safe to
// run again at every login: on SQLite an FTS5 table of trigrams
// (t_itens_busca, rowid = cditem) that triggers on t_itens keep, filled from
// t_itens the first time; on PostgreSQL GIN trigram indexes of pg_trgm on the
// four columns, left out (the search still answers, by scanning) when the
// extension cannot be installed.
QStringList CriarBuscaDeProdutos(const Dialect &dialect);

// The FTS5 table's name on SQLite.
inline constexpr const char *TabelaDaBuscaDeProdutos = "t_itens_busca";

} // namespace vx
