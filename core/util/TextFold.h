#pragma once

#include <QString>

namespace vx::TextFold {

// Folding of accented Latin letters to plain ASCII, as the fiscal XML and
// other machine files need it: the text is brought to 8-bit Latin-1 (a
// character Latin-1 cannot hold becomes "?"), then À–Å and Æ become "A", Ç
// "C", È–Ë "E", Ì–Ï "I", Ð "D", Ñ "N", Ò–Ö "O", × "x", Ø and ø "0", Ù–Ü "U",
// Ý "Y", Þ and þ "b", ß "B", à–å and æ "a", ç "c", è–ë "e", ì–ï "i", ð and
// ò–ö "o", ñ "n", ÷ "/", ù–ü "u", ý and ÿ "y". Case is kept. Afterwards every
// character other than backspace, LF, CR and printable ASCII (32–126)
// becomes a blank.
QString foldAccents(const QString &text);

// Every run of two or more blanks becomes one blank.
QString collapseBlanks(const QString &text);

// The form in which names are compared whatever their spelling: accents
// folded, repeated blanks made one, trimmed, in upper case ("São  Paulo" and
// "SAO PAULO" are alike).
QString comparable(const QString &text);

// Only the digits "0"–"9" of the text.
QString digitsOnly(const QString &text);

// "0" put before the text up to `width` characters; a longer text is unchanged.
QString zeroFill(const QString &text, int width);

} // namespace vx::TextFold
