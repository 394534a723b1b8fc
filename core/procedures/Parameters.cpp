#include "core/procedures/Parameters.h"

#include "core/db/VariantInPlace.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace vx::procedures {

namespace {

QString display(const QVariant &v)
{
    if (vx::db::typeIdOf(v) == qMetaTypeId<Currency>())
        return v.value<Currency>().toInvariantString();
    return v.toString();
}

// The text or the number a QVariant holds, read in place: every input of
// every call passes here, and QVariant's own conversions go through the
// type system each time.
const QString *textIn(const QVariant &v)
{
    return vx::db::typeIdOf(v) == QMetaType::QString ? static_cast<const QString *>(v.constData()) : nullptr;
}

std::optional<qint64> integerIn(const QVariant &v)
{
    const int type = vx::db::typeIdOf(v);
    if (type == QMetaType::LongLong)
        return *static_cast<const qlonglong *>(v.constData());
    if (type == QMetaType::Int)
        return *static_cast<const int *>(v.constData());
    return std::nullopt;
}

[[noreturn]] void refuse(const char *procedure, const ParamDecl &decl, const QVariant &v, const char *what)
{
    throw Error(QStringLiteral("O valor \"%1\" não é %2 (parâmetro @%3 de %4).")
                    .arg(display(v), QString::fromUtf8(what), QString::fromLatin1(decl.name),
                         QString::fromLatin1(procedure)));
}

// Digits with at most one point (as the program writes numbers, or with a
// decimal comma) and an optional sign: a number, however large.
bool isDecimalText(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)$)"));
    return number.match(text).hasMatch();
}

qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

QVariant toInt(const char *procedure, const ParamDecl &d, const QVariant &v)
{
    if (const std::optional<qint64> n = integerIn(v))
        return QVariant(*n);
    const int type = vx::db::typeIdOf(v);
    if (type == qMetaTypeId<Currency>())
        return QVariant(v.value<Currency>().truncated(0).raw() / Currency::Scale);
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return QVariant(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Decimal to integer conversions cut the fraction, as the server did.
        return QVariant(qint64(v.toDouble()));
    default:
        break;
    }
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return QVariant(qint64(0));
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok)
        refuse(procedure, d, v, "um número inteiro");
    return QVariant(n);
}

QVariant fitDecimal(const char *procedure, const ParamDecl &d, Currency c);
std::optional<QVariant> fitWideDecimal(const char *procedure, const ParamDecl &d, const QVariant &v);

// A decimal input given as text: the invariant form, or the Brazilian one
// ("2,000" is two, "1.234,5" a thousand and more).
std::optional<Currency> amountOfText(QStringView text)
{
    if (std::optional<Currency> parsed = Currency::parseInvariant(text))
        return parsed;
    return Currency::parse(text);
}

QVariant toDecimal(const char *procedure, const ParamDecl &d, const QVariant &v)
{
    if (d.scale > Currency::Decimals)
        if (std::optional<QVariant> wide = fitWideDecimal(procedure, d, v))
            return *wide;
    Currency c;
    const int type = vx::db::typeIdOf(v);
    if (type == qMetaTypeId<Currency>()) {
        c = v.value<Currency>();
    } else if (type == QMetaType::Double || type == QMetaType::Float) {
        c = Currency::fromDouble(v.toDouble());
    } else if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        // Trimmed in place: the amounts of every item pass here as texts.
        const QString held = textIn(v) ? QString() : v.toString();
        const QStringView text = QStringView(textIn(v) ? *textIn(v) : held).trimmed();
        if (text.isEmpty())
            return QVariant::fromValue(Currency());
        const std::optional<Currency> parsed = amountOfText(text);
        if (!parsed && isDecimalText(text.toString()))
            throw Error(QStringLiteral("O valor %1 é grande demais para o parâmetro @%2 de %3 (decimal(%4,%5)).")
                            .arg(text.toString(), QString::fromLatin1(d.name), QString::fromLatin1(procedure))
                            .arg(d.size)
                            .arg(d.scale));
        if (!parsed)
            refuse(procedure, d, v, "um número");
        c = *parsed;
    } else {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok)
            refuse(procedure, d, v, "um número");
        c = Currency::fromInt(n);
    }
    return fitDecimal(procedure, d, c);
}

[[noreturn]] void refuseOverflow(const char *procedure, const ParamDecl &d, const QString &value)
{
    throw Error(QStringLiteral("Estouro aritmético: %1 não cabe no parâmetro @%2 de %3 (decimal(%4,%5)).")
                    .arg(value, QString::fromLatin1(d.name), QString::fromLatin1(procedure))
                    .arg(d.size)
                    .arg(d.scale));
}

