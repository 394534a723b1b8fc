/*
 * Does exact decimal arithmetic on a 128-bit integer that counts units of 10^-10. Values come in
 * through parse and the from functions, are combined by operators that test the range, and go out
 * as text, Currency or double. Unreadable text gives nothing, while a result out of range raises
 * vx::Error. The rounding methods share one pattern: divide by the unit of the last kept place,
 * round, multiply back.
 */
#include "fiscal/dfe/Decimal.h"

#include <iterator>
#include <limits>

#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/Rounding.h"

#include <QLocale>
#include <cmath>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {
// The value 1 is stored as 10000000000.
constexpr __int128 kScale = 10000000000LL; // 10^10

using vx::rounding::divHalfAway;
constexpr __int128 pow10(int n) { return vx::rounding::pow10<__int128>(n); }

// With operands up to 2^120 a sum still fits in 128 bits, so operator+ can add first and test
// afterwards.
constexpr __int128 kLimit = __int128(1) << 120;
} // namespace

Decimal Decimal::fromInt(qint64 units)
{
    Decimal d;
    d.m_raw = __int128(units) * kScale;
    return d;
}

Decimal Decimal::fromCurrency(vx::Currency value)
{
    Decimal d;
    d.m_raw = __int128(value.raw()) * (kScale / vx::Currency::Scale);
    return d;
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    // The 'f' format never writes an exponent, which parse would refuse.
    const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    return parse(text).value_or(Decimal());
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == u'-' || text.front() == u'+') {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    __int128 intPart = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    bool seenDot = false, anyDigit = false;
    int roundDigit = -1;
    for (QChar c : text) {
        if (c == u'.') {
            if (seenDot)
                return std::nullopt;
            seenDot = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        anyDigit = true;
        const int d = c.unicode() - u'0';
        if (!seenDot) {
            intPart = intPart * 10 + d;
            // Tested at each digit, so neither the next step by ten nor the later product with
            // kScale can overflow.
            if (intPart > kLimit / kScale)
                return std::nullopt;
        } else if (fracDigits < Places) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (roundDigit < 0) {
            // Only the eleventh decimal decides: halves go away from zero, so the digits after it
            // cannot change the result.
            roundDigit = d;
        }
    }
    // "5." and ".5" pass; a lone sign or point does not.
    if (!anyDigit)
        return std::nullopt;
    Decimal out;
    // "12.5" has intPart 12, frac 5 and one digit: 12 × 10^10 + 5 × 10^9.
    out.m_raw = intPart * kScale + frac * pow10(Places - fracDigits);
    // Rounds the magnitude before the sign is applied, which makes halves go away from zero on
    // both sides.
    if (roundDigit >= 5)
        out.m_raw += 1;
    if (negative)
        out.m_raw = -out.m_raw;
    return out;
}

bool Decimal::isWhole() const { return m_raw % kScale == 0; }

Decimal Decimal::rounded(int places) const
{
    places = std::clamp(places, 0, Places);
    const __int128 unit = pow10(Places - places);
    Decimal d;
    // 2.675 to 2 places: the unit is 10^8, 267.5 units become 268, giving 2.68.
    d.m_raw = divHalfAway(m_raw, unit) * unit;
    return d;
}

Decimal Decimal::roundedHalfEven(int places) const
{
    places = std::clamp(places, 0, Places);
    const __int128 unit = pow10(Places - places);
    // 2.665 to 2 places is 266.5 units and goes to the even 266, so 2.66.
    const __int128 q = vx::rounding::divHalfEven(m_raw, unit);
    Decimal d;
    d.m_raw = q * unit;
    return d;
}

Decimal Decimal::truncated(int places) const
{
    places = std::clamp(places, 0, Places);
    const __int128 unit = pow10(Places - places);
    Decimal d;
    // Integer division drops the remainder toward zero: -1.239 to 2 places gives -1.23.
    d.m_raw = (m_raw / unit) * unit;
    return d;
}

QString Decimal::toString(int places) const
{
    places = std::clamp(places, 0, Places);
    const __int128 v = divHalfAway(m_raw, pow10(Places - places));
    // The sign is read after rounding, so -0.001 with 2 places is "0.00", without a minus.
    const bool negative = v < 0;
    // Negated as unsigned, because the lowest 128-bit value has no positive signed counterpart.
    unsigned __int128 resto = negative ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
    // Written from the last digit back, once: the 39 digits of 128 bits at
    // most, the point and the sign.
    char16_t texto[48];
    char16_t *const fim = texto + std::size(texto);
    char16_t *p = fim;
    int escritos = 0;
    auto digito = [&](unsigned d) {
        *--p = char16_t(u'0' + d);
        // With places 0 the count is already 1 here, so no point is written.
        if (++escritos == places)
            *--p = u'.';
    };
    // 64-bit steps as soon as the value fits: 128-bit division is a call.
    while (resto > std::numeric_limits<quint64>::max()) {
        digito(unsigned(resto % 10));
        resto /= 10;
    }
    quint64 curto = quint64(resto);
    // Runs until one digit stands before the point: 0.05 with 2 places writes 5, 0, the point,
    // then 0.
    do {
        digito(unsigned(curto % 10));
        curto /= 10;
    } while (curto != 0 || escritos <= places);
    if (negative)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), fim - p);
}

