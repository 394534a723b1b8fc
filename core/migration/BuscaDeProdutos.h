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
// extension cannot be installed, and the narrow table t_itens_busca
// described below.
QStringList CriarBuscaDeProdutos(const Dialect &dialect);

// The search's table: on SQLite the FTS5 table; on PostgreSQL one row per
// product (cditem, deitem, ativosn, busca) that a trigger on t_itens keeps
// and that is filled from t_itens whenever the trigger is missing. "busca"
// holds the four columns, each lowered by the database's own lower() (so
// that LIKE on it answers as ILIKE on the columns) and each preceded by
// SeparadorDaBuscaDeProdutos. A search tests that one column, through its
// own trigram index or its index in description order that holds it, and
// reads a few narrow rows instead of the products' own.
inline constexpr const char *TabelaDaBuscaDeProdutos = "t_itens_busca";

// chr(1): no typed text holds it, and pg_trgm takes it for a word's edge.
inline constexpr char16_t SeparadorDaBuscaDeProdutos = u'\x01';

} // namespace vx
