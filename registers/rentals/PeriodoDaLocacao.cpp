/*
 * Converts between a rental's period count and its end date and computes amounts. Days and months
 * are fixed lengths in seconds, so FinalDoContrato and PeriodoPeloFinal work as opposites, the
 * latter rounding through DivisaoArredondadaAoPar.
 */
#include "registers/rentals/PeriodoDaLocacao.h"

#include "core/util/Error.h"

namespace vx::registers::rentals {

QStringList ItensDoPeriodo()
{
    QStringList itens;
    for (int i = 1; i <= PeriodoMaximo; ++i)
        itens << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return itens;
}

QString ItemDoPeriodo(int n)
{
    if (n < 1 || n > PeriodoMaximo)
        return {};
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QDateTime FinalDoContrato(const QDateTime &inicio, int n, bool diaria)
{
    // One month from 1 March 00:00 is 30.5 days.
    return inicio.addSecs(qint64(n) * (diaria ? SegundosPorDia : SegundosPorMes));
}

qint64 DivisaoArredondadaAoPar(qint64 a, qint64 b)
{
    qint64 q = a / b;
    qint64 r = a % b;
    // C++ division truncates toward zero, so a negative remainder is shifted to reach the floor:
    // -3 / 2 starts as q = -1, r = -1, becomes q = -2, r = 1, and the tie stays at the even -2.
    if (r < 0) {
        r += b;
        --q;
    }
    // q is now the floor, 0 <= r < b.
    if (2 * r > b || (2 * r == b && (q % 2 != 0)))
        ++q;
    return q;
}

PeriodoDoFinal PeriodoPeloFinal(const QDateTime &inicio, const QDateTime &fim, bool diaria)
{
    PeriodoDoFinal p;
    if (inicio == fim) {
        p.mesmoInstante = true;
        return p;
    }
    const qint64 s = inicio.secsTo(fim);
    p.bruto = int(DivisaoArredondadaAoPar(s, diaria ? SegundosPorDia : SegundosPorMes));
    if (p.bruto >= 1 && p.bruto <= PeriodoMaximo)
        p.n = p.bruto;
    return p;
}

Currency LerValor(const QString &texto)
{
    QString t = texto;
    t.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    return Currency::parse(t.trimmed()).value_or(Currency());
}

Currency TotalDoContrato(int n, Currency preco)
{
    return (preco * qint64(n)).roundedHalfAwayFromZero(2);
}

} // namespace vx::registers::rentals
