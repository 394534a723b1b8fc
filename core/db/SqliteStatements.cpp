#include "core/db/SqliteStatements.h"

#include "core/db/VariantInPlace.h"
#include "core/util/Currency.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vx {

namespace {

// The driver's own words, so that a failure reads the same on either road.
QString driverText(const char *text)
{
    return QCoreApplication::translate("QSQLiteResult", text);
}

QSqlError errorOf(sqlite3 *handle, const char *what, QSqlError::ErrorType type, int code)
{
    return QSqlError(driverText(what), QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(handle))), type,
                     QString::number(code));
}

// What is bound as NULL, on this road as on PostgreSQL's: no value, a value
// made NULL (as either driver reads a NULL back), or a value of the kinds
// whose own "null" (an invalid date, null bytes) has no other form. A null
// text is not one of them: the shop's texts have no NULL, a blank box is an
// empty text, and a filter on one must answer as on PostgreSQL.
bool isNullValue(const QVariant &v, int type)
{
    if (db::isNullOf(v))
        return true;
    switch (type) {
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(v.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate *>(v.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime *>(v.constData())->isValid();
    case QMetaType::QUuid:
        return static_cast<const QUuid *>(v.constData())->isNull();
    default:
        return false;
    }
}

// The UTF-8 texts of one run's values, kept until its bindings are
// cleared: written one after the other into a few blocks, instead of one
// allocation per text (a sale's statements bind some 800 texts).
class TextBuffers
{
public:
    // Room for `bytes` bytes that stays where it is until the run ends.
    char *take(std::size_t bytes)
    {
        if (bytes > m_left) {
            const std::size_t size = std::max(bytes, BlockSize);
            // Not zeroed: every byte handed out is written before it is read.
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
            m_next = m_blocks.back().get();
            m_left = size;
        }
        char *at = m_next;
        m_next += bytes;
        m_left -= bytes;
        return at;
    }

private:
    static constexpr std::size_t BlockSize = 8192;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_next = nullptr;
    std::size_t m_left = 0;
};

// The UTF-8 form of a text (every character in one to three bytes, as
// QString::toUtf8 writes it) at `out`, which has room for three bytes a
// character; its length. None for a text holding a surrogate, which is
// told in the same pass over the characters.
std::optional<std::size_t> writeUtf8(const QString &text, char *out)
{
    char *at = out;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            *at++ = char(c);
        } else if (c < 0x800) {
            *at++ = char(0xC0 | (c >> 6));
            *at++ = char(0x80 | (c & 0x3F));
        } else if ((c & 0xF800) == 0xD800) {
            return std::nullopt;
        } else {
            *at++ = char(0xE0 | (c >> 12));
            *at++ = char(0x80 | ((c >> 6) & 0x3F));
            *at++ = char(0x80 | (c & 0x3F));
        }
    }
    return std::size_t(at - out);
}

// The UTF-8 of the texts a run's values hold, by where their characters
// lie: the rows of one insert share most of their texts (a sale's company,
// date, user and status in every row), and a text whose characters are
// those of one written before is the same text. Only texts held by the
// run's own values are kept, as they stay where they are until it ends.
class WrittenTexts
{
public:
    // No defaults: a slot is made when first used (see m_used).
    struct Written
    {
        const QChar *characters;
        qsizetype size;
        const char *bytes;
        int length;
    };
    Written &slotOf(const QString &text)
    {
        const auto at = reinterpret_cast<std::uintptr_t>(text.constData());
        const std::size_t slot = ((at >> 3) ^ (at >> 9) ^ std::uintptr_t(text.size())) % Slots;
        // A slot is cleared when first used: most runs bind few texts, and
        // clearing every slot of every run costs more than they do.
        if (!(m_used & (quint64(1) << slot))) {
            m_used |= quint64(1) << slot;
            m_slots[slot] = Written{};
        }
        return m_slots[slot];
    }

private:
    static constexpr std::size_t Slots = 64;
    static_assert(Slots <= 64, "one bit of m_used a slot");
    quint64 m_used = 0;
    Written m_slots[Slots];
};

