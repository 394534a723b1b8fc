#pragma once

#include <QHash>
#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <list>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace vx {

// A value as SQLite is handed it by this program: an amount as its exact
// decimal text (Currency::toVariant()), a date and time as the text every
// other writer stores ("yyyy-MM-dd HH:mm:ss", to the second: with its
// milliseconds, 23:59:59.6 sorts after "23:59:59", the end of the day every
// period is read up to; no date is NULL). Qt's driver knows no Currency and
// would write an empty text, and it writes dates as
// "yyyy-MM-ddTHH:mm:ss.zzz", which sorts after every time of its day.
// A null text is an empty text, as PostgreSQL is handed it (Qt's driver
// would bind NULL, and a filter on a blank box would answer otherwise); a
// value made NULL, of any type, and an invalid date and time are NULL.
// Anything else is returned as it is.
QVariant sqliteBindable(const QVariant &value);

// An exact amount (four decimals, as Currency holds it) that SQLite makes a
// number of whichever form it is handed: written into a column of NUMERIC
// affinity (a rule's insert on SQLite) or cast AS NUMERIC in the statement.
// Its decimal text would be read into that number as it is stored (some
// 250 amounts a sale, each text made, copied and parsed again by SQLite).
// Bound by the kept statements as the number that reading gives (an
// integer for a whole amount, otherwise the double nearest the amount,
// which is what this SQLite's reading of its text gives; see
// SqliteStatements::amountsAsNumbers) and as its exact text where that is
// not known, so that the same row is stored either way. Its text
// (QVariant::toString) is the amount's.
struct SqliteNumericAmount
{
    qint64 raw = 0; // ten-thousandths, as Currency::raw()
    friend bool operator==(SqliteNumericAmount a, SqliteNumericAmount b) { return a.raw == b.raw; }
};

// The number SQLite stores for the amount's text in a column of NUMERIC
// affinity, where that is the amount itself: a whole amount as its integer,
// any other within 2^53 ten-thousandths as the double nearest it (a correctly
// rounded division, which a reading by one division in long double of the
// text's digits gives alike for up to four decimals: the rounding at 64 bits
// cannot fall on a midpoint of 53). None beyond 2^53. In line: a sale binds
// a few hundred.
struct SqliteNumber
{
    enum Kind { None, Integer, Real } kind = None;
    qint64 integer = 0;
    double real = 0;
};
inline SqliteNumber sqliteNumberOf(qint64 raw)
{
    constexpr qint64 exact = qint64(1) << 53;
    constexpr qint64 scale = 10000; // Currency::Scale
    if (raw <= -exact || raw >= exact)
        return {};
    // A whole amount is an integer SQLite keeps as it is.
    if (raw % scale == 0)
        return {SqliteNumber::Integer, raw / scale, 0};
    // The ten-thousandths are exact as a double, and so is 10^4.
    return {SqliteNumber::Real, 0, double(raw) / double(scale)};
}

// The texts of a date ("yyyy-MM-dd") and of a date and time ("yyyy-MM-dd
// HH:mm:ss", the second the moment falls in) as Qt writes them with those
// formats, written straight for the years of four digits: a sale binds
// dozens. An invalid date or time gives a null text.
QString isoDateText(const QDate &date);
QString isoDateTimeText(const QDateTime &at);

// The statements a session runs most, prepared once on the connection's own
// SQLite handle and run again with new values, without Qt's driver in
// between: a sale's statements bind over a thousand values, and the driver
// builds a name, a record and a cached copy for every one of them. Values
// are bound, and rows read, exactly as Qt's driver binds and reads them, so
// that both roads store and give back the same things; failures are worded
// as the driver words them. Bounded (least recently used goes first) and
// tied to one handle: every statement is finalized before that handle
// closes. Each statement is reset after each run, so that none holds a read
// transaction open.
class SqliteStatements
{
public:
    static constexpr int Capacity = 128;

    SqliteStatements() = default;
    ~SqliteStatements();
    SqliteStatements(const SqliteStatements &) = delete;
    SqliteStatements &operator=(const SqliteStatements &) = delete;

    // The connection's handle (null when it is closed). Statements prepared
    // on another handle are finalized first.
    void attach(sqlite3 *handle);
    // Finalizes every statement. `connection` is the handle Qt's driver now
    // holds: when it is not the one the statements were prepared on, the
    // connection was closed behind the cache's back, and the driver's close
    // could not end it while they stood; it is closed here.
    void clear(sqlite3 *connection);
    sqlite3 *handle() const { return m_handle; }

    enum class Rows { All, First, None };
    struct Outcome
    {
        bool selects = false; // the statement has result columns (a SELECT, a RETURNING)
        QList<QVariantList> rows;
        qint64 changes = 0; // rows the last INSERT, UPDATE or DELETE touched
        qint64 lastRowid = 0; // the rowid of the last row an INSERT wrote
    };
    struct Failure
    {
        bool preparing = false; // refused before it ran
        QSqlError error;        // as Qt's driver gives it
    };
    // Runs `sql` with the values (already made bindable) on the attached
    // handle. `rows` says how far a statement that gives rows is read: all
    // of them, its first, or none (a command: one step does the writing).
    bool run(const QString &sql, const QVariantList &values, Rows rows, Outcome &out, Failure &failure);
    // Whether `column` of `table` is the table's rowid (its one INTEGER
    // PRIMARY KEY, in a table with rowids); asked of the schema once per
    // table and column while the handle stays attached.
    bool isRowid(const QString &table, const QString &column);
    // Whether the attached library reads an amount's text into the number
    // sqliteNumberOf gives: asked of the library's version (the readings
    // by one division in long double) and checked once on the handle
    // against a table of amounts. Otherwise amounts go as their text.
    bool amountsAsNumbers() { return m_amountsAsNumbers ? *m_amountsAsNumbers : probeAmounts(); }

private:
    bool probeAmounts();
    struct Entry
    {
        QString sql;
        sqlite3_stmt *statement = nullptr;
    };
    sqlite3_stmt *prepared(const QString &sql, Failure &failure);
    void finalizeAll();

    sqlite3 *m_handle = nullptr;
    std::list<Entry> m_entries; // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
    QHash<QString, bool> m_rowids; // by "TABLE.COLUMN", upper case
    std::optional<bool> m_amountsAsNumbers; // asked once per handle
};

} // namespace vx

Q_DECLARE_METATYPE(vx::SqliteNumericAmount)
