#include "core/util/Currency.h"

#include "core/util/Error.h"
#include "core/util/Rounding.h"

#include <QLocale>

#include <cmath>
#include <iterator>
#include <limits>

namespace vx {

namespace {

using Wide = __int128;

const QString &overflowMessage()
{
    static const QString text = QStringLiteral("Valor fora do limite permitido para valores monetários.");
    return text;
}

qint64 narrow(Wide v)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw Error(overflowMessage());
    return qint64(v);
}

using rounding::divHalfAway;
using rounding::divHalfEven;
constexpr qint64 pow10(int n) { return rounding::pow10<qint64>(n); }

void checkDecimals(int decimals)
{
    if (decimals < 0 || decimals > Currency::Decimals)
        throw Error(QStringLiteral("Número de casas decimais inválido: %1.").arg(decimals));
}

// Parses sign, integer digits and fraction digits; `decimalSep` splits them and
// `groupSep` (when not null) may appear between integer digits only.
std::optional<Currency> parseWith(QStringView text, QChar decimalSep, QChar groupSep)
{
    // Read in place: every amount a sale is given as text passes here.
    QStringView t = text.trimmed();
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return std::nullopt;
    Wide integer = 0;
    Wide fraction = 0;
    int fractionDigits = 0;
    int roundingDigit = -1;
    bool inFraction = false;
    bool anyDigit = false;
    for (QChar c : t) {
        if (c.isDigit() && c.unicode() < 128) {
            anyDigit = true;
            const int d = c.unicode() - '0';
            if (!inFraction) {
                integer = integer * 10 + d;
                if (integer > Wide(std::numeric_limits<qint64>::max()))
                    return std::nullopt;
            } else if (fractionDigits < Currency::Decimals) {
                fraction = fraction * 10 + d;
                ++fractionDigits;
            } else if (roundingDigit < 0) {
                roundingDigit = d;
            }
        } else if (c == decimalSep && !inFraction) {
            inFraction = true;
        } else if (!groupSep.isNull() && c == groupSep && !inFraction) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    while (fractionDigits < Currency::Decimals) {
        fraction *= 10;
        ++fractionDigits;
    }
    Wide raw = integer * Currency::Scale + fraction;
    if (roundingDigit >= 5)
        raw += 1; // half away from zero: the magnitude is rounded, the sign comes after
    if (negative)
        raw = -raw;
    if (raw > std::numeric_limits<qint64>::max() || raw < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Currency::fromRaw(qint64(raw));
}

} // namespace

Currency Currency::fromInt(qint64 units)
{
    return Currency(narrow(Wide(units) * Scale));
}

std::optional<Currency> Currency::parse(QStringView text)
{
    return parseWith(text, u',', u'.');
}

namespace {

// The common form of an amount in invariant text, read at once: an optional
// minus, up to 15 digits, and up to four decimals after a point. Empty for
// anything else, which the full reading takes.
std::optional<Currency> plainAmount(QStringView t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    const bool negative = n > 0 && t[0] == u'-';
    if (negative)
        ++i;
    qint64 integer = 0;
    int digits = 0;
    for (; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i, ++digits)
        integer = integer * 10 + (t[i].unicode() - u'0');
    if (digits == 0 || digits > 15)
        return std::nullopt;
    qint64 fraction = 0;
    int decimals = 0;
    if (i < n && t[i] == u'.') {
        for (++i; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i, ++decimals)
            fraction = fraction * 10 + (t[i].unicode() - u'0');
        if (decimals == 0 || decimals > Currency::Decimals)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    for (int d = decimals; d < Currency::Decimals; ++d)
        fraction *= 10;
    // Fifteen digits can be past what an amount holds: the full reading
    // refuses those.
    if (integer > (std::numeric_limits<qint64>::max() - fraction) / Currency::Scale)
        return std::nullopt;
    const qint64 raw = integer * Currency::Scale + fraction;
    return Currency::fromRaw(negative ? -raw : raw);
}

} // namespace

std::optional<Currency> Currency::parseInvariant(QStringView text)
{
    // Every amount a sale is given as text comes here.
    if (const std::optional<Currency> plain = plainAmount(text))
        return plain;
    QStringView t = text.trimmed();
    // Exponent forms ("1e-05") come from some drivers; they are rare enough
    // to go through the shortest exact decimal of the double.
    if (t.contains(u'e') || t.contains(u'E')) {
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return fromDouble(d);
    }
    return parseWith(t, u'.', QChar());
}

Currency Currency::fromDouble(double value)
{
    if (!(value == value))
        throw Error(overflowMessage());
    // A double that is the nearest one to a number of four decimals (what
    // SQLite gives back for every amount it keeps as REAL) has that number
    // for its shortest decimal: below 10^11 two numbers of four decimals are
    // further apart than a double's step, so no other text reads back as
    // it. Taken without writing and parsing the text, as a sale reads
    // dozens of amounts.
    if (std::fabs(value) < 1e11) {
        const double tenThousandths = std::round(value * double(Scale));
        if (tenThousandths / double(Scale) == value)
            return fromRaw(qint64(tenThousandths));
    }
    // The shortest decimal that reads back as the same double is the value the
    // writer meant (0.1 stays 0.1); rounding that text is exact.
    const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    auto parsed = parseWith(text, u'.', QChar());
    if (!parsed)
        throw Error(overflowMessage());
    return *parsed;
}

Currency Currency::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return fromInt(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        break;
    }
    if (value.canConvert<Currency>() && value.typeId() == qMetaTypeId<Currency>())
        return value.value<Currency>();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    if (auto c = parseInvariant(text))
        return *c;
    throw Error(QStringLiteral("Valor monetário inválido: %1").arg(text));
}

// The text of `rounded` (already rounded to `decimals`), written from its
// last digit back into one buffer: every amount shown on a printed page or
// bound to a statement comes through here. `group` 0 writes no grouping.
namespace {

QString digitsText(qint64 rounded, int decimals, char16_t decimalMark, char16_t group)
{
    const bool negative = rounded < 0;
    const quint64 magnitude = negative ? quint64(-(Wide(rounded))) : quint64(rounded);
    char16_t text[48];
    qsizetype at = std::size(text);
    if (decimals > 0) {
        quint64 fraction = (magnitude % Currency::Scale) / quint64(pow10(Currency::Decimals - decimals));
        for (int i = 0; i < decimals; ++i, fraction /= 10)
            text[--at] = char16_t(u'0' + fraction % 10);
        text[--at] = decimalMark;
    }
    quint64 whole = magnitude / Currency::Scale;
    int written = 0;
    do {
        if (group && written > 0 && written % 3 == 0)
            text[--at] = group;
        text[--at] = char16_t(u'0' + whole % 10);
        whole /= 10;
        ++written;
    } while (whole > 0);
    if (negative)
        text[--at] = u'-';
    return QString(reinterpret_cast<const QChar *>(text + at), qsizetype(std::size(text)) - at);
}

} // namespace

QString Currency::toString(int decimals, bool groupThousands) const
{
    checkDecimals(decimals);
    return digitsText(roundedHalfAwayFromZero(decimals).m_value, decimals, u',', groupThousands ? u'.' : u'\0');
}

QString Currency::toInvariantString(int decimals) const
{
    checkDecimals(decimals);
    return digitsText(roundedHalfAwayFromZero(decimals).m_value, decimals, u'.', u'\0');
}

Currency Currency::roundedHalfAwayFromZero(int decimals) const
{
    checkDecimals(decimals);
    const qint64 step = pow10(Decimals - decimals);
    return Currency(narrow(divHalfAway<Wide>(m_value, step) * step));
}

Currency Currency::roundedHalfEven(int decimals) const
{
    checkDecimals(decimals);
    const qint64 step = pow10(Decimals - decimals);
    return Currency(narrow(divHalfEven<Wide>(m_value, step) * step));
}

Currency Currency::truncated(int decimals) const
{
    checkDecimals(decimals);
    const qint64 step = pow10(Decimals - decimals);
    return Currency((m_value / step) * step);
}

Currency Currency::operator-() const { return Currency(narrow(-Wide(m_value))); }
Currency Currency::operator+(Currency o) const { return Currency(narrow(Wide(m_value) + o.m_value)); }
Currency Currency::operator-(Currency o) const { return Currency(narrow(Wide(m_value) - o.m_value)); }
Currency Currency::operator*(Currency o) const
{
    return Currency(narrow(divHalfAway<Wide>(Wide(m_value) * o.m_value, Scale)));
}
Currency Currency::operator*(qint64 factor) const { return Currency(narrow(Wide(m_value) * factor)); }

Currency Currency::operator/(Currency divisor) const
{
    if (divisor.m_value == 0)
        throw Error(QStringLiteral("Divisão por zero em valor monetário."));
    Wide num = Wide(m_value) * Scale;
    Wide den = divisor.m_value;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Currency(narrow(divHalfAway<Wide>(num, den)));
}

Currency Currency::operator/(qint64 divisor) const
{
    return *this / fromInt(divisor);
}

} // namespace vx