// A text goes to SQLite in the database's own encoding, so that SQLite has
// nothing to convert (it would copy and convert every value it is handed in
// UTF-16). A text holding a surrogate goes as UTF-16, for SQLite to read as
// it always has.
int bindText(sqlite3_stmt *st, int index, const QString &text, void (*lifetime)(void *), TextBuffers &buffers)
{
    // An empty text is bound as an empty text, not as NULL.
    char *bytes = buffers.take(std::size_t(text.size()) * 3 + 1);
    const std::optional<std::size_t> size = writeUtf8(text, bytes);
    if (!size)
        return sqlite3_bind_text16(st, index, text.constData(), int(text.size() * sizeof(QChar)), lifetime);
    return sqlite3_bind_text(st, index, bytes, int(*size), SQLITE_STATIC);
}

// The same for a text of the run's values, written once however many
// values hold it.
int bindHeldText(sqlite3_stmt *st, int index, const QString &text, TextBuffers &buffers, WrittenTexts &written)
{
    WrittenTexts::Written &w = written.slotOf(text);
    if (w.bytes && w.characters == text.constData() && w.size == text.size())
        return sqlite3_bind_text(st, index, w.bytes, w.length, SQLITE_STATIC);
    char *bytes = buffers.take(std::size_t(text.size()) * 3 + 1);
    const std::optional<std::size_t> size = writeUtf8(text, bytes);
    if (!size)
        return sqlite3_bind_text16(st, index, text.constData(), int(text.size() * sizeof(QChar)), SQLITE_STATIC);
    const int length = int(*size);
    w = {text.constData(), text.size(), bytes, length};
    return sqlite3_bind_text(st, index, bytes, length, SQLITE_STATIC);
}

// One value bound as Qt's SQLite driver binds it, so that the same value is
// stored: integers and booleans as integers, doubles as reals, bytes as a
// blob, texts as text, a time as "hh:mm:ss.zzz" and anything else as its
// text. Bytes held by the caller's list are bound in place.
int bindValue(sqlite3_stmt *st, int index, const QVariant &given, TextBuffers &buffers, WrittenTexts &written,
              SqliteStatements &statements)
{
    // The type looked up once: a sale's statements bind some thousand values.
    const int type = db::typeIdOf(given);
    // Integers and texts, most of them, told first, their NULL read in
    // place (as isNullValue tells it for them).
    const bool madeNull = given.data_ptr().is_null;
    if (type == QMetaType::LongLong) {
        if (madeNull)
            return sqlite3_bind_null(st, index);
        return sqlite3_bind_int64(st, index, *static_cast<const qlonglong *>(given.constData()));
    }
    if (type == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(given.constData());
        if (madeNull)
            return sqlite3_bind_null(st, index);
        return bindHeldText(st, index, text, buffers, written);
    }
    static const int numericAmount = qMetaTypeId<SqliteNumericAmount>();
    if (type == numericAmount) {
        const qint64 raw = static_cast<const SqliteNumericAmount *>(given.constData())->raw;
        // A whole amount is stored as its integer by any release; another
        // only where the library reads its text as sqliteNumberOf does.
        const SqliteNumber number = sqliteNumberOf(raw);
        if (number.kind == SqliteNumber::Integer)
            return sqlite3_bind_int64(st, index, number.integer);
        if (number.kind == SqliteNumber::Real && statements.amountsAsNumbers())
            return sqlite3_bind_double(st, index, number.real);
        return bindText(st, index, Currency::fromRaw(raw).toInvariantString(), SQLITE_TRANSIENT, buffers);
    }
    if (type == qMetaTypeId<Currency>() || type == QMetaType::QDateTime) {
        const QVariant v = sqliteBindable(given);
        if (isNullValue(v, db::typeIdOf(v)))
            return sqlite3_bind_null(st, index);
        return bindText(st, index, v.toString(), SQLITE_TRANSIENT, buffers);
    }
    if (isNullValue(given, type))
        return sqlite3_bind_null(st, index);
    switch (type) {
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(given.constData());
        return sqlite3_bind_blob(st, index, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    // Numbers read in place (the type is known): QVariant's conversions go
    // through the type system for every one of a sale's keys and amounts.
    case QMetaType::Int:
        return sqlite3_bind_int(st, index, *static_cast<const int *>(given.constData()));
    case QMetaType::Bool:
        return sqlite3_bind_int(st, index, *static_cast<const bool *>(given.constData()) ? 1 : 0);
    case QMetaType::Double:
        return sqlite3_bind_double(st, index, *static_cast<const double *>(given.constData()));
    case QMetaType::UInt:
        return sqlite3_bind_int64(st, index, *static_cast<const uint *>(given.constData()));
    case QMetaType::LongLong:
        return sqlite3_bind_int64(st, index, *static_cast<const qlonglong *>(given.constData()));
    case QMetaType::QTime:
        return bindText(st, index, given.toTime().toString(QStringLiteral("hh:mm:ss.zzz")), SQLITE_TRANSIENT, buffers);
    case QMetaType::QString:
        return bindHeldText(st, index, *static_cast<const QString *>(given.constData()), buffers, written);
    default:
        return bindText(st, index, given.toString(), SQLITE_TRANSIENT, buffers);
    }
}

// One column of the current row as Qt's driver reads it (with the high
// precision every session asks for): integers as 64-bit integers, reals as
// doubles, NULL as a null text, blobs as bytes, anything else as text.
QVariant columnValue(sqlite3_stmt *st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(st, column)), sqlite3_column_bytes(st, column));
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(st, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(st, column)),
                       sqlite3_column_bytes16(st, column) / qsizetype(sizeof(QChar)));
    }
}