// A decimal parameter's rule over an amount: rounded half away from zero to
// its scale, refused beyond its precision.
QVariant fitDecimal(const char *procedure, const ParamDecl &d, Currency c)
{
    c = c.roundedHalfAwayFromZero(std::min(d.scale, Currency::Decimals));
    const int integerDigits = d.size - d.scale;
    if (integerDigits < 15) {
        const qint64 limit = pow10(integerDigits) * Currency::Scale;
        if (c.raw() >= limit || c.raw() <= -limit)
            refuseOverflow(procedure, d, c.toInvariantString());
    }
    return QVariant::fromValue(c);
}

// A parameter of more decimals than an amount holds (a price to the
// millionth) takes a number given as text or as a double at its own scale:
// rounded half away from zero to it from the exact digits, and held as that
// exact text when a decimal past the fourth is set (as an amount otherwise).
// Empty for what is not written as a plain number (an amount of the
// Brazilian form, an exponent, an amount already): the amount's rule, exact
// there, takes it.
std::optional<QVariant> fitWideDecimal(const char *procedure, const ParamDecl &d, const QVariant &v)
{
    const int type = vx::db::typeIdOf(v);
    std::optional<QString> exact;
    if (type == QMetaType::Double || type == QMetaType::Float) {
        // The shortest decimal that reads back as the double is the number
        // the caller meant (0.1 stays 0.1).
        exact = roundedDecimalText(QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest), d.scale);
    } else if (const QString *text = textIn(v)) {
        exact = roundedDecimalText(*text, d.scale);
    }
    if (!exact)
        return std::nullopt;
    const QStringView digits = QStringView(*exact).mid(exact->startsWith(u'-') ? 1 : 0);
    const qsizetype point = digits.indexOf(u'.');
    const QStringView whole = digits.left(point);
    if ((whole == u"0" ? 0 : whole.size()) > d.size - d.scale)
        refuseOverflow(procedure, d, *exact);
    const QStringView beyondAmount = digits.mid(point + 1 + Currency::Decimals);
    if (std::all_of(beyondAmount.begin(), beyondAmount.end(), [](QChar c) { return c == u'0'; }))
        return fitDecimal(procedure, d, *Currency::parseInvariant(QStringView(*exact).chopped(beyondAmount.size())));
    return QVariant(*exact);
}

QVariant toDateTime(const char *procedure, const ParamDecl &d, const QVariant &v)
{
    const int type = vx::db::typeIdOf(v);
    if (type == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? v : QVariant();
    if (type == QMetaType::QDate)
        return v.toDate().isValid() ? QVariant(v.toDate().startOfDay()) : QVariant();
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return {};
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss", "dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(format));
        if (dt.isValid())
            return QVariant(dt);
    }
    refuse(procedure, d, v, "uma data");
}

// A text longer than its parameter is cut, as the server's parameter
// assignment did.
QVariant fitText(const ParamDecl &d, QString text)
{
    return QVariant(d.size > 0 && text.size() > d.size ? text.left(d.size) : std::move(text));
}

QVariant convert(const char *procedure, const ParamDecl &d, const QVariant &v)
{
    if (!v.isValid() || vx::db::isNullOf(v))
        return {};
    switch (d.kind) {
    case ParamKind::Int:
        return toInt(procedure, d, v);
    case ParamKind::Decimal:
        return toDecimal(procedure, d, v);
    case ParamKind::DateTime:
        return toDateTime(procedure, d, v);
    case ParamKind::Text: {
        if (const QString *given = textIn(v))
            return fitText(d, *given);
        const QString text = vx::db::typeIdOf(v) == qMetaTypeId<Currency>() ? display(v) : v.toString();
        return QVariant(d.size > 0 ? text.left(d.size) : text);
    }
    }
    return {};
}

} // namespace

Parameters::Parameters(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    reserve(values.size());
    for (const auto &[name, value] : values)
        put(keyText(name), value);
}

Parameters &Parameters::operator()(const char *name, const QVariant &value)
{
    put(keyText(name), value);
    return *this;
}

qsizetype Parameters::find(const std::string &key) const
{
    // Most keys differ in length: those are passed over without comparing
    // their letters (std::string compares the sizes first).
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i].first == key)
            return qsizetype(i);
    return -1;
}

void Parameters::put(std::string key, const QVariant &value)
{
    const qsizetype at = find(key);
    if (at >= 0)
        m_values[std::size_t(at)].second = value;
    else
        m_values.emplace_back(std::move(key), value);
}

QVariant Parameters::value(const QString &name) const
{
    const qsizetype at = find(keyText(name));
    return at < 0 ? QVariant() : m_values[std::size_t(at)].second;
}

