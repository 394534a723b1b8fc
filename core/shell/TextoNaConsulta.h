#pragma once

#include "core/shell/PesquisaDaConsulta.h"

#include <QString>
#include <QVariant>

namespace vx::shell {

// The text a lookup's grid cell shows for a value: dates as "dd/mm/yyyy"
// (with the time when there is one), numbers in the Brazilian form, the rest
// as text.
QString TextoNaConsulta(const QVariant &valor);

// The same for a column of a known type, so that both engines show one text
// for one row: a decimal holding a whole number shows as that number (a
// store, a code), other decimals exactly in the Brazilian form with two to
// four decimals; days, moments and times are read from their text as well;
// a time of day shows as "hh:mm:ss". `formato` (a date-time format) shows a
// day, a moment or a time that way; ",0.00" shows a decimal as an amount
// (thousands grouped, two decimals, or as many as the format's zeros).
QString TextoNaConsulta(const QVariant &valor, TipoDaColuna tipo, const QString &formato = {});

} // namespace vx::shell
