#pragma once

struct sqlite3;

namespace vx {

// The name of the SQLite function that rounds as SQLite's own ROUND(x, n)
// does, bit for bit, registered on every SQLite connection.
inline constexpr const char *FuncaoDeArredondamento = "vx_round";

// What SQLite's ROUND(r, casas) gives for the double r (casas already
// clamped to 0..30). SQLite rounds to decimals by printing the value and
// reading the text back; this works the same digits out by arithmetic
// wherever they cannot depend on how the printing rounds (the value is not
// within a hair of a half), and only there prints as SQLite does.
double ArredondarComoOSQLite(double r, int casas);

// Registers vx_round(x, n) on the connection: ROUND(x, n) without the
// text round trip in the common case. Returns SQLite's result code.
int RegistrarArredondamento(sqlite3 *db);

} // namespace vx
