#include "core/db/PgConnection.h"

#include "core/db/SqlArray.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QVarLengthArray>
#include <QUuid>

#include "core/db/LibPq.h"

#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <poll.h>

namespace vx::pg {

namespace {

namespace Oid {
constexpr unsigned Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Regproc = 24, Text = 25, ObjectId = 26,
                   Xid = 28, Cid = 29, Float4 = 700, Float8 = 701, Date = 1082, Time = 1083, Timestamp = 1114,
                   TimestampTz = 1184, TimeTz = 1266, Numeric = 1700;
// The array types of the elements a SqlArray holds.
constexpr unsigned BoolArray = 1000, Int2Array = 1005, Int4Array = 1007, TextArray = 1009, Int8Array = 1016,
                   TimestampArray = 1115, DateArray = 1182, TimeArray = 1183, NumericArray = 1231;
}

// Binary forms (PostgreSQL's send/receive formats): integers big-endian.
// Room for n more bytes at the end (QByteArray's own append goes through
// its general insert, a real cost over the thousands of values of a sale's
// arrays).
char *grow(QByteArray &out, qsizetype n)
{
    const qsizetype at = out.size();
    out.resize(at + n);
    return out.data() + at;
}

void putInt16(QByteArray &out, quint16 v)
{
    char *d = grow(out, 2);
    d[0] = char(v >> 8);
    d[1] = char(v);
}

// A decimal text as NUMERIC's binary form: digit groups of base 10000 around
// the decimal point, the weight of the first group, the sign and the
// decimals shown. It reads what the server's own input reads (blanks around,
// a sign, "1.5e-3", NaN, Infinity) and keeps the decimals the text shows, so
// that "396.00" reads back as "396.00". False for any other text. The
// digits and groups live on the stack: amounts written as text (a sale's
// movements carry them) come here by the hundred.
bool numericBinary(QByteArrayView text, QByteArray &out)
{
    constexpr quint16 Positive = 0x0000, Negative = 0x4000, NotANumber = 0xC000, PlusInfinity = 0xD000,
                      MinusInfinity = 0xF000;
    // The server refuses exponents far beyond what a column can hold.
    constexpr int MaxExponent = 1000;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    qsizetype b = 0, e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    while (e > b && blank(text[e - 1]))
        --e;
    QByteArrayView t = text.sliced(b, e - b);
    auto special = [&out](quint16 sign) {
        out.clear();
        putInt16(out, 0);
        putInt16(out, 0);
        putInt16(out, sign);
        putInt16(out, 0);
        return true;
    };
    bool negative = false, withSign = false;
    if (!t.isEmpty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        withSign = true;
        t = t.sliced(1);
    }
    if (t.compare("nan", Qt::CaseInsensitive) == 0)
        return !withSign && special(NotANumber);
    if (t.compare("infinity", Qt::CaseInsensitive) == 0 || t.compare("inf", Qt::CaseInsensitive) == 0)
        return special(negative ? MinusInfinity : PlusInfinity);

    // Room for three leading zeros in front, the digits, and three behind.
    QVarLengthArray<char, 64> digits;
    digits.reserve(t.size() + 8);
    digits.resize(3);
    qsizetype i = 0;
    int point = -1; // digits before the decimal point
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9')
            digits.append(c);
        else if (c == '.' && point < 0)
            point = int(digits.size()) - 3;
        else
            break;
    }
    const int count = int(digits.size()) - 3;
    if (count == 0)
        return false;
    if (point < 0)
        point = count;
    int exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            minus = t[i++] == '-';
        const qsizetype first = i;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            exponent = exponent * 10 + (t[i] - '0');
            if (exponent > MaxExponent)
                return false;
        }
        if (i == first)
            return false;
        if (minus)
            exponent = -exponent;
    }
    if (i != t.size())
        return false;

    const int dscale = std::max(0, count - point - exponent);
    point += exponent;
    // Groups start at a multiple of four digits from the point.
    const int lead = (4 - ((point % 4) + 4) % 4) % 4;
    std::memset(digits.data(), '0', 3);
    point += lead;
    const int padded = count + lead;
    const int tail = (4 - padded % 4) % 4;
    for (int z = 0; z < tail; ++z)
        digits.append('0');
    const char *from = digits.constData() + 3 - lead;
    const int groupCount = (padded + tail) / 4;
    QVarLengthArray<quint16, 24> groups(groupCount);
    for (int g = 0; g < groupCount; ++g) {
        const char *d = from + 4 * g;
        groups[g] = quint16((d[0] - '0') * 1000 + (d[1] - '0') * 100 + (d[2] - '0') * 10 + (d[3] - '0'));
    }
    int weight = point / 4 - 1;
    qsizetype first = 0, last = groups.size();
    while (first < last && groups[first] == 0) {
        ++first;
        --weight;
    }
    while (last > first && groups[last - 1] == 0)
        --last;
    if (first == last) {
        weight = 0;
        negative = false;
    }
    if (dscale > 0x3FFF || weight > 0x7FFF || weight < -0x8000)
        return false;
    out.resize(8 + 2 * (last - first));
    char *o = out.data();
    auto put16 = [&o](quint16 v) {
        o[0] = char(v >> 8);
        o[1] = char(v);
        o += 2;
    };
    put16(quint16(last - first));
    put16(quint16(qint16(weight)));
    put16(negative ? Negative : Positive);
    put16(quint16(dscale));
    for (qsizetype g = first; g < last; ++g)
        put16(groups[g]);
    return true;
}

// The most bytes currencyBinary writes: its header and six groups (a
// 64-bit scaled integer has at most five integer groups and one fraction).
constexpr int CurrencyBinaryMax = 8 + 2 * 6;

// An amount in the binary numeric form straight from its scaled integer: its
// four decimals are exactly the one base-10000 group after the point, so no
// text is written and parsed again (a sale sends hundreds of amounts). The
// same bytes as numericBinary() gives for toInvariantString(). Writes at
// most CurrencyBinaryMax bytes at `out`; returns how many.
int currencyBinaryTo(const Currency &amount, char *out)
{
    static_assert(Currency::Scale == 10000, "one base-10000 group holds the decimals");
    const qint64 raw = amount.raw();
    const bool negative = raw < 0;
    quint64 integer = negative ? quint64(0) - quint64(raw) : quint64(raw);
    const quint16 fraction = quint16(integer % 10000);
    integer /= 10000;
    quint16 groups[8];
    int count = 0;
    quint16 integerGroups[6];
    int integers = 0;
    while (integer > 0) {
        integerGroups[integers++] = quint16(integer % 10000);
        integer /= 10000;
    }
    for (int i = integers - 1; i >= 0; --i)
        groups[count++] = integerGroups[i];
    groups[count++] = fraction;
    int weight = integers - 1;
    int first = 0, last = count;
    while (first < last && groups[first] == 0) {
        ++first;
        --weight;
    }
    while (last > first && groups[last - 1] == 0)
        --last;
    const bool zero = first == last;
    char *o = out;
    auto put16 = [&o](quint16 v) {
        o[0] = char(v >> 8);
        o[1] = char(v);
        o += 2;
    };
    put16(quint16(last - first));
    put16(quint16(qint16(zero ? 0 : weight)));
    put16(negative && !zero ? 0x4000 : 0x0000);
    put16(quint16(Currency::Decimals));
    for (int g = first; g < last; ++g)
        put16(groups[g]);
    return int(o - out);
}

