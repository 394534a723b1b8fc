#pragma once

#include <QString>

namespace vx {

// The embedded database a first start copies instead of creating it table by
// table: the baseline of this very program (its schema, objects, seed rows
// and statistics), made once when the program is built and shipped with it.
// Creating it takes a fresh home's first start several times longer than a
// copy; the copy is the same database, only the rows the environment gives
// (the digital platform's addresses) are written into it afterwards.
namespace ModeloDoBanco {

// Where the program looks for its template: <bin>/../share/vendrix, as the
// fiscal schemas. Empty without a QCoreApplication.
QString Arquivo();

// Writes the template to `arquivo` (replaced when it exists) through the one
// route that creates a database. Throws vx::Error.
void Criar(const QString &arquivo);

// Puts a copy of the template `modelo` at `destino` (a missing or empty
// file): the copy is written beside it and renamed into place once it reads
// as a database of this program's version. False, with nothing left at
// `destino`, when there is no template, it is of another version or cannot
// be read; the caller then creates the database itself.
bool Copiar(const QString &modelo, const QString &destino);

} // namespace ModeloDoBanco
} // namespace vx
