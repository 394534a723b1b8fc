#pragma once

#include "core/util/QtForward.h"

#include <QString>

// The product-label screen's own barcode routines: they draw at fixed pixel
// sizes on a canvas the caller gives (usually a picture later printed).
// Report layouts use the vector barcode controls instead (Controls.h).
namespace vx {

// Interleaved 2 of 5 of the digits read in pairs (a last single digit is
// ignored, at most 99 pairs): narrow elements 1 pixel, wide 3, bars 80 high
// from x 0. A character other than a digit raises vx::Error.
void DesenhaCodigoBarrasI25(const QString &digitos, QPainter &canvas);
// Check digit of the first 12 digits of an EAN-13, as one digit text.
QString DigitoEan13(const QString &codigo);
// The EAN-13 symbol of 13 digits with its human-readable digits.
void DesenhaCodigoBarrasEan13(const QString &codigo, QPainter &canvas);
// The modules ("0"/"1") as 1-pixel lines from x 10; guards reach lower.
void DesenhaBarrasEan(const QString &modulos, QPainter &canvas);
bool EhPar(int numero);

} // namespace vx