QByteArray numericOrThrow(QByteArrayView text)
{
    QByteArray out;
    if (!numericBinary(text, out))
        throw Error(QStringLiteral("O valor \"%1\" não é um número.").arg(QString::fromUtf8(text.data(), text.size())));
    return out;
}

QByteArray number(double d)
{
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

// An element of a list in its text form: numbers and booleans as the
// server writes them (their parameters go in binary, which a list cannot
// hold), everything else as its parameter's text.
QByteArray elementText(const QVariant &v, bool &null)
{
    null = false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? "true" : "false";
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QByteArray::number(v.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QByteArray::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return number(v.toDouble());
    default:
        break;
    }
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().toInvariantString().toLatin1();
    const Param p = paramOf(v);
    if (p.binary)
        throw Error(QStringLiteral("Uma lista de valores não pode conter dados binários."));
    null = p.null;
    return p.value;
}

QByteArray arrayLiteral(const QVariantList &items)
{
    // {"a","b",NULL}: every element quoted, so commas, braces and blanks in
    // a text are data, never structure.
    QByteArray out = "{";
    for (int i = 0; i < items.size(); ++i) {
        if (i)
            out += ',';
        bool null = false;
        const QByteArray text = items.at(i).isNull() ? QByteArray() : elementText(items.at(i), null);
        if (null || !items.at(i).isValid() || items.at(i).isNull()) {
            out += "NULL";
            continue;
        }
        out += '"';
        for (char c : text) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '"';
    }
    out += '}';
    return out;
}


// "HH:MM:SS[.ffffff]" and what follows it (a zone, for timetz and
// timestamptz); fractions below the millisecond are cut, as Qt did.
QTime parseTime(const char *s, const char **rest)
{
    int h = 0, m = 0, sec = 0, ms = 0;
    const char *p = s;
    auto digits = [&p](int count) {
        int v = 0;
        for (int i = 0; i < count && *p >= '0' && *p <= '9'; ++i)
            v = v * 10 + (*p++ - '0');
        return v;
    };
    h = digits(2);
    if (*p == ':')
        ++p;
    m = digits(2);
    if (*p == ':')
        ++p;
    sec = digits(2);
    if (*p == '.') {
        ++p;
        int scale = 100;
        while (*p >= '0' && *p <= '9') {
            ms += (*p - '0') * scale;
            scale /= 10;
            ++p;
        }
    }
    if (rest)
        *rest = p;
    if (h == 24 && m == 0 && sec == 0)
        return QTime(23, 59, 59, 999);
    return QTime(h, m, sec, ms);
}

// "+HH[:MM[:SS]]" or "-…" in seconds east of UTC.
int parseOffset(const char *p)
{
    const int sign = *p == '-' ? -1 : 1;
    ++p;
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3 && *p; ++i) {
        while (*p >= '0' && *p <= '9')
            parts[i] = parts[i] * 10 + (*p++ - '0');
        if (*p == ':')
            ++p;
    }
    return sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
}

QDateTime parseTimestamp(const char *s, bool withZone)
{
    const QDate date = QDate::fromString(QString::fromLatin1(s, qMin<qsizetype>(10, qstrlen(s))), Qt::ISODate);
    if (!date.isValid() || qstrlen(s) < 19)
        return {};
    const char *rest = nullptr;
    const QTime time = parseTime(s + 11, &rest);
    if (!time.isValid())
        return {};
    if (!withZone || !rest || (*rest != '+' && *rest != '-'))
        return QDateTime(date, time);
    return QDateTime(date, time, QTimeZone(parseOffset(rest))).toLocalTime();
}

const char *firstWordEnd(const char *p)
{
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))
        ++p;
    return p;
}

} // namespace

namespace {

// An element's text for an array sent in the text form: dates and times as
// the columns keep them, without a zone, a moment to the second it falls in
// (see the moment's parameter below).
QByteArray dateElementText(const QVariant &v, SqlArray::Element element)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime().toLocalTime();
        if (element == SqlArray::Element::Date)
            return dt.date().toString(Qt::ISODate).toLatin1();
        if (element == SqlArray::Element::Time)
            return dt.time().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        return QLocale::c().toString(dt, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    default:
        return v.toString().toUtf8();
    }
}

// A whole number for an integer element: integer values as they are; a
// decimal (a double, an amount or its text) rounded half away from zero, as
// the server rounds a NUMERIC written into an integer column.
qint64 integerOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::LongLong:
        return *static_cast<const qlonglong *>(v.constData());
    case QMetaType::Int:
        return *static_cast<const int *>(v.constData());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return v.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (v.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
            return v.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::fabs(d) < 9.2e18)
            return std::llround(d);
        break;
    }
    default:
        if (v.typeId() == qMetaTypeId<Currency>())
            return v.value<Currency>().roundedHalfAwayFromZero(0).raw() / Currency::Scale;
        {
            const QString text = v.toString().trimmed();
            bool ok = false;
            const qint64 n = text.toLongLong(&ok);
            if (ok)
                return n;
            if (const std::optional<Currency> c = Currency::parseInvariant(text))
                return c->roundedHalfAwayFromZero(0).raw() / Currency::Scale;
        }
        break;
    }
    throw Error(QStringLiteral("O valor \"%1\" não é um número inteiro.").arg(v.toString()));
}

QByteArray decimalText(const QVariant &v)
{
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().toInvariantString().toLatin1();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return number(v.toDouble());
    return v.toString().toUtf8();
}

// A parameter's bytes written through a raw pointer at the end of the
// round trip's buffer, which grows by doubling: an array of a sale's column
// is hundreds of small writes, and QByteArray's own append goes through its
// general insert each time. Positions count from where the parameter
// starts; done() cuts the buffer to what was written.
class Writer
{
public:
    Writer(QByteArray &buffer, qsizetype capacity) : m_out(buffer), m_base(buffer.size())
    {
        m_capacity = std::max<qsizetype>(capacity, 16);
        m_out.resize(m_base + m_capacity);
        m_data = m_out.data() + m_base;
    }