// An amount's text is its exact decimal form, as it is written into a
// statement's text or compared in a test.
[[maybe_unused]] const bool numericAmountText = QMetaType::registerConverter<SqliteNumericAmount, QString>(
    [](const SqliteNumericAmount &a) { return Currency::fromRaw(a.raw).toInvariantString(); });

} // namespace

QVariant sqliteBindable(const QVariant &value)
{
    // A value made NULL of any type is NULL, not its type's default (an
    // amount's would be zero).
    if (db::isNullOf(value))
        return QVariant();
    if (value.typeId() == QMetaType::QString) {
        // Qt's driver binds a null text as NULL: as an empty text it is
        // what PostgreSQL is handed.
        if (static_cast<const QString *>(value.constData())->isNull())
            return QVariant(QStringLiteral(""));
        return value;
    }
    if (value.typeId() == qMetaTypeId<SqliteNumericAmount>())
        return Currency::fromRaw(value.value<SqliteNumericAmount>().raw).toVariant();
    if (value.typeId() == qMetaTypeId<Currency>())
        return value.value<Currency>().toVariant();
    if (value.typeId() == QMetaType::QDateTime) {
        // A column without a zone holds this machine's local time of the
        // instant, as on PostgreSQL: a moment read with its offset (a fiscal
        // reply's) is stored as the same instant, not as its own clock time.
        QDateTime at = value.toDateTime();
        if (!at.isValid())
            return QVariant();
        if (at.timeSpec() != Qt::LocalTime)
            at = at.toLocalTime();
        return QVariant(isoDateTimeText(at));
    }
    return value;
}

namespace {

// Writes the number's last `width` digits, zero-padded, ending at `end`.
char16_t *digits(char16_t *end, int value, int width)
{
    for (int i = 0; i < width; ++i, value /= 10)
        *--end = char16_t(u'0' + value % 10);
    return end;
}

bool fourDigitYear(const QDate &date)
{
    return date.year() >= 1000 && date.year() <= 9999;
}

} // namespace

