/*
 * Holds an entity's column values as variants and keeps each in the type its column declares.
 * Values enter through setField, which runs convertTo, then the column's normalise hook when there
 * is one, then convertTo again. The helpers above convertTo parse whole numbers, dates and times,
 * and badValue reports what they cannot read. A record has one value per column, in the
 * definition's order, from construction on, so a column index serves both lists.
 */
#include "core/orm/Record.h"

#include "core/util/Error.h"

#include <cmath>
#include <limits>

namespace vx::orm {

namespace {

// Being noreturn lets callers end a branch here without a return; the Currency case of convertTo
// relies on it not to run on into Double. The value is cut to 40 characters to keep the message
// short.
[[noreturn]] void badValue(const QVariant &value, const char *property, const char *what)
{
    throw Error(QStringLiteral("Valor inválido para o campo %1 (%2): %3")
                    .arg(QString::fromLatin1(property ? property : "?"), QString::fromLatin1(what),
                         value.toString().left(40)));
}

bool isTextual(const QVariant &v)
{
    const int id = v.typeId();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

// Fractions are treated by source: a double is rounded, so 2.5 gives 3 and -2.5 gives -3, and a
// Currency is rounded as well, but a text such as "12.5" raises. Blank text counts as 0.
qint64 toWhole(const QVariant &value, const char *property)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // The bound lies just below the qint64 limit of about 9.22e18, beyond which llround has no
        // defined result; NaN and infinity are stopped here too.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            badValue(value, property, "inteiro");
        return qint64(std::llround(d));
    }
    default:
        break;
    }
    // The type id of Currency is only known at run time, so it cannot be a case label of the
    // switch above.
    if (value.typeId() == qMetaTypeId<Currency>())
        return value.value<Currency>().roundedHalfAwayFromZero(0).raw() / Currency::Scale;
    if (isTextual(value)) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (ok)
            return n;
        // A NUMERIC column read as text ("12.0000") holds a whole number all the same.
        if (auto c = Currency::parseInvariant(text); c && c->raw() % Currency::Scale == 0)
            return c->raw() / Currency::Scale;
        badValue(value, property, "inteiro");
    }
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (!ok)
        badValue(value, property, "inteiro");
    return n;
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // fromString needs the whole text to match, so the order only decides which pattern is tried
    // first; "yyyy-MM-dd" alone gives midnight. What none of them matches goes to Qt's ISO reader,
    // and an invalid result tells the caller that the text was not a date.
    for (const char *fmt : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                            "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(fmt));
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(t, Qt::ISODate);
}

QTime parseTime(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    for (const char *fmt : {"HH:mm:ss", "HH:mm:ss.zzz", "HH:mm"}) {
        const QTime tm = QTime::fromString(t, QString::fromLatin1(fmt));
        if (tm.isValid())
            return tm;
    }
    // A date-time text keeps its time of day.
    const QDateTime dt = parseDateTime(t);
    // "2024-03-05 14:30:00" fails the three time patterns and gives 14:30:00 here.
    return dt.isValid() ? dt.time() : QTime();
}

} // namespace

// The value of a column nobody has set, and what convertTo makes of null. Text starts empty but
// not null, numbers at 0, while dates and times start invalid, which stands for no date.
QVariant initialValue(ValueType type)
{
    switch (type) {
    case ValueType::String:
        return QVariant(QStringLiteral(""));
    case ValueType::Integer:
        return QVariant(int(0));
    case ValueType::SmallInt:
        return QVariant::fromValue(qint16(0));
    case ValueType::Currency:
        return QVariant::fromValue(Currency());
    case ValueType::Double:
    case ValueType::Real:
        return QVariant(0.0);
    case ValueType::DateTime:
        return QVariant(QDateTime());
    case ValueType::Time:
        return QVariant(QTime());
    case ValueType::Boolean:
        return QVariant(false);
    }
    return {};
}

