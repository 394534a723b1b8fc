#pragma once

#include "core/db/Dialect.h"

#include <QStringList>

namespace vx {

// The "contains" index of the postal-code search over street, district and
// city of T_CEP, as the customer list's (BuscaPorTrigramas): on SQLite the
// FTS5 table t_cep_busca (rowid = CODIGO), on PostgreSQL pg_trgm indexes.
QStringList CriarBuscaDeCeps(const Dialect &dialect);

inline constexpr const char *TabelaDaBuscaDeCeps = "t_cep_busca";

} // namespace vx
