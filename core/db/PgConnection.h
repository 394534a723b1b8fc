#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSql>
#include <QString>
#include <QVariant>

#include <list>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vx {
struct SqlArray;
}

namespace vx::pg {

using Result = std::shared_ptr<pg_result>;

// A value bound to a statement, in the form libpq sends it.
struct Param
{
    QByteArray value;
    unsigned type = 0; // the server infers the type from the statement when 0
    bool null = false;
    bool binary = false;
};

// The values bound to the statements of a round trip, in the form libpq
// sends them: every value's bytes in one buffer. A batch binds a hundred
// values; kept and cleared between round trips, the buffer has the room
// and binding allocates nothing.
class Values
{
public:
    // Converts a bound QVariant the way the statement expects it and
    // appends it: numbers and booleans typed (they were bare literals for
    // the server before), texts, dates and times left for the server to
    // infer, date-times as instants, byte arrays as bytea. Throws vx::Error
    // for a value that has no form; the values added before it stay.
    void add(const QVariant &value);
    int size() const { return int(m_at.size()); }
    // Forgets the values and keeps the room.
    void clear();
    Param param(int index) const;

    // libpq's arrays, by value: where its bytes are (null for NULL; good
    // until the next add() or clear()), their length, their form (1 for
    // binary) and their type. A statement binding values first … first +
    // count − 1 takes each array from `first` on.
    void pointers(std::vector<const char *> &out) const;
    const int *lengths() const { return m_lengths.data(); }
    const int *formats() const { return m_formats.data(); }
    const unsigned *types() const { return m_types.data(); }

private:
    void addNull();
    // A SqlArray's one value bound alone, in its element's type.
    void addAlone(const SqlArray &array);
    // Appends a value whose bytes were written at `at` … the end.
    void added(qsizetype at, unsigned type, bool binary);
    void put(const char *data, qsizetype n, unsigned type, bool binary);

    QByteArray m_bytes;
    std::vector<qsizetype> m_at; // -1 for NULL
    std::vector<int> m_lengths, m_formats;
    std::vector<unsigned> m_types;
};

// One value as Values::add converts it.
Param paramOf(const QVariant &value);

// A statement's text scanned once: "?" placeholders outside quotes and
// comments turned into $1…$n, and what the statement is.
struct Statement
{
    QByteArray sql;
    int placeholders = 0;
    bool several = false; // more than one statement in the text
    bool cacheable = false; // a query or DML worth keeping prepared
};
Statement scan(const QString &sql, bool numberPlaceholders);

// One cell of a result in the type Qt's own PostgreSQL driver gave it, so
// that every caller reads what it always read (NUMERIC as text when exact
// precision is asked for, int8 as 64-bit, NULL as a null of the column's type).
QVariant valueOf(const pg_result *result, int row, int column, QSql::NumericalPrecisionPolicy policy);
QMetaType metaTypeOf(unsigned typeOid);
int columnCount(const pg_result *result);
int rowCount(const pg_result *result);
// Rows a statement touched (or returned).
qint64 rowsAffected(const pg_result *result);

struct Failure
{
    QString message;  // the server's text, or libpq's for a connection failure
    QString sqlState; // empty for a connection failure
    bool connectionLost = false;
    // Nothing of the round trip reached the server: the client refused it
    // before sending (the connection is then dropped if part of it was
    // already on its way, so that no half of it ever runs).
    bool unsent = false;
};

// One statement of a round trip, bound to the values first … first + count
// − 1 of the round trip's Values.
struct Step
{
    Statement statement;
    int first = 0;
    int count = 0;
};

// The connection to PostgreSQL through libpq, with what makes a statement
// cost one round trip: each statement text (with its parameter types) is
// prepared once per connection and kept, most recently used first, up to
// CacheCapacity; a statement seen the first time is prepared and executed in
// the same round trip (libpq's pipeline); statements sent together go in one
// round trip; BEGIN and SAVEPOINT wait for the next statement and travel
// with it. Not shared between threads.
class Connection
{
public:
    static constexpr int CacheCapacity = 256;

