#pragma once

#include "core/util/Clock.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vx {

// Date routines of the screens. Texts are Brazilian ("dd/mm/yyyy" with "/");
// the formats are explicit, nothing process-wide is changed, and "today"
// comes from the clock the caller passes.

// A date as the user types it: "d/m/y" with one or two digits for day and
// month and up to four for the year (two digits count within 50 years of the
// clock's year, as the original's century window did); "d/m" takes the
// current year. Blanks around are ignored. Empty when it is no date.
std::optional<QDate> LerData(const QString &texto, const Clock &relogio = SystemClock::instance());

// True only for "dd/mm/yy" or "dd/mm/yyyy" with two-digit day and month (the
// separators may sit anywhere, since they are removed first) naming a real
// date; a two-digit year is read as 20yy.
bool DataValida(const QString &texto);
// Raises "Data Inválida" when the text is no date (LerData); else true.
bool ExigeDataValida(const QString &texto, const Clock &relogio = SystemClock::instance());

// Days of the month of a text "mmyyyy", as text. Every year divisible by 4
// is a leap year here (2100 and 1900 included), as in the original.
QString DiasDoMes(const QString &mesAno);
int DiasNoMes(const QDate &data);

// Trunc((later - earlier) / 365.25).
int IdadeEmAnos(const QDate &posterior, const QDate &anterior);

// The first day of the current month minus one day.
QDate UltimoDiaMesAnterior(const Clock &relogio = SystemClock::instance());

} // namespace vx
