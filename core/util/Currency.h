#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace vx {

// Money and money-like quantities: a signed 64-bit count of ten-thousandths,
// the fixed point of the original currency type. Every change of scale names
// its rounding; results that do not fit raise vx::Error; nothing goes
// through a double on the way.
class Currency
{
public:
    static constexpr int Decimals = 4;
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
    static Currency fromInt(qint64 units);
    // Brazilian text: "1.234,56", "-0,5", "R$ 10,00", "12" ("." groups thousands).
    // More than four decimals are rounded half away from zero.
    static std::optional<Currency> parse(QStringView text);
    // Plain decimal text with "." as separator, as databases, XML and JSON write it.
    static std::optional<Currency> parseInvariant(QStringView text);
    // For values that arrive as binary floating point (SQLite REAL columns):
    // the nearest ten-thousandth, halves away from zero.
    static Currency fromDouble(double value);
    // A value read from a query: text and integers exactly, doubles as above;
    // null and empty text give zero.
    static Currency fromVariant(const QVariant &value);

    constexpr qint64 raw() const { return m_value; }
    constexpr bool isZero() const { return m_value == 0; }
    constexpr bool isNegative() const { return m_value < 0; }
    double toDouble() const { return double(m_value) / Scale; }

    // "1.234,56": rounded half away from zero to `decimals`, grouped by thousands.
    QString toString(int decimals = 2, bool groupThousands = true) const;
    // "1234.5600": the form that goes into SQL parameters and machine files.
    QString toInvariantString(int decimals = Decimals) const;
    // The value to bind: exact decimal text, which both engines store as NUMERIC.
    QVariant toVariant() const { return toInvariantString(); }

    // Rounding to fewer decimals (0 to 4); the result keeps the 4-decimal scale.
    Currency roundedHalfAwayFromZero(int decimals) const;
    Currency roundedHalfEven(int decimals) const;
    Currency truncated(int decimals) const;

    Currency operator-() const;
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency &operator+=(Currency other) { return *this = *this + other; }
    Currency &operator-=(Currency other) { return *this = *this - other; }
    // Product of two 4-decimal values, rounded half away from zero to 4 decimals.
    Currency operator*(Currency other) const;
    Currency operator*(qint64 factor) const;
    // Quotient rounded half away from zero to 4 decimals; dividing by zero raises.
    Currency operator/(Currency divisor) const;
    Currency operator/(qint64 divisor) const;

    constexpr auto operator<=>(const Currency &) const = default;

private:
    constexpr explicit Currency(qint64 v) : m_value(v) {}
    qint64 m_value = 0;
};

} // namespace vx

Q_DECLARE_METATYPE(vx::Currency)
