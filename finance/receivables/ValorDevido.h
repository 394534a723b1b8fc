#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QString>

namespace vx::finance {

// What the amount-due rule reads of a receivable title.
struct TituloDevido
{
    Currency valtit;  // face value
    Currency pctit;   // received so far (interest and fine included)
    Currency jurdia;  // interest in percent of valtit, per day or per period
    Currency mulven;  // fine in percent of valtit, once after the due date
    Currency custas;  // collection costs
    Currency vldesc;  // discount granted
    QDate ventit;
    QString statit;           // "Q" settled: nothing is due
    QString jurosPorPeriodo;  // "S": jurdia per whole `periodo` days
    int periodo = 0;
};

// The fine, the interest and the total due on a date; each figure is
// rounded half away from zero to cents, the way it is shown and booked.
struct ValorDevido
{
    Currency multa;
    Currency juros;
    Currency total;
    // A settled title owes nothing and shows an empty amount.
    bool quitado = false;
    Currency jurosEMulta() const { return multa + juros; }
};

// Days are capped so that a title with a wild due date cannot overflow.
inline constexpr qint64 MaximoDeDiasDeAtraso = 10000;

// Days from the due date to the base date, 0 when not positive, capped.
qint64 DiasDeAtraso(const QDate &ventit, const QDate &base);

// The date up to which interest runs when the user chose `dataDosJuros`:
// today when that date is before the due date, else that date.
QDate DataBaseDosJuros(const QDate &ventit, const QDate &dataDosJuros, const QDate &hoje);

// The amount due with `dias` days late (supplied with the title; the
// return-file mode gives at least 1) and base date `base`:
//   fine   = valtit × mulven ÷ 100, when dias ≥ 1 and base is after ventit;
//   interest = dias × P, or with interest per period the whole periods
//            elapsed × P (periodo 0 counts as 1), P = valtit × jurdia ÷ 100;
//   total  = valtit + interest + fine + custas − pctit − vldesc.
// Negative interest or fine count as 0.
ValorDevido CalcularValorDevido(const TituloDevido &titulo, qint64 dias, const QDate &base);

// The same with the days counted from the due date to `base`.
ValorDevido CalcularValorDevido(const TituloDevido &titulo, const QDate &base);

// The value listings and boletos show for a title whose JurosNoValor is
// "S": valtit + N × P + (the fine when today is after ventit), N being the
// whole periods of `periodo` days (1 when 0) from the day before ventit to
// today, at least 1. Rounded to cents.
Currency ValorComJuros(const TituloDevido &titulo, const QDate &hoje);

} // namespace vx::finance
