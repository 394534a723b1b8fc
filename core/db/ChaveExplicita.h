#pragma once

#include <QString>

namespace vx {

class Session;

// A row written with a key of its own (the shop's salesperson 2, a code
// that must be the same in every shop) leaves the engine's own numbering
// where it was: PostgreSQL's identity would hand that key out again, and the
// next row the program numbers would be refused as a duplicate. Every write
// with an explicit key into a numbered column calls this afterwards, in the
// same transaction: the numbering goes on after the greatest key of the
// table, never back. SQLite's AUTOINCREMENT follows the greatest key by
// itself. The names are the program's own, never input.
void AvancarIdentidade(Session &session, const QString &tabela, const QString &coluna);

} // namespace vx