const QVariant &Parameters::value(const char *name) const
{
    static const QVariant none;
    const qsizetype at = find(keyText(name));
    return at < 0 ? none : m_values[std::size_t(at)].second;
}

QString Parameters::key(const char *name)
{
    const char *from = *name == '@' ? name + 1 : name;
    const qsizetype n = qsizetype(qstrlen(from));
    // Written upper case straight into the key: one allocation, where a
    // copy of the text and then of its upper case took two.
    QString k(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(k.data());
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = uchar(from[i]);
        if (c > 127)
            return key(QString::fromLatin1(name));
        out[i] = char16_t(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    return k;
}

QString Parameters::key(const QString &name)
{
    QString k = name.startsWith(u'@') ? name.mid(1) : name;
    // Parameter names are plain ASCII: upper-casing them needs no Unicode
    // tables, and every value of every call passes here.
    for (QChar &c : k) {
        const char16_t u = c.unicode();
        if (u > 127)
            return k.toUpper();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
    }
    return k;
}

std::string Parameters::keyText(const char *name)
{
    // Plain ASCII names, as every caller gives them, are raised in one pass
    // into room of their own; a short one then needs no allocation.
    const char *from = *name == '@' ? name + 1 : name;
    char raised[32];
    std::size_t n = 0;
    for (; from[n] != '\0'; ++n) {
        const uchar u = uchar(from[n]);
        if (u > 127 || n == sizeof raised)
            return key(name).toStdString();
        raised[n] = char(u >= 'a' && u <= 'z' ? u - 32 : u);
    }
    return std::string(raised, n);
}

std::string Parameters::keyText(const QString &name)
{
    return key(name).toStdString();
}

Parameters &Parameters::set(const QString &name, const QVariant &value)
{
    put(keyText(name), value);
    return *this;
}

namespace {

// Each signature's parameters by their keys, made the first time a call
// names it: a sale's items look up their few dozen names among the
// seventy of theirs.
using Keys = std::unordered_map<std::string, qsizetype>;

const Keys &keysOf(std::span<const ParamDecl> signature)
{
    static std::mutex lock;
    static std::map<std::pair<const ParamDecl *, std::size_t>, std::unique_ptr<const Keys>> made;
    std::lock_guard guard(lock);
    auto &slot = made[{signature.data(), signature.size()}];
    if (!slot) {
        auto keys = std::make_unique<Keys>();
        // The first of two declarations of one name takes it.
        for (std::size_t i = 0; i < signature.size(); ++i)
            keys->emplace(Parameters::key(signature[i].name).toStdString(), qsizetype(i));
        slot = std::move(keys);
    }
    return *slot;
}

// The keys a thread's last call of a signature gave, in their order, with
// their places: the calls of one kind (a sale's items, its lines) give the
// same names in the same order, found then without hashing them. Per
// thread, so that no lock is taken either.
struct LastCall
{
    const ParamDecl *signature = nullptr;
    std::size_t size = 0;
    const Keys *keys = nullptr;
    std::vector<std::pair<std::string, qsizetype>> order;
};

LastCall &lastCallOf(std::span<const ParamDecl> signature)
{
    // A thread calls a handful of signatures in turn; past these, the
    // oldest is taken over.
    constexpr std::size_t Kept = 8;
    thread_local std::array<LastCall, Kept> calls;
    thread_local std::size_t next = 0;
    for (LastCall &c : calls)
        if (c.signature == signature.data() && c.size == signature.size())
            return c;
    LastCall &c = calls[next];
    next = (next + 1) % Kept;
    c.signature = signature.data();
    c.size = signature.size();
    c.keys = &keysOf(signature);
    c.order.clear();
    return c;
}

} // namespace

Arguments::Arguments(const char *procedure, std::span<const ParamDecl> signature, const Parameters &given)
    : m_procedure(procedure), m_signature(signature), m_slots(qsizetype(signature.size()), qint16(-1))
{
    LastCall &last = lastCallOf(signature);
    const Keys &keys = *last.keys;
    m_values.reserve(qsizetype(given.values().size()));
    std::size_t n = 0;
    for (const auto &[key, value] : given.values()) {
        qsizetype i;
        if (n < last.order.size() && last.order[n].first == key) {
            i = last.order[n].second;
        } else {
            const auto found = keys.find(key);
            if (found == keys.end())
                throw Error(QStringLiteral("O procedimento %1 não tem o parâmetro @%2.")
                                .arg(QString::fromLatin1(procedure), QString::fromStdString(key)));
            i = found->second;
            last.order.resize(n);
            last.order.emplace_back(key, i);
        }
        ++n;
        // Each key is another parameter's: a slot is taken once.
        m_slots[i] = qint16(m_values.size());
        m_values << convert(procedure, m_signature[std::size_t(i)], value);
    }
}

Arguments::Arguments(const char *procedure, std::span<const ParamDecl> signature, qsizetype room)
    : m_procedure(procedure), m_signature(signature), m_slots(qsizetype(signature.size()), qint16(-1))
{
    m_values.reserve(room);
}

// A typed input takes the rule of its kind straight away: the same value
// convert() gives it, without making a QVariant of it first.
void Arguments::give(qsizetype index, qint64 value)
{
    Q_ASSERT(m_signature[std::size_t(index)].kind == ParamKind::Int);
    m_slots[index] = qint16(m_values.size());
    m_values.emplaceBack(value);
}

void Arguments::give(qsizetype index, QString value)
{
    const ParamDecl &d = m_signature[std::size_t(index)];
    Q_ASSERT(d.kind == ParamKind::Text);
    m_slots[index] = qint16(m_values.size());
    m_values << fitText(d, std::move(value));
}

void Arguments::give(qsizetype index, Currency value)
{
    const ParamDecl &d = m_signature[std::size_t(index)];
    Q_ASSERT(d.kind == ParamKind::Decimal);
    QVariant fitted = fitDecimal(m_procedure, d, value);
    m_slots[index] = qint16(m_values.size());
    m_values << std::move(fitted);
}

void Arguments::give(qsizetype index, const QDateTime &value)
{
    Q_ASSERT(m_signature[std::size_t(index)].kind == ParamKind::DateTime);
    m_slots[index] = qint16(m_values.size());
    m_values << (value.isValid() ? QVariant(value) : QVariant());
}

namespace {

// Whether two names agree without case. Declared names are plain ASCII, so
// a name agrees with one only where its letters do.
bool sameName(const char *declared, const char *name)
{
    for (;; ++declared, ++name) {
        const uchar a = uchar(*declared), b = uchar(*name);
        if (a == b) {
            if (!a)
                return true;
            continue;
        }
        const uchar lower = uchar(a | 0x20);
        if (lower < 'a' || lower > 'z' || lower != uchar(b | 0x20))
            return false;
    }
}

} // namespace

qsizetype Arguments::indexOf(const char *name) const
{
    return indexIn(m_signature, name);
}

qsizetype Arguments::indexIn(std::span<const ParamDecl> signature, const char *name)
{
    if (*name == '@')
        ++name;
    // Names that agree without case agree in their first letter with bit
    // 0x20 set (a letter's case bit), so the other names are passed over
    // without the full comparison: a call names a dozen of a signature's
    // seventy parameters.
    const char first = char(*name | 0x20);
    for (std::size_t i = 0; i < signature.size(); ++i)
        if (char(*signature[i].name | 0x20) == first && sameName(signature[i].name, name))
            return qsizetype(i);
    return -1;
}

QVariant Arguments::operator[](const char *name) const
{
    return at(indexOf(name));
}

qint64 Arguments::toIntAt(qsizetype index, qint64 ifNull) const
{
    const QVariant &v = at(index);
    if (const std::optional<qint64> n = integerIn(v))
        return *n;
    return v.isValid() ? v.toLongLong() : ifNull;
}

QString Arguments::toTextAt(qsizetype index) const
{
    const QVariant &v = at(index);
    if (const QString *text = textIn(v))
        return *text;
    return v.toString();
}

Currency Arguments::toCurrencyAt(qsizetype index) const
{
    const QVariant &v = at(index);
    // A decimal of more decimals than an amount is held as its exact text:
    // as an amount it is rounded half away from zero to the fourth.
    if (const QString *text = textIn(v))
        return Currency::parseInvariant(*text).value_or(Currency());
    return v.isValid() ? v.value<Currency>() : Currency();
}

QDateTime Arguments::toDateTime(const char *name) const
{
    return at(indexOf(name)).toDateTime();
}

std::optional<Currency> amountOfInput(const QVariant &v)
{
    if (!v.isValid() || vx::db::isNullOf(v))
        return Currency();
    const int type = vx::db::typeIdOf(v);
    if (type == qMetaTypeId<Currency>())
        return v.value<Currency>();
    if (type == QMetaType::Double || type == QMetaType::Float)
        return Currency::fromDouble(v.toDouble());
    if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        const QString held = textIn(v) ? QString() : v.toString();
        const QStringView text = QStringView(textIn(v) ? *textIn(v) : held).trimmed();
        if (text.isEmpty())
            return Currency();
        return amountOfText(text);
    }
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return Currency::fromInt(n);
}

} // namespace vx::procedures
