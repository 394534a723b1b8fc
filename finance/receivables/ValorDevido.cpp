/*
 * Works out what a title is worth on a given day, from its value, daily or per-period interest and
 * late fine. CalcularValorDevido rounds interest and fine separately before the total, while
 * ValorComJuros counts its own periods and rounds only the sum.
 */
#include "finance/receivables/ValorDevido.h"

#include <algorithm>

namespace vx::finance {

namespace {

Currency centavos(Currency v)
{
    return v.roundedHalfAwayFromZero(2);
}

Currency percentual(Currency base, Currency taxa)
{
    // Rates are percentages: 200 at 2 gives 4.
    return base * taxa / 100;
}

bool porPeriodo(const QString &flag)
{
    return flag.trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
}

} // namespace

qint64 DiasDeAtraso(const QDate &ventit, const QDate &base)
{
    if (!ventit.isValid() || !base.isValid())
        return 0;
    return std::clamp<qint64>(ventit.daysTo(base), 0, MaximoDeDiasDeAtraso);
}

// An interest date earlier than the due date is ignored in favour of today.
QDate DataBaseDosJuros(const QDate &ventit, const QDate &dataDosJuros, const QDate &hoje)
{
    if (!dataDosJuros.isValid() || (ventit.isValid() && dataDosJuros < ventit))
        return hoje;
    return dataDosJuros;
}

// The days drive the interest, while the base date only decides on the fine. A settled title
// returns early without amounts.
ValorDevido CalcularValorDevido(const TituloDevido &t, qint64 dias, const QDate &base)
{
    ValorDevido v;
    if (t.statit.trimmed().compare(QStringLiteral("Q"), Qt::CaseInsensitive) == 0) {
        v.quitado = true;
        return v;
    }
    dias = std::clamp<qint64>(dias, 0, MaximoDeDiasDeAtraso);
    if (dias >= 1 && t.ventit.isValid() && base.isValid() && base > t.ventit)
        v.multa = centavos(percentual(t.valtit, t.mulven));
    if (dias > 0) {
        const Currency p = percentual(t.valtit, t.jurdia);
        // Only whole periods count: 45 days with a period of 30 charge the rate once. A period
        // below 1 is taken as 1.
        const qint64 vezes = porPeriodo(t.jurosPorPeriodo) ? dias / std::max(t.periodo, 1) : dias;
        v.juros = centavos(p * vezes);
    }
    if (v.multa.isNegative())
        v.multa = {};
    if (v.juros.isNegative())
        v.juros = {};
    v.total = centavos(t.valtit + v.juros + v.multa + t.custas - t.pctit - t.vldesc);
    return v;
}

ValorDevido CalcularValorDevido(const TituloDevido &t, const QDate &base)
{
    return CalcularValorDevido(t, DiasDeAtraso(t.ventit, base), base);
}

Currency ValorComJuros(const TituloDevido &t, const QDate &hoje)
{
    if (!t.ventit.isValid() || !hoje.isValid())
        return centavos(t.valtit);
    // Counting starts the day before the due date, and at least one period is charged: with a
    // period of 1, two days late makes three.
    const qint64 desdeAVespera = std::clamp<qint64>(t.ventit.addDays(-1).daysTo(hoje), 0, MaximoDeDiasDeAtraso);
    const qint64 periodos = std::max<qint64>(desdeAVespera / std::max(t.periodo, 1), 1);
    Currency valor = t.valtit + percentual(t.valtit, t.jurdia) * periodos;
    if (hoje > t.ventit)
        valor += percentual(t.valtit, t.mulven);
    return centavos(valor);
}

} // namespace vx::finance
