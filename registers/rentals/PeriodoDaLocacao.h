#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::registers::rentals {

// The rental types of the contract screen, in the list's order.
inline constexpr char16_t Diaria[] = u"DIÁRIA";
inline constexpr char16_t Mensal[] = u"MENSAL";

// A month of a monthly contract counts 30.5 days (half a day shows as noon).
inline constexpr qint64 SegundosPorDia = 86400;
inline constexpr qint64 SegundosPorMes = 2635200;
inline constexpr int PeriodoMaximo = 180;

// "01" to "09", then "10" to "180": the period list of the contract screen.
QStringList ItensDoPeriodo();
// The item of `n` periods ("07", "120"), or empty when there is none.
QString ItemDoPeriodo(int n);

// The end of a contract of `n` periods from `inicio`.
QDateTime FinalDoContrato(const QDateTime &inicio, int n, bool diaria);

// The period that an end date gives: the time between the two in days (or
// months of 30.5 days), rounded to the nearest whole number with halves to
// the even one. `mesmoInstante` when the two are equal (the screen then shows
// "0" and changes nothing else); `n` empty when the result has no item of the
// list (below 1 or above 180).
struct PeriodoDoFinal
{
    bool mesmoInstante = false;
    int bruto = 0; // the rounded number, item or not
    std::optional<int> n;
};
PeriodoDoFinal PeriodoPeloFinal(const QDateTime &inicio, const QDateTime &fim, bool diaria);

// A typed amount as the rental screens read it: ".", "-" and "/" removed,
// decimal comma; what does not read becomes 0.
Currency LerValor(const QString &texto);

// The total of `n` periods at `preco`, to the cent as the screen shows it
// (half a cent away from zero): the contract stores and charges the figure
// the customer was shown (3 × 33,33 is 99,99; 5 × 12,50 is 62,50).
Currency TotalDoContrato(int n, Currency preco);

// Halves-to-even rounding of a / b, b > 0.
qint64 DivisaoArredondadaAoPar(qint64 a, qint64 b);

} // namespace vx::registers::rentals
