/*
 * Amounts are worked on as raw integers in units of 1 / Currency::Scale, widened to 128 bits so
 * that rounding happens once, on the exact figure. fromWide then returns to 64 bits or throws. No
 * state is shared between calls.
 */
#include "core/procedures/ReceivableRules.h"

#include "core/util/Error.h"

namespace vx::procedures::ReceivableRules {

namespace {

using Wide = __int128;

// num / den rounded half away from zero; den > 0.
Wide roundedDivision(Wide num, Wide den)
{
    Wide q = num / den;
    const Wide r = num % den;
    // The remainder takes the sign of num, so its magnitude is compared: -5 / 2 gives q = -2, r =
    // -1, twice = 2, and the result is -3.
    const Wide twice = r < 0 ? -2 * r : 2 * r;
    if (twice >= den)
        q += num < 0 ? -1 : 1;
    return q;
}

Currency fromWide(Wide raw)
{
    if (raw > Wide(std::numeric_limits<qint64>::max()) || raw < Wide(std::numeric_limits<qint64>::min()))
        throw Error(QStringLiteral("Valor fora dos limites no cálculo das parcelas."));
    return Currency::fromRaw(qint64(raw));
}

QDate dayOfMonth(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

} // namespace

QList<Currency> split(Currency total, int count)
{
    if (count < 1)
        throw Error(QStringLiteral("A condição de pagamento não tem parcelas cadastradas: o título não foi gerado."));
    constexpr qint64 Cent = Currency::Scale / 100;
    // 100.00 over 3 gives 33.33 each, and the first becomes 100.00 - 66.66 = 33.34.
    const Currency each = fromWide(roundedDivision(Wide(total.raw()), Wide(count) * Cent) * Cent);
    QList<Currency> parts;
    parts << total - each * qint64(count - 1);
    for (int i = 1; i < count; ++i)
        parts << each;
    return parts;
}

Currency afterFee(Currency value, Currency feePercent, Currency extra)
{
    if (feePercent.isZero())
        return value + extra;
    // value × (100 − F) / 100 + extra, exactly, then to one decimal place.
    constexpr Wide Hundred = Wide(100) * Currency::Scale;
    // Both terms carry the factor Hundred until the final division: 50.00 at 2.5% is 48.75, then
    // 48.8.
    const Wide exact = Wide(value.raw()) * (Hundred - feePercent.raw()) + Wide(extra.raw()) * Hundred;
    constexpr Wide TenthInRaw = Currency::Scale / 10;
    return fromWide(roundedDivision(exact, Hundred * TenthInRaw) * TenthInRaw);
}

QDate dueDate(const QDate &base, int days, int fixedDay)
{
    const QDate plain = base.addDays(days);
    if (fixedDay <= 0)
        return plain;
    // With fixed day 5, 20 March moves to 5 April, but 12 March goes back to 5 March, before the
    // plain date.
    if (plain.day() - fixedDay >= 10) {
        const QDate next = plain.addMonths(1);
        return dayOfMonth(next.year(), next.month(), fixedDay);
    }
    return dayOfMonth(plain.year(), plain.month(), fixedDay);
}

QString note(const QString &observation, const QString &orderNumber)
{
    if (orderNumber.isEmpty())
        return observation;
    const QString suffix = QStringLiteral(" REF O.C.: ") + orderNumber;
    // A negative length would make left() return the whole text, hence the floor of 0; an order
    // number over 49 characters still takes the result past 60.
    return observation.left(std::max<qsizetype>(0, 60 - suffix.size())).trimmed() + suffix;
}

QList<PlanInstalment> billedInstalments(const QList<PlanInstalment> &plan)
{
    if (!plan.isEmpty())
        return plan;
    return {PlanInstalment{0, Currency::fromInt(100)}};
}

} // namespace vx::procedures::ReceivableRules
