#pragma once

#include <QList>

namespace vx {

class ContextoDoPasso;
class TabelaDoEsquema;

// A column the schema made NOT NULL after databases were made with it
// nullable, and the value a row of such a database takes when it has none.
struct ColunaObrigatoria
{
    const char *tabela;
    const char *coluna;
    // Portable SQL of the value; may read the row's other columns through
    // the table's name.
    const char *preenchimento;
};

// In the order their fills must run (a fill may read a column filled before).
const QList<ColunaObrigatoria> &ColunasObrigatoriasDepois();

// Gives every listed column that the database holds nullable its NOT NULL:
// the rows without a value are filled first (kept, never deleted; the
// application log says how many), then PostgreSQL alters the column and
// SQLite makes the table again (ReconstruirTabelaNoSQLite). Runs inside the
// caller's transaction; a database that has them already is only read.
void GarantirColunasObrigatorias(ContextoDoPasso &ctx);

// SQLite changes no constraint of a column in place: the table is made again
// from the schema's definition under another name, with the columns the
// database has beyond it, its rows copied, the old table dropped and the new
// one given its name, then its indexes, triggers and identity counter
// restored. The views that read it are left as they are (they find it by
// its name). Runs inside the caller's transaction.
void ReconstruirTabelaNoSQLite(ContextoDoPasso &ctx, const TabelaDoEsquema &tabela);

} // namespace vx