QString Decimal::toPlainString() const
{
    return SemZerosNoFim(toString(Places), u'.');
}

vx::Currency Decimal::toCurrency() const
{
    const __int128 v = divHalfAway(m_raw, kScale / vx::Currency::Scale);
    // Tested before the cast, which would otherwise cut the value to 64 bits silently.
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw vx::Error(u"Valor fora do limite permitido."_s);
    return vx::Currency::fromRaw(qint64(v));
}

// Going through the text rounds to a double once, instead of once for the integer and again for
// the division.
double Decimal::toDouble() const { return toString(Places).toDouble(); }

Decimal Decimal::operator-() const
{
    Decimal d;
    d.m_raw = -m_raw;
    return d;
}

Decimal Decimal::operator+(Decimal o) const
{
    Decimal d;
    d.m_raw = m_raw + o.m_raw;
    if (d.m_raw > kLimit || d.m_raw < -kLimit)
        throw vx::Error(u"Valor fora do limite permitido."_s);
    return d;
}

Decimal Decimal::operator-(Decimal o) const { return *this + (-o); }

Decimal Decimal::operator*(Decimal o) const
{
    // a * b / S computed as ai * b + af * b / S, so the intermediate products
    // stay inside 128 bits for every value a document can hold.
    const __int128 ai = m_raw / kScale;
    const __int128 af = m_raw % kScale;
    const __int128 absAi = ai < 0 ? -ai : ai;
    const __int128 absB = o.m_raw < 0 ? -o.m_raw : o.m_raw;
    // The first test bounds ai * b, the second af * b, as af stays below kScale. Both divide the
    // limit so that the test itself cannot overflow. 2.5 × 1.2 is 2 × 1.2 plus 0.5 × 1.2, so 3.
    if ((absAi != 0 && absB > kLimit / absAi) || absB > kLimit / kScale)
        throw vx::Error(u"Valor fora do limite permitido."_s);
    Decimal d;
    d.m_raw = ai * o.m_raw + divHalfAway(af * o.m_raw, kScale);
    return d;
}

Decimal Decimal::operator/(Decimal o) const
{
    if (o.m_raw == 0)
        throw vx::Error(u"Divisão por zero."_s);
    const __int128 absA = m_raw < 0 ? -m_raw : m_raw;
    // The dividend is multiplied by kScale below and has to fit after that.
    if (absA > kLimit / kScale)
        throw vx::Error(u"Valor fora do limite permitido."_s);
    // divHalfAway wants a positive divisor: the sign goes on the dividend.
    const bool negativo = o.m_raw < 0;
    Decimal d;
    // 1 ÷ 3 is 10^20 ÷ (3 × 10^10), so 3333333333 units, or 0.3333333333.
    d.m_raw = divHalfAway((negativo ? -m_raw : m_raw) * kScale, negativo ? -o.m_raw : o.m_raw);
    return d;
}

} // namespace vx::dfe