    Q_ALWAYS_INLINE char *room(qsizetype n)
    {
        if (Q_UNLIKELY(m_at + n > m_capacity))
            grow(n);
        char *d = m_data + m_at;
        m_at += n;
        return d;
    }
    void int16(quint16 v)
    {
        char *d = room(2);
        d[0] = char(v >> 8);
        d[1] = char(v);
    }
    Q_ALWAYS_INLINE void int32(quint32 v) { put32(room(4), v); }
    void int64(quint64 v)
    {
        char *d = room(8);
        for (int i = 0; i < 8; ++i)
            d[i] = char(v >> (56 - 8 * i));
    }
    void bytes(const char *data, qsizetype n)
    {
        if (n > 0)
            std::memcpy(room(n), data, size_t(n));
    }
    // Bytes already written, again at the end (a value repeated down a
    // column).
    void repeat(qsizetype from, qsizetype n)
    {
        char *d = room(n);
        std::memcpy(d, m_data + from, size_t(n));
    }
    // The text as UTF-8; plain ASCII is copied as it is.
    void utf8(QStringView text)
    {
        const qsizetype n = text.size();
        const char16_t *u = text.utf16();
        char *d = room(n);
        for (qsizetype i = 0; i < n; ++i) {
            if (u[i] >= 0x80) {
                m_at -= n;
                const QByteArray encoded = text.toUtf8();
                bytes(encoded.constData(), encoded.size());
                return;
            }
            d[i] = char(u[i]);
        }
    }
    void patch32(qsizetype at, quint32 v) { put32(m_data + at, v); }
    void truncate(qsizetype at) { m_at = at; }
    qsizetype size() const { return m_at; }
    void done() { m_out.resize(m_base + m_at); }

private:
    Q_NEVER_INLINE void grow(qsizetype n)
    {
        m_capacity = std::max(m_capacity * 2, m_at + n);
        m_out.resize(m_base + m_capacity);
        m_data = m_out.data() + m_base;
    }
    static void put32(char *d, quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            d[i] = char(v >> (24 - 8 * i));
    }
    QByteArray &m_out;
    const qsizetype m_base;
    qsizetype m_capacity = 0;
    char *m_data = nullptr; // the parameter's bytes in m_out, held alone: written without a detach check
    qsizetype m_at = 0;
};

bool isNullValue(const QVariant &v)
{
    // An invalid value is null too.
    return v.isNull();
}

// Whether an element is the very value of the one before it (a column's
// value repeated down its rows shares its data), so that its bytes are the
// same: only the kinds whose bytes follow from their value alone.
bool sameElement(const QVariant &a, int type, const QVariant &b, int typeOfB)
{
    if (type != typeOfB)
        return false;
    if (type == QMetaType::QString) {
        const QString &x = *static_cast<const QString *>(a.constData());
        const QString &y = *static_cast<const QString *>(b.constData());
        return x.size() == y.size() && x.constData() == y.constData();
    }
    if (type == QMetaType::LongLong)
        return *static_cast<const qlonglong *>(a.constData()) == *static_cast<const qlonglong *>(b.constData());
    static const int currency = qMetaTypeId<Currency>();
    if (type == currency)
        return static_cast<const Currency *>(a.constData())->raw() == static_cast<const Currency *>(b.constData())->raw();
    return false;
}

// Writes each element of an array: a NULL by `null`, a value repeated from
// the element before as a copy of its bytes, any other by `write` (given
// where its bytes start); `between` goes in front of every element after
// the first.
template <typename Null, typename Write>
void writeElements(Writer &out, const QVariantList &values, const char *between, Null null, Write write)
{
    qsizetype lastAt = -1, lastSize = 0;
    const QVariant *last = nullptr;
    int lastType = QMetaType::UnknownType;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        if (i && between)
            out.bytes(between, qsizetype(std::strlen(between)));
        if (isNullValue(v)) {
            null();
            last = nullptr;
            continue;
        }
        const int type = v.typeId();
        if (last && sameElement(v, type, *last, lastType)) {
            out.repeat(lastAt, lastSize);
            continue;
        }
        const qsizetype at = out.size();
        write(v, at);
        last = &v, lastType = type, lastAt = at, lastSize = out.size() - at;
    }
}

// An array of dates or times in the text form, read by the server's own
// parser as it reads them in any statement: {"…","…",NULL}, every element
// quoted.
void writeDateArrayLiteral(QByteArray &buffer, const SqlArray &array)
{
    Writer out(buffer, 2 + array.values.size() * 24);
    out.bytes("{", 1);
    writeElements(
        out, array.values, ",", [&out] { out.bytes("NULL", 4); },
        [&](const QVariant &v, qsizetype) {
            const QByteArray text = v.typeId() == QMetaType::QString
                                        ? static_cast<const QString *>(v.constData())->toUtf8()
                                        : dateElementText(v, array.element);
            out.bytes("\"", 1);
            for (char c : text) {
                if (c == '"' || c == '\\')
                    out.bytes("\\", 1);
                out.bytes(&c, 1);
            }
            out.bytes("\"", 1);
        });
    out.bytes("}", 1);
    out.done();
}

// An element in its binary form, as a one-dimensional array carries it:
// its length, then its bytes (`at` is where the length goes).
void writeBinaryElement(Writer &out, const QVariant &v, SqlArray::Element element, qsizetype at)
{
    using E = SqlArray::Element;
    switch (element) {
    case E::SmallInt: {
        const qint64 n = integerOf(v);
        if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
            throw Error(QStringLiteral("O valor %1 está fora do intervalo de um inteiro pequeno.").arg(n));
        out.int32(2);
        out.int16(quint16(qint16(n)));
        break;
    }
    case E::Integer: {
        const qint64 n = integerOf(v);
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            throw Error(QStringLiteral("O valor %1 está fora do intervalo de um inteiro.").arg(n));
        out.int32(4);
        out.int32(quint32(qint32(n)));
        break;
    }
    case E::BigInt:
        out.int32(8);
        out.int64(quint64(integerOf(v)));
        break;
    case E::Numeric:
        if (v.typeId() == qMetaTypeId<Currency>()) {
            // The length goes in front once the bytes are known.
            out.int32(0);
            char *bytes = out.room(CurrencyBinaryMax);
            const int n = currencyBinaryTo(*static_cast<const Currency *>(v.constData()), bytes);
            out.truncate(at + 4 + n);
            out.patch32(at, quint32(n));
        } else {
            const QByteArray element = numericOrThrow(decimalText(v));
            out.int32(quint32(element.size()));
            out.bytes(element.constData(), element.size());
        }
        break;
    case E::Text: {
        out.int32(0);
        if (v.typeId() == QMetaType::QString)
            out.utf8(*static_cast<const QString *>(v.constData()));
        else if (v.typeId() == qMetaTypeId<Currency>())
            out.utf8(static_cast<const Currency *>(v.constData())->toInvariantString());
        else
            out.utf8(v.toString());
        out.patch32(at, quint32(out.size() - at - 4));
        break;
    }
    default:
        out.int32(0);
        break;
    }
}

// The types of an array of `element` and of its elements, and whether the
// elements go in the binary form (the others the server reads from text).
struct ArrayTypes
{
    unsigned array = 0, element = 0;
    bool binary = false;
};