    struct Settings
    {
        QString host;
        int port = -1;
        QString database;
        QString user;
        QString password;
        int connectTimeout = 10;
    };

    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // On a failure `error` gets libpq's text and `sqlState` the server's
    // code of the refusal (empty when the server was not reached; "28P01"
    // also when it asked for a password and none was available).
    bool open(const Settings &settings, QString *error, QString *sqlState = nullptr);
    void close();
    bool isOpen() const { return m_conn != nullptr; }
    pg_conn *handle() const { return m_conn; }
    // The server process of the connection opened last, known without a
    // round trip; it stays known once the connection is gone (0: never opened).
    int backendPid() const { return m_backendPid; }

    // False when the connection is known dead: a failure said so, or the
    // server closed it meanwhile (looked at without a round trip).
    bool isAlive();

    // Runs the steps in order in one round trip and returns one result per
    // step. On a failure returns false with its description; the steps
    // after the failing one did not run. Outside a transaction block the
    // steps form one implicit transaction, undone whole on a failure.
    bool run(const std::vector<Step> &steps, const Values &values, std::vector<Result> &results, Failure &failure);
    // Room for the values of the caller's next run(), kept with the
    // connection so that each batch reuses the last one's; the caller clears
    // it first.
    Values &values() { return m_values; }
    // Text that may hold several statements, by the simple protocol; the
    // result is the last statement's.
    bool runScript(const QByteArray &sql, Result &result, Failure &failure);
    // Transaction control that runs now (with whatever waits in front).
    // Returns the command tags.
    bool control(const QList<QByteArray> &commands, QList<QByteArray> &tags, Failure &failure);

    // A BEGIN or SAVEPOINT sent in front of the next statement.
    void defer(const QByteArray &command) { m_deferred << command; }
    // Forgets the last deferred BEGIN or SAVEPOINT and what was deferred
    // after it (its level closes with nothing run in it); false when
    // nothing is deferred.
    bool dropDeferred();
    // The transaction's BEGIN has not reached the server yet.
    bool transactionUnsent() const { return !m_deferred.isEmpty() && m_deferred.first() == "BEGIN"; }
    // Connects anew, keeping the deferred commands (nothing reached the
    // old connection of what they open).
    bool reopen(QString *error, QString *sqlState = nullptr);

    // scan() of the text, kept with the connection: the statements of a
    // screen or a sale come back with the same text on every run, and
    // reading a long multi-row INSERT again costs more than its lookup.
    Statement scanned(const QString &sql, bool numberPlaceholders);

private:
    struct Cached
    {
        QByteArray key;
        QByteArray name;
    };
    Result takeResult();
    // libpq's notice receiver: a notice is dropped, but an error the server
    // sent outside a command (FATAL or PANIC: it is ending the connection)
    // marks the connection lost.
    static void noticeReceived(void *self, const pg_result *notice);
    void lost(Failure &failure, const char *fallback);
    // libpq refused a command of the round trip while it was being queued:
    // what was queued before it cannot be taken back, so the connection
    // goes and the server forgets it.
    void refusedWhileSending(Failure &failure);
    QByteArray cached(const QByteArray &key);
    void remember(const QByteArray &key, const QByteArray &name);
    void forget(const QByteArray &name);
    bool runOnce(const std::vector<Step> &steps, const Values &values, std::vector<Result> &results, Failure &failure,
                 bool &stalePlan);

    pg_conn *m_conn = nullptr;
    Settings m_settings;
    bool m_lost = false;
    int m_backendPid = 0;
    QList<QByteArray> m_deferred;
    QList<QByteArray> m_unprepare; // evicted names waiting for a DEALLOCATE
    std::list<Cached> m_lru;       // most recently used first
    QHash<QByteArray, std::list<Cached>::iterator> m_cache;
    int m_nextName = 0;
    // By text, one table per placeholder form; emptied when it grows past
    // ScanCapacity (a program has far fewer distinct statements).
    static constexpr int ScanCapacity = 1024;
    QHash<QString, Statement> m_scans[2];
    Values m_values;
    QByteArray m_key; // the prepared statements' key of the step being sent
};

} // namespace vx::pg
