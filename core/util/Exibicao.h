#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vx {

// Values as the screens, printouts and reports show them, in Brazilian form.

// "1.234,56": two decimals rounded half away from zero, thousands grouped.
QString DinheiroExibido(Currency valor);
// "1234,56": the same without the thousands separator, as fixed-width
// printouts and typed fields want it.
QString DinheiroSemMilhar(Currency valor);

// "1.234,5": thousands grouped, up to `maximo` decimals (0 to 4) rounded
// half away from zero, the zeros at the end dropped down to `minimo`
// decimals ("12,50" for ",0.00##" is NumeroExibido(v, 4, 2)).
QString NumeroExibido(Currency valor, int maximo, int minimo = 0);
// A number's text without the zeros at the end of its decimals, nor the
// separator when no decimal is left ("1,50" is "1,5", "2,00" is "2"); at
// least `minimo` decimals stay. A text without the separator is kept.
QString SemZerosNoFim(QString numero, QChar separador = u',', int minimo = 0);

// "31/12/2024" and "31/12/24"; an invalid date or moment gives an empty text.
QString DiaLongo(const QDate &dia);
QString DiaLongo(const QDateTime &momento);
QString DiaCurto(const QDate &dia);
QString DiaCurto(const QDateTime &momento);

} // namespace vx