ArrayTypes arrayTypes(SqlArray::Element element)
{
    using E = SqlArray::Element;
    switch (element) {
    case E::SmallInt:
        return {Oid::Int2Array, Oid::Int2, true};
    case E::Integer:
        return {Oid::Int4Array, Oid::Int4, true};
    case E::BigInt:
        return {Oid::Int8Array, Oid::Int8, true};
    case E::Numeric:
        return {Oid::NumericArray, Oid::Numeric, true};
    case E::Text:
        return {Oid::TextArray, Oid::Text, true};
    case E::Boolean:
        return {Oid::BoolArray, Oid::Bool, false};
    case E::Date:
        return {Oid::DateArray, Oid::Date, false};
    case E::Timestamp:
        return {Oid::TimestampArray, Oid::Timestamp, false};
    case E::Time:
        return {Oid::TimeArray, Oid::Time, false};
    }
    return {};
}

// One-dimensional array written at the end of `buffer`, in the binary form
// (dimensions, then each element as its length and bytes, -1 for NULL) or,
// for the kinds the server reads from text, as its literal. Returns the
// array's type.
unsigned writeArray(QByteArray &buffer, const SqlArray &array, bool &binary)
{
    using E = SqlArray::Element;
    const ArrayTypes types = arrayTypes(array.element);
    const unsigned arrayType = types.array;
    if (array.element == E::Boolean) {
        // As text, so that the server reads "t", "yes" or "0" as it reads
        // them anywhere (and refuses what is no truth value).
        buffer += arrayLiteral(array.values);
        binary = false;
        return arrayType;
    }
    if (!types.binary) {
        writeDateArrayLiteral(buffer, array);
        binary = false;
        return arrayType;
    }
    Writer out(buffer, 20 + array.values.size() * 16);
    out.int32(array.values.isEmpty() ? 0 : 1);
    out.int32(0); // whether there are NULLs, set below
    out.int32(types.element);
    if (!array.values.isEmpty()) {
        out.int32(quint32(array.values.size()));
        out.int32(1);
    }
    bool nulls = false;
    // Each element as its length and its bytes; a value repeated from the
    // element before is copied.
    const auto null = [&] {
        out.int32(quint32(-1));
        nulls = true;
    };
    writeElements(out, array.values, nullptr, null,
                  [&](const QVariant &v, qsizetype at) { writeBinaryElement(out, v, array.element, at); });
    if (nulls)
        out.patch32(4, 1);
    out.done();
    binary = true;
    return arrayType;
}

} // namespace

void Values::addAlone(const SqlArray &array)
{
    if (array.values.size() != 1)
        throw Error(QStringLiteral("Um valor só foi pedido de uma lista de %1 valores.").arg(array.values.size()));
    using E = SqlArray::Element;
    const ArrayTypes types = arrayTypes(array.element);
    const bool binary = types.binary;
    const unsigned elementType = types.element;
    const QVariant &v = array.values.constFirst();
    bool null = isNullValue(v);
    QByteArray text;
    if (!null && !binary) {
        // The element's text as the array's literal carries it, read by the
        // same input function.
        if (array.element == E::Boolean)
            text = elementText(v, null);
        else
            text = v.typeId() == QMetaType::QString ? static_cast<const QString *>(v.constData())->toUtf8()
                                                    : dateElementText(v, array.element);
    }
    if (null) {
        // Typed as the value would be, so that the statement keeps one form.
        addNull();
        m_types.back() = elementType;
    } else if (!binary) {
        put(text.constData(), text.size(), elementType, false);
    } else {
        // The element's bytes in the binary form, without the length in
        // front of them that the array gives each element.
        const qsizetype at = m_bytes.size();
        Writer out(m_bytes, 16);
        writeBinaryElement(out, v, array.element, 0);
        out.done();
        added(at + 4, elementType, true);
    }
}

// Numbers and booleans go in their binary forms: the server takes them
// without parsing, which for a sale's hundreds of values is most of what
// binding them costs.
void Values::add(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        addNull();
        return;
    }
    const auto int32 = [this](qint32 v) {
        char bytes[4];
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(quint32(v) >> (24 - 8 * i));
        put(bytes, 4, Oid::Int4, true);
    };
    const auto int64 = [this](qint64 v) {
        char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = char(quint64(v) >> (56 - 8 * i));
        put(bytes, 8, Oid::Int8, true);
    };
    const auto binaryBytes = [this](const QByteArray &bytes, unsigned type) {
        put(bytes.constData(), bytes.size(), type, true);
    };
    const auto text = [this](const QByteArray &bytes, unsigned type = 0) {
        put(bytes.constData(), bytes.size(), type, false);
    };
    switch (value.typeId()) {
    case QMetaType::Bool: {
        const char b = value.toBool() ? 1 : 0;
        put(&b, 1, Oid::Bool, true);
        return;
    }
    case QMetaType::Int:
        int32(*static_cast<const int *>(value.constData()));
        return;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        int32(value.toInt());
        return;
    case QMetaType::LongLong:
        int64(*static_cast<const qlonglong *>(value.constData()));
        return;
    case QMetaType::UInt:
    case QMetaType::Long:
        int64(value.toLongLong());
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        if (v > qulonglong(std::numeric_limits<qint64>::max()))
            binaryBytes(numericOrThrow(QByteArray::number(v)), Oid::Numeric);
        else
            int64(qint64(v));
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        binaryBytes(numericOrThrow(number(value.toDouble())), Oid::Numeric);
        return;
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (d.isValid())
            text(d.toString(Qt::ISODate).toLatin1());
        else
            addNull();
        return;
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        if (t.isValid())
            text(t.toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1());
        else
            addNull();
        return;
    }
    case QMetaType::QDateTime: {
        // An instant, as Qt's driver sent it: a column without a zone keeps
        // the server's local time of it. To the second it falls in: the
        // columns are TIMESTAMP(0), which would round 23:59:59.6 up to the
        // next day's midnight.
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            addNull();
        else
            text(QLocale::c().toString(dt.toUTC(), QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + 'Z',
                 Oid::TimestampTz);
        return;
    }
    case QMetaType::QByteArray: {
        // Null bytes are NULL, as on SQLite; empty ones are empty.
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        if (bytes.isNull())
            addNull();
        else
            binaryBytes(bytes, Oid::Bytea);
        return;
    }
    case QMetaType::QString: {
        const qsizetype at = m_bytes.size();
        Writer out(m_bytes, 0);
        out.utf8(*static_cast<const QString *>(value.constData()));
        out.done();
        added(at, 0, false);
        return;
    }
    case QMetaType::QChar:
        text(value.toString().toUtf8());
        return;
    case QMetaType::QUuid:
        if (value.toUuid().isNull())
            addNull();
        else
            text(value.toUuid().toString(QUuid::WithoutBraces).toLatin1());
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        text(arrayLiteral(value.toList()));
        return;
    default:
        break;
    }
    if (value.typeId() == qMetaTypeId<Currency>()) {
        char bytes[CurrencyBinaryMax];
        put(bytes, currencyBinaryTo(*static_cast<const Currency *>(value.constData()), bytes), Oid::Numeric, true);
        return;
    }
    if (value.typeId() == qMetaTypeId<SqlArray>()) {
        if (static_cast<const SqlArray *>(value.constData())->alone) {
            addAlone(*static_cast<const SqlArray *>(value.constData()));
            return;
        }
        const qsizetype at = m_bytes.size();
        bool binary = false;
        const unsigned type = writeArray(m_bytes, *static_cast<const SqlArray *>(value.constData()), binary);
        added(at, type, binary);
        return;
    }
    if (value.canConvert<QString>()) {
        text(value.toString().toUtf8());
        return;
    }
    throw Error(QStringLiteral("Valor de tipo %1 não pode ser gravado no banco de dados.")
                    .arg(QString::fromLatin1(value.typeName())));
}

