#pragma once

#include <QString>

namespace vx::registers {

// The text a money edit shows once the user leaves it: ".", "-" and "/"
// removed, read as a Brazilian amount (decimal comma, at most four decimals
// kept, halves away from zero) and written as "#,0.00###"; "0,00" when what
// is left is not an amount. The minus sign goes with the punctuation, so no
// amount typed in such an edit comes out negative.
QString FormatarValorEdit(const QString &texto);

} // namespace vx::registers