QString isoDateText(const QDate &date)
{
    if (!date.isValid())
        return {};
    if (!fourDigitYear(date))
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    char16_t text[10];
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    digits(text + 10, day, 2);
    text[7] = u'-';
    digits(text + 7, month, 2);
    text[4] = u'-';
    digits(text + 4, year, 4);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QString isoDateTimeText(const QDateTime &at)
{
    if (!at.isValid())
        return {};
    const QDate date = at.date();
    const QTime time = at.time();
    if (!fourDigitYear(date))
        return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    char16_t text[19];
    const QString day = isoDateText(date);
    std::copy(day.utf16(), day.utf16() + 10, text);
    text[10] = u' ';
    digits(text + 13, time.hour(), 2);
    text[13] = u':';
    digits(text + 16, time.minute(), 2);
    text[16] = u':';
    digits(text + 19, time.second(), 2);
    return QString(reinterpret_cast<const QChar *>(text), 19);
}

SqliteStatements::~SqliteStatements()
{
    finalizeAll();
}

void SqliteStatements::attach(sqlite3 *handle)
{
    if (handle == m_handle)
        return;
    clear(handle);
    m_handle = handle;
}

void SqliteStatements::finalizeAll()
{
    for (Entry &e : m_entries)
        sqlite3_finalize(e.statement);
    m_entries.clear();
    m_index.clear();
    m_rowids.clear();
    m_amountsAsNumbers.reset();
}

void SqliteStatements::clear(sqlite3 *connection)
{
    const bool orphaned = !m_entries.empty() && m_handle && m_handle != connection;
    finalizeAll();
    // Qt's driver closes with sqlite3_close, which leaves a connection with
    // statements still prepared open: this cache's handle then has no other
    // owner.
    if (orphaned)
        sqlite3_close(m_handle);
    m_handle = nullptr;
}

sqlite3_stmt *SqliteStatements::prepared(const QString &sql, Failure &failure)
{
    const auto found = m_index.constFind(sql);
    if (found != m_index.constEnd()) {
        m_entries.splice(m_entries.begin(), m_entries, found.value());
        return found.value()->statement;
    }
    if (!m_handle) {
        failure = {true, QSqlError(driverText("Unable to execute statement"), QStringLiteral("No connection"),
                                   QSqlError::StatementError)};
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_handle, text.constData(), int(text.size()) + 1, SQLITE_PREPARE_PERSISTENT,
                                      &st, &tail);
    if (rc != SQLITE_OK) {
        failure = {true, errorOf(m_handle, "Unable to execute statement", QSqlError::StatementError, rc)};
        sqlite3_finalize(st);
        return nullptr;
    }
    if (tail && !QString::fromUtf8(tail).trimmed().isEmpty()) {
        failure = {true, errorOf(m_handle, "Unable to execute multiple statements at a time", QSqlError::StatementError,
                                 SQLITE_MISUSE)};
        sqlite3_finalize(st);
        return nullptr;
    }
    if (!st) {
        // Nothing but blanks or comments: the driver prepares it and then
        // has nothing to run.
        failure = {false, QSqlError(driverText("Unable to fetch row"), QStringLiteral("No query"),
                                    QSqlError::ConnectionError)};
        return nullptr;
    }
    m_entries.push_front({sql, st});
    m_index.insert(sql, m_entries.begin());
    while (int(m_entries.size()) > Capacity) {
        m_index.remove(m_entries.back().sql);
        sqlite3_finalize(m_entries.back().statement);
        m_entries.pop_back();
    }
    return st;
}

bool SqliteStatements::run(const QString &sql, const QVariantList &values, Rows rows, Outcome &out,
                           Failure &failure)
{
    out = {};
    sqlite3_stmt *st = prepared(sql, failure);
    if (!st)
        return false;
    // Outlive the bindings, which point into them until they are cleared.
    TextBuffers buffers;
    WrittenTexts written;
    // Leaves the statement ready for its next run, holding nothing (no read
    // transaction, no value of this run's).
    struct Reset
    {
        sqlite3_stmt *st;
        ~Reset()
        {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } reset{st};

    if (sqlite3_bind_parameter_count(st) != values.size()) {
        failure = {false, QSqlError(driverText("Parameter count mismatch"), QString(), QSqlError::StatementError)};
        return false;
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        const int rc = bindValue(st, int(i) + 1, values.at(i), buffers, written, *this);
        if (rc != SQLITE_OK) {
            failure = {false, errorOf(m_handle, "Unable to bind parameters", QSqlError::StatementError, rc)};
            return false;
        }
    }
    int rc = sqlite3_step(st);
    const int columns = sqlite3_column_count(st);
    while (rc == SQLITE_ROW && rows != Rows::None) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << columnValue(st, c);
        out.rows << std::move(row);
        if (rows == Rows::First)
            break;
        rc = sqlite3_step(st);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // A generic error's own code and message come with the reset.
        if (rc == SQLITE_ERROR)
            rc = sqlite3_reset(st);
        failure = {false, errorOf(m_handle, "Unable to fetch row", QSqlError::ConnectionError, rc)};
        out = {};
        return false;
    }
    out.selects = columns > 0;
    out.changes = sqlite3_changes(m_handle);
    out.lastRowid = sqlite3_last_insert_rowid(m_handle);
    return true;
}

// sqliteNumberOf's ten-thousandths.
static_assert(Currency::Scale == 10000);

bool SqliteStatements::probeAmounts()
{
    if (!m_handle)
        return false;
    // The releases that read a decimal text by its digits divided by an
    // exact power of ten in long double (3.43 reads it otherwise).
    const int version = sqlite3_libversion_number();
    bool numbers = version >= 3040000 && version < 3043000;
    // Checked on the handle all the same, against amounts of every size and
    // sign and some spread between them: the library may be built without
    // a long double.
    sqlite3_stmt *st = nullptr;
    if (numbers && sqlite3_prepare_v2(m_handle, "SELECT CAST(?1 AS REAL)", -1, &st, nullptr) != SQLITE_OK)
        numbers = false;
    std::vector<qint64> amounts{1, 5, 9, 11, 33, 99, 333, 999, 1001, 3333, 9999, 12345, 99001, 123456789,
                                987654321, 100'000'000'000'000 - 1, 31'415'926'535'897, (qint64(1) << 53) - 1};
    quint64 spread = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 48; ++i) {
        spread = spread * 6364136223846793005ull + 1442695040888963407ull;
        amounts.push_back(qint64((spread >> 11) % (quint64(1) << (10 + i % 43))) + 1);
    }
    for (std::size_t i = 0; numbers && i < amounts.size(); ++i) {
        for (const qint64 raw : {amounts[i], -amounts[i]}) {
            const SqliteNumber number = sqliteNumberOf(raw);
            if (number.kind != SqliteNumber::Real)
                continue;
            const QByteArray text = Currency::fromRaw(raw).toInvariantString().toLatin1();
            sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            const double mine = number.real;
            numbers = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_FLOAT &&
                      std::bit_cast<quint64>(sqlite3_column_double(st, 0)) == std::bit_cast<quint64>(mine);
            sqlite3_reset(st);
            if (!numbers)
                break;
        }
    }
    sqlite3_finalize(st);
    m_amountsAsNumbers = numbers;
    return numbers;
}

bool SqliteStatements::isRowid(const QString &table, const QString &column)
{
    const QString key = table.toUpper() + u'.' + column.toUpper();
    const auto known = m_rowids.constFind(key);
    if (known != m_rowids.constEnd())
        return *known;
    // A column is the rowid when it is the table's only key column and is
    // declared INTEGER, in a table that keeps rowids.
    static const QString check = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM pragma_table_info(?1) WHERE pk > 0) = 1 AND EXISTS (SELECT 1 FROM "
        "pragma_table_info(?1) WHERE pk = 1 AND upper(type) = 'INTEGER' AND upper(name) = upper(?2)) AND NOT EXISTS "
        "(SELECT 1 FROM sqlite_master WHERE type = 'table' AND upper(name) = upper(?1) AND upper(sql) LIKE "
        "'%WITHOUT ROWID%')");
    Outcome out;
    Failure failure;
    const bool rowid = run(check, {table, column}, Rows::First, out, failure) && !out.rows.isEmpty() &&
                       out.rows.first().value(0).toLongLong() == 1;
    if (failure.error.isValid())
        return false; // asked again next time, not remembered
    m_rowids.insert(key, rowid);
    return rowid;
}

} // namespace vx