void Values::clear()
{
    m_bytes.resize(0);
    m_at.clear();
    m_lengths.clear();
    m_formats.clear();
    m_types.clear();
}

void Values::addNull()
{
    m_at.push_back(-1);
    m_lengths.push_back(0);
    m_formats.push_back(0);
    m_types.push_back(0);
}

void Values::added(qsizetype at, unsigned type, bool binary)
{
    m_at.push_back(at);
    m_lengths.push_back(int(m_bytes.size() - at));
    m_formats.push_back(binary ? 1 : 0);
    m_types.push_back(type);
    // libpq reads a value in the text form up to its NUL.
    if (!binary)
        m_bytes.append('\0');
}

void Values::put(const char *data, qsizetype n, unsigned type, bool binary)
{
    const qsizetype at = m_bytes.size();
    m_bytes.append(data, n);
    added(at, type, binary);
}

Param Values::param(int index) const
{
    const size_t i = size_t(index);
    Param p;
    p.null = m_at.at(i) < 0;
    p.type = m_types[i];
    p.binary = m_formats[i] == 1;
    if (!p.null)
        p.value = QByteArray(m_bytes.constData() + m_at[i], m_lengths[i]);
    return p;
}

void Values::pointers(std::vector<const char *> &out) const
{
    out.resize(m_at.size());
    const char *bytes = m_bytes.constData();
    for (size_t i = 0; i < m_at.size(); ++i)
        out[i] = m_at[i] < 0 ? nullptr : bytes + m_at[i];
}

Param paramOf(const QVariant &value)
{
    Values values;
    values.add(value);
    return values.param(0);
}

