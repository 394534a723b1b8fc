#pragma once

struct sqlite3;

namespace vx {

// The name of the SQLite function that rounds as SQLite's own ROUND(x, n)
// does, bit for bit, registered on every SQLite connection.
inline constexpr const char *FuncaoDeArredondamento = "vx_round";

// The name of the SQLite function that gives what
// CAST(ROUND((x) * 10000) AS INTEGER) gives: an amount in whole
// ten-thousandths, as the reports add them up exactly.
inline constexpr const char *FuncaoDosDecimosDeMilesimo = "vx_exato";

// The name of the SQLite function that gives what
// (CAST(ROUND((x) * 100, 6) AS INTEGER) / 100.0) gives: the amount cut to
// cents once its representation noise (26.999999999999996) is cleared.
inline constexpr const char *FuncaoDoCorte = "vx_corte";

// What SQLite's ROUND(r, casas) gives for the double r (casas already
// clamped to 0..30). SQLite rounds to decimals by printing the value and
// reading the text back; this works the same digits out by arithmetic
// wherever they cannot depend on how the printing rounds (the value is not
// within a hair of a half), and only there prints as SQLite does.
double ArredondarComoOSQLite(double r, int casas);

// Registers vx_round(x, n), vx_exato(x) and vx_corte(x) on the connection: ROUND(x, n)
// without the text round trip in the common case. Returns SQLite's result
// code.
int RegistrarArredondamento(sqlite3 *db);

} // namespace vx
