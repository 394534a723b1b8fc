#pragma once

#include "core/db/Dialect.h"

#include <QStringList>

namespace vx {

// A "contains" index over some text columns of a table, by trigrams: on
// SQLite an FTS5 table (rowid = the table's integer key) kept by three
// triggers and filled from the table the first time; on PostgreSQL one GIN
// index of pg_trgm per column, left out (searches still answer, by
// scanning) when the extension cannot be installed. Safe to run again at
// every login: only what is missing is created.
struct BuscaPorTrigramas
{
    const char *tabela;  // "t_cli"
    const char *chave;   // its integer key, "cdcli"
    const char *busca;   // the FTS5 table, "t_cli_busca"
    const char *gatilho; // the triggers' prefix: "tg_cli_busca" gives tg_cli_busca_ins, _upd and _del
    QStringList colunas;
};

QStringList CriarBuscaPorTrigramas(const Dialect &dialect, const BuscaPorTrigramas &busca);

// The FTS5 query of a text on SQLite: one phrase, its quotes doubled,
// searched in the given columns ("decli fantcli"). Trigrams need at least
// three characters: shorter texts are searched by the pattern alone.
QString FraseDaBuscaPorTrigramas(const QString &colunas, const QString &texto);
inline constexpr int MinimoDaFraseDeTrigramas = 3;

} // namespace vx