Statement scan(const QString &text, bool numberPlaceholders)
{
    Statement st;
    const QByteArray in = text.toUtf8();
    QByteArray &out = st.sql;
    out.reserve(in.size() + 16);
    const qsizetype n = in.size();
    bool sawStatement = false; // something other than blanks and comments
    bool afterSemicolon = false;
    QByteArray firstWord;
    for (qsizetype i = 0; i < n;) {
        const char c = in[i];
        auto copyUntil = [&](qsizetype end) {
            out.append(in.constData() + i, end - i);
            i = end;
        };
        if (c == '-' && i + 1 < n && in[i + 1] == '-') {
            const qsizetype eol = in.indexOf('\n', i);
            copyUntil(eol < 0 ? n : eol);
            continue;
        }
        if (c == '/' && i + 1 < n && in[i + 1] == '*') {
            int depth = 0;
            qsizetype j = i;
            do {
                if (j + 1 < n && in[j] == '/' && in[j + 1] == '*') {
                    ++depth;
                    j += 2;
                } else if (j + 1 < n && in[j] == '*' && in[j + 1] == '/') {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            } while (depth > 0 && j < n);
            copyUntil(j);
            continue;
        }
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (!blank && c != ';') {
            if (afterSemicolon)
                st.several = true;
            if (!sawStatement && c != '(') {
                const char *end = firstWordEnd(in.constData() + i);
                firstWord = QByteArray(in.constData() + i, end - (in.constData() + i)).toUpper();
            }
            if (c != '(')
                sawStatement = true;
        }
        if (c == ';') {
            afterSemicolon = sawStatement;
            out += c;
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            // A quoted text or name: a doubled quote stays inside; E'…' also
            // takes backslash escapes.
            const bool escapes = c == '\'' && i > 0 && (in[i - 1] == 'E' || in[i - 1] == 'e');
            qsizetype j = i + 1;
            while (j < n) {
                if (escapes && in[j] == '\\') {
                    j += 2;
                    continue;
                }
                if (in[j] == c) {
                    if (j + 1 < n && in[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            copyUntil(qMin(j, n));
            continue;
        }
        if (c == '$' && i + 1 < n && !(in[i + 1] >= '0' && in[i + 1] <= '9')) {
            // $tag$ … $tag$, the body of a function.
            qsizetype j = i + 1;
            while (j < n && (std::isalnum(uchar(in[j])) || in[j] == '_'))
                ++j;
            if (j < n && in[j] == '$') {
                const QByteArray tag = in.mid(i, j - i + 1);
                const qsizetype close = in.indexOf(tag, j + 1);
                copyUntil(close < 0 ? n : close + tag.size());
                continue;
            }
        }
        if (c == '?' && numberPlaceholders) {
            out += '$';
            out += QByteArray::number(++st.placeholders);
            ++i;
            continue;
        }
        out += c;
        ++i;
    }
    static const QList<QByteArray> cacheable = {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "VALUES", "TABLE"};
    st.cacheable = !st.several && cacheable.contains(firstWord);
    return st;
}

QMetaType metaTypeOf(unsigned type)
{
    switch (type) {
    case Oid::Bool:
        return QMetaType::fromType<bool>();
    case Oid::Int8:
        return QMetaType::fromType<qlonglong>();
    case Oid::Int2:
    case Oid::Int4:
        return QMetaType::fromType<int>();
    case Oid::Numeric:
    case Oid::Float4:
    case Oid::Float8:
        return QMetaType::fromType<double>();
    case Oid::Date:
        return QMetaType::fromType<QDate>();
    case Oid::Time:
    case Oid::TimeTz:
        return QMetaType::fromType<QTime>();
    case Oid::Timestamp:
    case Oid::TimestampTz:
        return QMetaType::fromType<QDateTime>();
    case Oid::Bytea:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

QVariant valueOf(const pg_result *result, int row, int column, QSql::NumericalPrecisionPolicy policy)
{
    const unsigned type = libpq().PQftype(result, column);
    if (libpq().PQgetisnull(result, row, column))
        return QVariant(metaTypeOf(type));
    const char *v = libpq().PQgetvalue(result, row, column);
    const int length = libpq().PQgetlength(result, row, column);
    switch (type) {
    case Oid::Bool:
        return QVariant(v[0] == 't');
    // The server writes integers as plain decimals: read without the
    // locale-aware parser (a sale reads back a key for every row it wrote).
    case Oid::Int8: {
        qlonglong n = 0;
        std::from_chars(v, v + length, n);
        return QVariant(n);
    }
    case Oid::Int2:
    case Oid::Int4: {
        int n = 0;
        std::from_chars(v, v + length, n);
        return QVariant(n);
    }
    case Oid::Numeric:
    case Oid::Float4:
    case Oid::Float8: {
        if (type == Oid::Numeric && policy == QSql::HighPrecision)
            return QVariant(QString::fromLatin1(v, length));
        const double d = QByteArray::fromRawData(v, length).toDouble();
        switch (policy) {
        case QSql::LowPrecisionInt32:
            return QVariant(int(d));
        case QSql::LowPrecisionInt64:
            return QVariant(qlonglong(d));
        default:
            return QVariant(d);
        }
    }
    case Oid::Date:
        return QVariant(QDate::fromString(QString::fromLatin1(v, length), Qt::ISODate));
    case Oid::Time:
    case Oid::TimeTz:
        return QVariant(parseTime(v, nullptr));
    case Oid::Timestamp:
    case Oid::TimestampTz:
        return QVariant(parseTimestamp(v, type == Oid::TimestampTz));
    case Oid::Bytea: {
        size_t size = 0;
        unsigned char *bytes = libpq().PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &size);
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
        libpq().PQfreemem(bytes);
        return QVariant(out);
    }
    default:
        return QVariant(QString::fromUtf8(v, length));
    }
}

int columnCount(const pg_result *result)
{
    return result ? libpq().PQnfields(result) : 0;
}

int rowCount(const pg_result *result)
{
    return result ? libpq().PQntuples(result) : 0;
}

qint64 rowsAffected(const pg_result *result)
{
    if (!result)
        return 0;
    const char *tuples = libpq().PQcmdTuples(const_cast<pg_result *>(result));
    if (*tuples) {
        qint64 n = 0;
        std::from_chars(tuples, tuples + std::strlen(tuples), n);
        return n;
    }
    return libpq().PQresultStatus(result) == PGRES_TUPLES_OK ? libpq().PQntuples(result) : 0;
}

Statement Connection::scanned(const QString &sql, bool numberPlaceholders)
{
    QHash<QString, Statement> &scans = m_scans[numberPlaceholders ? 1 : 0];
    const auto it = scans.constFind(sql);
    if (it != scans.constEnd())
        return it.value();
    if (scans.size() >= ScanCapacity)
        scans.clear();
    return scans.insert(sql, scan(sql, numberPlaceholders)).value();
}

namespace {

// Drives the connection attempt to its end (libpq leaves the waiting, and
// with it connect_timeout, to whoever polls). Each wait for the socket is
// bounded by the time-out, as libpq bounds each attempt. False when the
// server stayed silent that long.
bool esperarConexao(pg_conn *conn, int segundos)
{
    const int ms = segundos > 0 ? segundos * 1000 : -1;
    PostgresPollingStatusType estado = PGRES_POLLING_WRITING;
    while (estado != PGRES_POLLING_OK && estado != PGRES_POLLING_FAILED) {
        pollfd fd{libpq().PQsocket(conn), short(estado == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (fd.fd < 0)
            return true;
        int pronto = 0;
        do
            pronto = ::poll(&fd, 1, ms);
        while (pronto < 0 && errno == EINTR);
        if (pronto == 0)
            return false;
        estado = libpq().PQconnectPoll(conn);
    }
    return true;
}

struct FalhaAoConectar
{
    QString texto;
    QString sqlState;
};

FalhaAoConectar falhaAoConectar(pg_conn *conn)
{
    FalhaAoConectar f;
    const QStringList linhas = QString::fromUtf8(libpq().PQerrorMessage(conn)).split(u'\n');
    QStringList mantidas;
    // "…port 5432 failed: FATAL:  28P01: password authentication failed…":
    // the code after the severity; a code always holds a digit, a severity
    // ("FATAL") never does.
    static const QRegularExpression codigo(QStringLiteral("(?<=:)\\s+([0-9A-Z]{5}):(?=\\s)"));
    static const QRegularExpression digito(QStringLiteral("[0-9]"));
    for (const QString &linha : linhas) {
        // The server's source location says nothing to a shop.
        if (linha.trimmed().startsWith(QLatin1String("LOCATION:")))
            continue;
        for (QRegularExpressionMatchIterator it = codigo.globalMatch(linha); it.hasNext();) {
            const QString c = it.next().captured(1);
            if (c.contains(digito))
                f.sqlState = c;
        }
        mantidas << linha;
    }
    f.texto = mantidas.join(u'\n').trimmed();
    // The server asked for a password and none was available: for whoever
    // must set it right, the same as one it refused.
    if (f.sqlState.isEmpty() && libpq().PQconnectionNeedsPassword(conn))
        f.sqlState = QStringLiteral("28P01");
    return f;
}

} // namespace

Connection::~Connection()
{
    close();
}

bool Connection::open(const Settings &settings, QString *error, QString *sqlState)
{
    close();
    try {
        libpq();
    } catch (const Error &e) {
        if (error)
            *error = e.message();
        return false;
    }
    m_settings = settings;
    // The session's settings travel in the start-up message, so they cost no
    // round trip; PGOPTIONS (which an explicit "options" would hide) is
    // kept in front of them.
    QByteArray options = qgetenv("PGOPTIONS");
    // JIT off: the reports' statements over a long history cost enough to
    // trip its thresholds, and compiling them (in the leader and again in
    // every parallel worker) took longer than it saved.
    options += " -c client_min_messages=warning -c DateStyle=ISO -c bytea_output=hex -c jit=off";
    options = options.trimmed();
    // libpq reads the values while it starts; each one lives in a named
    // array until then (a temporary's data would be freed at the ";" of
    // the call that took its pointer).
    const QByteArray host = settings.host.toUtf8(), port = settings.port > 0 ? QByteArray::number(settings.port) : "",
                     db = settings.database.toUtf8(), user = settings.user.toUtf8(),
                     password = settings.password.toUtf8(), timeout = QByteArray::number(settings.connectTimeout),
                     encoding = QByteArrayLiteral("UTF8"), application = QByteArrayLiteral("Vendrix");
    std::vector<const char *> keys, values;
    auto add = [&](const char *k, const QByteArray &v) {
        if (!v.isEmpty()) {
            keys.push_back(k);
            values.push_back(v.constData());
        }
    };
    add("host", host);
    add("port", port);
    add("dbname", db);
    add("user", user);
    add("password", password);
    add("connect_timeout", timeout);
    add("client_encoding", encoding);
    add("options", options);
    add("application_name", application);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    m_conn = libpq().PQconnectStartParams(keys.data(), values.data(), 0);
    bool respondeu = true;
    if (m_conn && libpq().PQstatus(m_conn) != CONNECTION_BAD) {
        // A refusal of the server carries its SQLSTATE only in the verbose
        // text; it tells a refused password from a missing database.
        libpq().PQsetErrorVerbosity(m_conn, PQERRORS_VERBOSE);
        respondeu = esperarConexao(m_conn, settings.connectTimeout);
    }
    if (!m_conn || !respondeu || libpq().PQstatus(m_conn) != CONNECTION_OK) {
        FalhaAoConectar falha;
        if (!m_conn)
            falha.texto = QStringLiteral("sem memória para a conexão");
        else if (!respondeu)
            falha.texto = QStringLiteral("connection to server at \"%1\", port %2: no answer in %3 s (timeout expired)")
                              .arg(settings.host, QString::fromUtf8(port.isEmpty() ? QByteArray("5432") : port))
                              .arg(settings.connectTimeout);
        else
            falha = falhaAoConectar(m_conn);
        if (error)
            *error = falha.texto;
        if (sqlState)
            *sqlState = falha.sqlState;
        close();
        return false;
    }
    libpq().PQsetErrorVerbosity(m_conn, PQERRORS_DEFAULT);
    // Notices (a WARNING of the server) are not errors; the caller never
    // sees them, as with Qt's driver.
    libpq().PQsetNoticeReceiver(m_conn, &Connection::noticeReceived, this);
    m_lost = false;
    m_backendPid = libpq().PQbackendPID(m_conn);
    return true;
}

void Connection::close()
{
    if (m_conn)
        libpq().PQfinish(m_conn);
    m_conn = nullptr;
    m_lost = false;
    m_deferred.clear();
    m_unprepare.clear();
    m_lru.clear();
    m_cache.clear();
}

bool Connection::reopen(QString *error, QString *sqlState)
{
    const QList<QByteArray> deferred = m_deferred;
    const Settings settings = m_settings;
    if (!open(settings, error, sqlState))
        return false;
    m_deferred = deferred;
    return true;
}

void Connection::noticeReceived(void *self, const pg_result *notice)
{
    const char *severity = libpq().PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (!severity)
        severity = libpq().PQresultErrorField(notice, PG_DIAG_SEVERITY);
    if (severity && (std::strcmp(severity, "FATAL") == 0 || std::strcmp(severity, "PANIC") == 0))
        static_cast<Connection *>(self)->m_lost = true;
}

bool Connection::isAlive()
{
    if (!m_conn || m_lost)
        return false;
    // Takes in what the server sent while the connection sat idle; a
    // server that went away (restart, cut) left an end of file there. A
    // server that ends the connection itself (stopped, or its process
    // terminated) sends its FATAL error first, and the end of file may not
    // be there yet: the error, read and parsed here, reaches the notice
    // receiver, so no statement is sent on a connection the server has
    // already given up.
    if (libpq().PQstatus(m_conn) == CONNECTION_BAD) {
        m_lost = true;
        return false;
    }
    for (int leituras = 0; leituras < 16 && !m_lost; ++leituras) {
        if (!libpq().PQconsumeInput(m_conn) || libpq().PQstatus(m_conn) == CONNECTION_BAD) {
            m_lost = true;
            break;
        }
        // Parses what came in: an error outside a command is handed to the
        // notice receiver; notifications wait for whoever asks for them.
        libpq().PQisBusy(m_conn);
        pollfd fd{libpq().PQsocket(m_conn), POLLIN, 0};
        if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR)))
            break;
    }
    return !m_lost;
}

bool Connection::dropDeferred()
{
    if (m_deferred.isEmpty())
        return false;
    // What was deferred after the level's BEGIN or SAVEPOINT (its SET
    // LOCAL settings) goes with it.
    qsizetype n = m_deferred.size() - 1;
    while (n > 0 && !m_deferred.at(n).startsWith("BEGIN") && !m_deferred.at(n).startsWith("SAVEPOINT"))
        --n;
    m_deferred.remove(n, m_deferred.size() - n);
    return true;
}

Result Connection::takeResult()
{
    PGresult *r = libpq().PQgetResult(m_conn);
    return r ? Result(r, libpq().PQclear) : Result();
}

void Connection::lost(Failure &failure, const char *fallback)
{
    m_lost = m_lost || !m_conn || libpq().PQstatus(m_conn) == CONNECTION_BAD;
    if (failure.message.isEmpty()) {
        const QString text = m_conn ? QString::fromUtf8(libpq().PQerrorMessage(m_conn)).trimmed() : QString();
        failure.message = text.isEmpty() ? QString::fromLatin1(fallback) : text;
    }
    failure.connectionLost = m_lost;
}

void Connection::refusedWhileSending(Failure &failure)
{
    const QString text = QString::fromUtf8(libpq().PQerrorMessage(m_conn)).trimmed();
    failure.message = text.isEmpty() ? QStringLiteral("o comando foi recusado antes de ser enviado ao servidor") : text;
    failure.connectionLost = false;
    failure.unsent = true;
    // No Sync was sent: the server commits nothing of what it got, and
    // drops it with the connection.
    close();
    m_lost = true;
}

QByteArray Connection::cached(const QByteArray &key)
{
    const auto it = m_cache.constFind(key);
    if (it == m_cache.constEnd())
        return {};
    m_lru.splice(m_lru.begin(), m_lru, it.value());
    return it.value()->name;
}

void Connection::remember(const QByteArray &key, const QByteArray &name)
{
    if (m_cache.contains(key))
        return;
    m_lru.push_front({key, name});
    m_cache.insert(key, m_lru.begin());
    while (int(m_lru.size()) > CacheCapacity) {
        m_unprepare << m_lru.back().name;
        m_cache.remove(m_lru.back().key);
        m_lru.pop_back();
    }
}

void Connection::forget(const QByteArray &name)
{
    for (auto it = m_lru.begin(); it != m_lru.end(); ++it) {
        if (it->name == name) {
            m_unprepare << name;
            m_cache.remove(it->key);
            m_lru.erase(it);
            return;
        }
    }
}

bool Connection::run(const std::vector<Step> &steps, const Values &values, std::vector<Result> &results,
                     Failure &failure)
{
    const bool idleBefore = m_conn && libpq().PQtransactionStatus(m_conn) == PQTRANS_IDLE;
    const QList<QByteArray> deferred = m_deferred;
    bool stalePlan = false;
    if (runOnce(steps, values, results, failure, stalePlan))
        return true;
    // A statement prepared before a column was added or dropped refuses to
    // run ("cached plan must not change result type"); it is prepared again
    // once, when nothing of the caller's transaction is lost by it: outside
    // one, or when this round trip opened it.
    if (!stalePlan || !idleBefore || m_lost)
        return false;
    m_deferred = deferred;
    if (deferred.contains("BEGIN"))
        m_deferred.prepend("ROLLBACK");
    failure = {};
    return runOnce(steps, values, results, failure, stalePlan);
}

bool Connection::runOnce(const std::vector<Step> &steps, const Values &bound, std::vector<Result> &results,
                         Failure &failure, bool &stalePlan)
{
    results.assign(steps.size(), Result());
    stalePlan = false;
    if (!m_conn || m_lost) {
        lost(failure, "a conexão com o servidor foi perdida");
        failure.unsent = true;
        return false;
    }
    // libpq refuses a statement with more values than the protocol counts,
    // after what came before it in the pipeline was already queued: refused
    // here, nothing is queued and the connection and its transaction stay.
    constexpr int MaxParameters = 65535;
    for (const Step &step : steps) {
        if (step.count > MaxParameters) {
            failure.message = QStringLiteral("O comando leva %1 valores; o servidor aceita no máximo %2 num comando.")
                                  .arg(step.count)
                                  .arg(MaxParameters);
            failure.unsent = true;
            return false;
        }
    }
    // What was sent, in order, to read its answers back in the same order.
    enum class Kind { Control, Prepare, Execute, Unprepare };
    struct Sent
    {
        Sent(Kind k, int s = -1, QByteArray keyOf = {}, QByteArray nameOf = {}, bool wasCached = false)
            : kind(k), step(s), key(std::move(keyOf)), name(std::move(nameOf)), reused(wasCached)
        {
        }
        Kind kind;
        int step;
        QByteArray key, name;
        bool reused;
    };
    std::vector<Sent> sent;
    // An aborted transaction refuses everything but its end.
    const bool canUnprepare = libpq().PQtransactionStatus(m_conn) != PQTRANS_INERROR;
    const QList<QByteArray> deferred = m_deferred;
    m_deferred.clear();

    if (!libpq().PQenterPipelineMode(m_conn)) {
        m_deferred = deferred;
        lost(failure, "a conexão não aceitou os comandos");
        failure.unsent = true;
        return false;
    }
    bool ok = true;
    for (const QByteArray &command : deferred) {
        ok = ok && libpq().PQsendQueryParams(m_conn, command.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        sent.emplace_back(Kind::Control);
    }
    QHash<QByteArray, QByteArray> preparedNow;
    std::vector<const char *> values;
    bound.pointers(values);
    for (size_t i = 0; ok && i < steps.size(); ++i) {
        const Step &step = steps[i];
        const int count = step.count;
        const char *const *stepValues = values.data() + step.first;
        const unsigned *types = bound.types() + step.first;
        const int *lengths = bound.lengths() + step.first, *formats = bound.formats() + step.first;
        if (!step.statement.cacheable) {
            ok = libpq().PQsendQueryParams(m_conn, step.statement.sql.constData(), count, types, stepValues, lengths, formats,
                                   0);
            sent.emplace_back(Kind::Execute, int(i));
            continue;
        }
        // The key is written into a buffer of the connection's, held by
        // nothing else: a sale's statement texts run to kilobytes, and a
        // copy of each for its lookup cost more than the lookup.
        QByteArray &key = m_key;
        key.resize(0);
        key.append(step.statement.sql);
        key += '\0';
        key.append(reinterpret_cast<const char *>(types), qsizetype(count * sizeof(unsigned)));
        QByteArray name = cached(key);
        const bool reused = !name.isEmpty();
        if (name.isEmpty())
            name = preparedNow.value(key);
        if (name.isEmpty()) {
            name = "vx_" + QByteArray::number(++m_nextName);
            ok = libpq().PQsendPrepare(m_conn, name.constData(), step.statement.sql.constData(), count, types);
            const QByteArray kept(key.constData(), key.size());
            sent.emplace_back(Kind::Prepare, int(i), kept, name);
            preparedNow.insert(kept, name);
        }
        ok = ok && libpq().PQsendQueryPrepared(m_conn, name.constData(), count, stepValues, lengths, formats, 0);
        sent.emplace_back(Kind::Execute, int(i), QByteArray(), name, reused);
    }
    // Statements pushed out of the cache go last: a failure before them
    // leaves them waiting for the next round trip.
    const QList<QByteArray> unprepare = canUnprepare ? m_unprepare : QList<QByteArray>();
    for (const QByteArray &name : unprepare) {
        ok = ok && libpq().PQsendQueryParams(m_conn, ("DEALLOCATE " + name).constData(), 0, nullptr, nullptr, nullptr,
                                     nullptr, 0);
        sent.emplace_back(Kind::Unprepare, -1, QByteArray(), name);
    }
    if (!ok && libpq().PQstatus(m_conn) != CONNECTION_BAD) {
        refusedWhileSending(failure);
        return false;
    }
    ok = ok && libpq().PQpipelineSync(m_conn);
    if (!ok) {
        lost(failure, "não foi possível enviar os comandos ao servidor");
        libpq().PQexitPipelineMode(m_conn);
        return false;
    }

    bool failed = false;
    for (const Sent &s : sent) {
        Result first;
        while (Result r = takeResult()) {
            if (!first)
                first = r;
        }
        if (!first || libpq().PQstatus(m_conn) == CONNECTION_BAD) {
            lost(failure, "a conexão com o servidor foi perdida");
            libpq().PQexitPipelineMode(m_conn);
            return false;
        }
        const ExecStatusType status = libpq().PQresultStatus(first.get());
        const bool good = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (status == PGRES_FATAL_ERROR && !failed) {
            failed = true;
            failure.message = QString::fromUtf8(libpq().PQresultErrorMessage(first.get())).trimmed();
            failure.sqlState = QString::fromLatin1(libpq().PQresultErrorField(first.get(), PG_DIAG_SQLSTATE));
            if (s.kind == Kind::Execute && s.reused && failure.sqlState == QLatin1String("0A000")) {
                stalePlan = true;
                forget(s.name);
            }
        }
        switch (s.kind) {
        case Kind::Prepare:
            if (good)
                remember(s.key, s.name);
            break;
        case Kind::Execute:
            if (good)
                results[size_t(s.step)] = first;
            break;
        case Kind::Unprepare:
            if (good)
                m_unprepare.removeOne(s.name);
            break;
        case Kind::Control:
            break;
        }
    }
    Result sync = takeResult();
    if (!sync || libpq().PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC || libpq().PQstatus(m_conn) == CONNECTION_BAD) {
        lost(failure, "a conexão com o servidor foi perdida");
        libpq().PQexitPipelineMode(m_conn);
        return false;
    }
    libpq().PQexitPipelineMode(m_conn);
    return !failed;
}

bool Connection::runScript(const QByteArray &sql, Result &result, Failure &failure)
{
    if (!m_conn || m_lost) {
        lost(failure, "a conexão com o servidor foi perdida");
        return false;
    }
    QByteArray text;
    for (const QByteArray &command : std::as_const(m_deferred))
        text += command + "; ";
    m_deferred.clear();
    text += sql;
    PGresult *r = libpq().PQexec(m_conn, text.constData());
    result = r ? Result(r, libpq().PQclear) : Result();
    if (!r || libpq().PQstatus(m_conn) == CONNECTION_BAD) {
        lost(failure, "a conexão com o servidor foi perdida");
        return false;
    }
    const ExecStatusType status = libpq().PQresultStatus(r);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return true;
    failure.message = QString::fromUtf8(libpq().PQresultErrorMessage(r)).trimmed();
    failure.sqlState = QString::fromLatin1(libpq().PQresultErrorField(r, PG_DIAG_SQLSTATE));
    return false;
}

bool Connection::control(const QList<QByteArray> &commands, QList<QByteArray> &tags, Failure &failure)
{
    std::vector<Step> steps;
    for (const QByteArray &c : commands) {
        Step s;
        s.statement.sql = c;
        steps.push_back(std::move(s));
    }
    std::vector<Result> results;
    bool stalePlan = false;
    if (!runOnce(steps, Values(), results, failure, stalePlan))
        return false;
    tags.clear();
    for (const Result &r : results)
        tags << QByteArray(r ? libpq().PQcmdStatus(r.get()) : "");
    return true;
}

} // namespace vx::pg
