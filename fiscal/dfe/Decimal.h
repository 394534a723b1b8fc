#pragma once

#include "core/util/Currency.h"

#include <QMetaType>
#include <QString>
#include <compare>
#include <optional>

namespace vx::dfe {

// Exact decimal with ten places for the values the layouts give more places
// than money has (unit prices, quantities, rates, the IBS/CBS amounts), so a
// value is rounded once, where it is written, never twice on the way.
class Decimal
{
public:
    static constexpr int Places = 10;

    constexpr Decimal() = default;
    static Decimal fromInt(qint64 units);
    static Decimal fromCurrency(vx::Currency value);
    // The shortest decimal text that reads back as the same double, so 2.675
    // is 2.675 and not 2.67499999…
    static Decimal fromDouble(double value);
    // Plain decimal text with "." ("-12.5", "3", "0.125"); more than ten places
    // are rounded half away from zero. Anything else gives nothing.
    static std::optional<Decimal> parse(QStringView text);

    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }
    bool isWhole() const;
    // Rounded half away from zero to `places` (0 to 10), "." as separator.
    QString toString(int places) const;
    // Only the places needed ("12.5", "3").
    QString toPlainString() const;
    vx::Currency toCurrency() const;
    double toDouble() const;

    Decimal rounded(int places) const;
    // Rounded to `places` with halves to even (banker's rounding), as the
    // fiscal amounts of a recorded invoice are.
    Decimal roundedHalfEven(int places) const;
    // Cut to `places`, toward zero.
    Decimal truncated(int places) const;
    Decimal operator-() const;
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal &operator+=(Decimal o) { return *this = *this + o; }
    Decimal &operator-=(Decimal o) { return *this = *this - o; }
    // Rounded half away from zero to ten places; overflow raises vx::Error.
    Decimal operator*(Decimal o) const;
    // Rounded half away from zero to ten places; a zero divisor or an
    // overflow raises vx::Error.
    Decimal operator/(Decimal o) const;
    auto operator<=>(const Decimal &) const = default;

private:
    __int128 m_raw = 0;
};

} // namespace vx::dfe

Q_DECLARE_METATYPE(vx::dfe::Decimal)