QVariant convertTo(ValueType type, const QVariant &value, const char *property)
{
    if (!value.isValid() || value.isNull()) {
        // A null QString is still text: keep it as the empty text.
        return initialValue(type);
    }
    switch (type) {
    case ValueType::String: {
        if (value.typeId() == qMetaTypeId<Currency>())
            return QVariant(value.value<Currency>().toInvariantString());
        // This is the first pattern parseDateTime tries, so the text reads back as the same date
        // and time; milliseconds are dropped.
        if (value.typeId() == QMetaType::QDateTime)
            return QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QString s = value.toString();
        // A variant can hold a null QString without being null itself, so the check at the top
        // does not catch this case.
        if (s.isNull())
            s = QStringLiteral("");
        return QVariant(s);
    }
    case ValueType::Integer: {
        const qint64 n = toWhole(value, property);
        // The range is tested on the 64-bit number, before narrowing: 2147483648 raises where a
        // plain cast would change the value.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            badValue(value, property, "inteiro de 32 bits");
        return QVariant(int(n));
    }
    case ValueType::SmallInt: {
        const qint64 n = toWhole(value, property);
        // Same rule for 16 bits: 32767 passes, 40000 raises.
        if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
            badValue(value, property, "inteiro de 16 bits");
        return QVariant::fromValue(qint16(n));
    }
    case ValueType::Currency: {
        if (value.typeId() == qMetaTypeId<Currency>())
            return value;
        if (value.typeId() == QMetaType::Bool)
            return QVariant::fromValue(Currency::fromInt(value.toBool() ? 1 : 0));
        try {
            return QVariant::fromValue(Currency::fromVariant(value));
        } catch (const Error &) {
            // Replaces the conversion's own error with one that names the column.
            badValue(value, property, "valor");
        }
    }
    case ValueType::Double:
    case ValueType::Real: {
        if (value.typeId() == qMetaTypeId<Currency>())
            return QVariant(value.value<Currency>().toDouble());
        if (isTextual(value)) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return QVariant(0.0);
            bool ok = false;
            const double d = text.toDouble(&ok);
            if (!ok)
                badValue(value, property, "número");
            return QVariant(d);
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            badValue(value, property, "número");
        return QVariant(d);
    }
    case ValueType::DateTime: {
        QDateTime dt;
        // A date alone becomes the start of that day; a time alone is put on 1899-12-30, day zero
        // of TDateTime.
        if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            dt = value.toDate().startOfDay();
        else if (value.typeId() == QMetaType::QTime)
            dt = QDateTime(QDate(1899, 12, 30), value.toTime());
        else if (isTextual(value)) {
            dt = parseDateTime(value.toString());
            // Blank text is no date and passes as an invalid QDateTime; only text that holds
            // something unreadable raises.
            if (!dt.isValid() && !value.toString().trimmed().isEmpty())
                badValue(value, property, "data");
        } else
            badValue(value, property, "data");
        return QVariant(dt);
    }
    case ValueType::Time: {
        QTime tm;
        if (value.typeId() == QMetaType::QTime)
            tm = value.toTime();
        else if (value.typeId() == QMetaType::QDateTime)
            tm = value.toDateTime().time();
        else if (isTextual(value)) {
            tm = parseTime(value.toString());
            if (!tm.isValid() && !value.toString().trimmed().isEmpty())
                badValue(value, property, "hora");
        } else
            badValue(value, property, "hora");
        return QVariant(tm);
    }
    case ValueType::Boolean: {
        // Text never raises here: " s " is trimmed and upper-cased to "S" and is true, while
        // everything outside the four accepted words, "SIM" included, is false.
        if (isTextual(value)) {
            const QString t = value.toString().trimmed().toUpper();
            return QVariant(t == u"1" || t == u"S" || t == u"T" || t == u"TRUE");
        }
        return QVariant(value.toBool());
    }
    }
    return value;
}

// Keeps a pointer to the definition, which must therefore outlive the record.
Record::Record(const TableDef &def) : m_def(&def)
{
    clear();
}

Record::~Record() = default;

Record &Record::operator=(const Record &other)
{
    if (this != &other) {
        // Definitions are compared by address. Values are stored by position, so those of another
        // definition would land in the wrong columns.
        if (other.m_def != m_def)
            throw Error(QStringLiteral("Registros de tipos diferentes não podem ser copiados."));
        m_values = other.m_values;
    }
    return *this;
}

void Record::clear()
{
    m_values.clear();
    m_values.reserve(m_def->columnCount());
    for (const ColumnDef &c : m_def->columns) {
        QVariant v = initialValue(c.type);
        // The hook runs on initial values too, so a new record already holds what setField would
        // have stored. Its result is converted again because a hook may return another type.
        if (c.hooks && c.hooks->normalise)
            v = convertTo(c.type, c.hooks->normalise(v), c.property);
        m_values.append(v);
    }
}

// The index must be a column of the definition. The hook receives a value already in the column's
// type, and the store comes last, so a conversion that raises leaves the old value in place.
void Record::setField(int index, const QVariant &value)
{
    const ColumnDef &c = m_def->columns[std::size_t(index)];
    QVariant v = convertTo(c.type, value, c.property);
    if (c.hooks && c.hooks->normalise)
        v = convertTo(c.type, c.hooks->normalise(v), c.property);
    m_values[index] = v;
}

// False means only that no column has this name; a value that does not fit the column still
// raises.
bool Record::setField(QStringView name, const QVariant &value)
{
    const int i = m_def->indexOf(name);
    if (i < 0)
        return false;
    setField(i, value);
    return true;
}

QVariant Record::field(QStringView name) const
{
    const int i = m_def->indexOf(name);
    // An unknown name gives an invalid variant, which an unset column does not: that one holds its
    // initial value.
    return i < 0 ? QVariant() : m_values.at(i);
}

} // namespace vx::orm
