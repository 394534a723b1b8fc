#pragma once

#include <QString>

namespace vx {

// Whole numbers as a user types them into a box or a settings file gives
// them: blanks around ignored.

// The number, or `padrao` when the text is blank or no whole number.
int InteiroOu(const QString &texto, int padrao);

// The code of a filter box; a text that is no whole number raises vx::Error
// ""abc" não é um código de <campo> válido.".
int CodigoDigitado(const QString &texto, const QString &campo);

} // namespace vx
