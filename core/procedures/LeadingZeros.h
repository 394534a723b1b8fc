#pragma once

#include <QString>

namespace vx::procedures {

// The code (at most 100 characters) without its leading "0" characters: the
// first other character, a blank included, stops it. "000123" gives "123",
// "000" the empty text, " 0012" stays as it is; a null text stays null. The
// database has the same function under this name on both engines.
QString TiraZerosAEsq(const QString &code);

} // namespace vx::procedures
