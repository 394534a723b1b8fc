#pragma once

#include "core/util/RecordLayout.h"

namespace vx::sintegra {

// Every record of the file has this many characters; the state's validator
// refuses a file with one line of another length.
inline constexpr int ComprimentoDoRegistro = 126;

// The field table of record type 10, 11, 50, 54, 75 or 90, declared once and
// used by the writer and read back by the tests; another type is a
// programming error (vx::Error).
const RecordLayout &Registro(int tipo);

} // namespace vx::sintegra
