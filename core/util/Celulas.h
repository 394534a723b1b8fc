#pragma once

#include "core/util/Currency.h"

#include <QString>
#include <QVariant>

namespace vx {

// Reading the value of a column the way every screen and rule of the shop
// reads it: fixed-width CHAR columns come padded, flags are "S"/"N" in
// either case, and amounts and quantities are exact.

// The column's text without the blanks around it; null gives an empty text.
QString TextoDaCelula(const QVariant &valor);

// The exact amount or quantity (Currency::fromVariant): null and empty text
// give zero, an unreadable text raises vx::Error.
Currency ValorDaCelula(const QVariant &valor);

// True for "S" or "s", blanks around ignored: how a flag column says yes.
bool MarcaSim(const QString &marca);
bool MarcaSim(const QVariant &marca);
// True only for the capital "S" (blanks around ignored), for the flags whose
// readers never took a lower-case "s" as yes.
bool MarcaSimMaiuscula(const QString &marca);

// "S" or "N", the way every flag column is written.
QString MarcaSN(bool sim);

} // namespace vx
