#pragma once

#include <QStringView>

namespace vx::CheckDigits {

// Value of one character in a check-digit sum: "0"–"9" count 0 to 9, and the
// letters "A"–"Z" of the alphanumeric CNPJ count their character code minus
// 48 (A = 17 … Z = 42); -1 for anything else.
int characterValue(QChar c);

// CPF digit over `base` (9 characters for the first digit, 10 for the
// second): weights from base length + 1 down to 2; r = sum mod 11; 0 when
// r < 2, else 11 - r. -1 when a character is not a digit.
int cpfDigit(QStringView base);

// CNPJ digit over `base` (12 characters for the first digit, 13 for the
// second): weights 2 to 9 from the right, starting again after 9; the digit
// from the remainder as for the CPF. Letters count as characterValue(); -1
// when a character is neither digit nor letter.
int cnpjDigit(QStringView base);

// The general modulus-11 digit: each digit, from the rightmost leftwards,
// times a weight that rises from `firstWeight` to `lastWeight` and then
// starts again; r = sum mod 11; 0 when r < 2, else 11 - r. -1 when a
// character is not a digit.
int modulo11(QStringView digits, int firstWeight = 2, int lastWeight = 9);

// GTIN (EAN/UPC) digit over the digits before it: weights 3 and 1
// alternating from the right; (10 - sum mod 10) mod 10. -1 on a non-digit.
int gtinDigit(QStringView base);

} // namespace vx::CheckDigits
