/*
 * Serves Qt's SQL classes from the one pg::Connection that a PgDriver owns. createResult() hands
 * out a PgResult, which scans the query's text into a pg::Statement, runs it over that connection
 * and keeps the libpq result; rows, fields and counts are then read from memory. Results of the
 * same driver share its connection and its buffer of bound values, and hold a plain pointer to the
 * driver, so it must outlive their use. Catalogue lookups and transaction commands take the same
 * connection, and server failures become QSqlError through errorOf().
 */
#include "core/db/PgDriver.h"
#include "core/db/PgHandle.h"

#include "core/util/Error.h"

#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include "core/db/LibPq.h"

// libpq only declares PGconn, and Qt's metatypes want a complete type behind a pointer unless it
// is declared opaque. Without this a QVariant could not carry the handle.
Q_DECLARE_OPAQUE_POINTER(PGconn *)
Q_DECLARE_METATYPE(PGconn *)

namespace vx {

pg_conn *pgHandleOf(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    // Another driver's handle has another type, and QVariant::value() then gives a default value,
    // here null, so the driver's name need not be checked.
    return driver ? driver->handle().value<PGconn *>() : nullptr;
}

namespace {

// A column as Qt describes it: width of texts, precision and scale of
// NUMERIC from the type modifier, the byte size of the others.
QSqlField fieldOf(const QString &name, unsigned type, int modifier, int size, const QString &table = {})
{
    QSqlField f(name, pg::metaTypeOf(type), table);
    constexpr unsigned numeric = 1700, bpchar = 1042, varchar = 1043;
    // NUMERIC packs precision and scale as ((precision << 16) | scale) + 4: numeric(10,2) arrives
    // as 655366, less 4 is 655362, giving 10 and 2. Without a modifier (-1) the last branch
    // applies.
    if (type == numeric && modifier >= 4) {
        f.setLength((modifier - 4) >> 16);
        f.setPrecision((modifier - 4) & 0xffff);
    } else if ((type == bpchar || type == varchar) && modifier >= 4) {
        // The modifier counts a 4-byte header: varchar(50) arrives as 54.
        f.setLength(modifier - 4);
    } else {
        f.setLength(size);
    }
    return f;
}

class PgResult final : public QSqlResult
{
public:
    explicit PgResult(const PgDriver *driver) : QSqlResult(driver), m_driver(driver) {}

protected:
    QVariant data(int field) override
    {
        if (!m_result || field < 0 || field >= libpq().PQnfields(m_result.get()))
            return {};
        return pg::valueOf(m_result.get(), at(), field, numericalPrecisionPolicy());
    }
    bool isNull(int field) override
    {
        return !m_result || libpq().PQgetisnull(m_result.get(), at(), field);
    }
    bool reset(const QString &query) override
    {
        clearResult();
        const pg::Statement statement = m_driver->connection().scanned(query, false);
        // Text with several statements goes to runScript(), which hands back one result; a single
        // statement takes the same road as a prepared one, with no values.
        if (statement.several) {
            pg::Result r;
            pg::Failure failure;
            if (!m_driver->connection().runScript(statement.sql, r, failure))
                return failed(failure);
            return take(r);
        }
        return run(statement, pg::Values());
    }
    bool prepare(const QString &query) override
    {
        // Nothing reaches the server here: the statement is prepared on its
        // first run, in the same round trip.
        clearResult();
        // Kept across runs, so exec() can repeat it with other values. An error in the SQL shows
        // only at exec().
        m_statement = m_driver->connection().scanned(query, true);
        return true;
    }
    bool exec() override
    {
        clearResult();
        // The connection's buffer: libpq has copied the values out of it by
        // the time run() returns.
        pg::Values &values = m_driver->connection().values();
        // The buffer still holds the previous statement's values, and run() takes its size as this
        // statement's parameter count.
        values.clear();
        // Qt expects false and a last error, not an exception, so a value that cannot be added
        // ends here with nothing sent.
        try {
            for (const QVariant &v : boundValues())
                values.add(v);
        } catch (const Error &e) {
            setLastError(QSqlError(e.message(), QString(), QSqlError::StatementError));
            return false;
        }
        return run(m_statement, values);
    }
    bool fetch(int row) override
    {
        // Qt's fetchNext() asks for at() + 1, so the first call after BeforeFirstRow (-1) reads
        // row 0, and the one past the last row ends the loop here.
        if (!m_result || row < 0 || row >= libpq().PQntuples(m_result.get()))
            return false;
        setAt(row);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    // An empty result asks for row -1, which fetch() refuses.
    bool fetchLast() override { return m_result && fetch(libpq().PQntuples(m_result.get()) - 1); }
    int size() override { return m_result && isSelect() ? libpq().PQntuples(m_result.get()) : -1; }
    // libpq gives the count as text: "3" for an UPDATE of three rows, and an empty text, read as
    // 0, for a command such as CREATE TABLE.
    int numRowsAffected() override { return m_result ? QByteArray(libpq().PQcmdTuples(m_result.get())).toInt() : -1; }
    QSqlRecord record() const override
    {
        if (!m_result || !isSelect())
            return {};
        // Built on first request and kept until clearResult(), hence the mutable member.
        if (m_record.isEmpty())
            m_record = recordOf(m_result.get());
        return m_record;
    }
    QVariant lastInsertId() const override { return {}; }
    // QSqlQuery::finish() comes here to free the rows. Counts read afterwards are -1, so callers
    // take numRowsAffected() first; m_statement stays for another exec().
    void detachFromResultSet() override { m_result.reset(); }
    QVariant handle() const override { return {}; }

private:
    static QSqlRecord recordOf(const PGresult *r)
    {
        QSqlRecord rec;
        for (int c = 0; c < libpq().PQnfields(r); ++c)
            rec.append(fieldOf(QString::fromUtf8(libpq().PQfname(r, c)), libpq().PQftype(r, c), libpq().PQfmod(r, c), libpq().PQfsize(r, c)));
        return rec;
    }
    // Leaves m_statement alone, because exec() calls this just before running it.
    void clearResult()
    {
        m_result.reset();
        m_record = QSqlRecord();
        setSelect(false);
        setActive(false);
        setAt(QSql::BeforeFirstRow);
    }
    bool run(const pg::Statement &statement, const pg::Values &values)
    {
        std::vector<pg::Step> steps(1);
        steps[0].statement = statement;
        steps[0].count = values.size();
        std::vector<pg::Result> results;
        pg::Failure failure;
        if (!m_driver->connection().run(steps, values, results, failure))
            return failed(failure);
        return take(results[0]);
    }
    bool take(const pg::Result &r)
    {
        m_result = r;
        // The status, not the row count, decides: a SELECT that finds nothing and an INSERT with
        // RETURNING both count as selects.
        setSelect(r && libpq().PQresultStatus(r.get()) == PGRES_TUPLES_OK);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        return true;
    }
    bool failed(const pg::Failure &failure)
    {
        setLastError(PgDriver::errorOf(failure, failure.connectionLost ? QSqlError::ConnectionError
                                                                       : QSqlError::StatementError));
        return false;
    }

    const PgDriver *m_driver;
    pg::Statement m_statement;
    pg::Result m_result;
    mutable QSqlRecord m_record;
};

} // namespace

// The connection object exists before open(), so connection() can be dereferenced at any time in
// the driver's life.
PgDriver::PgDriver(QObject *parent) : QSqlDriver(parent), m_connection(std::make_unique<pg::Connection>()) {}

PgDriver::~PgDriver()
{
    close();
}

bool PgDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case QuerySize:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    // Named placeholders are not announced, so Qt rewrites ":name" to "?" before it calls
    // prepare().
    case PositionalPlaceholders:
    case LowPrecisionNumbers:
        return true;
    default:
        return false;
    }
}

bool PgDriver::open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
                    const QString &options)
{
    pg::Connection::Settings s;
    s.host = host;
    s.port = port;
    s.database = db;
    s.user = user;
    s.password = password;
    // Only connect_timeout is read, other options are skipped: "connect_timeout=10" cut after its
    // 16 leading characters gives 10.
    for (const QString &option : options.split(u';', Qt::SkipEmptyParts)) {
        const QString o = option.trimmed();
        if (o.startsWith(QLatin1String("connect_timeout=")))
            s.connectTimeout = o.mid(16).toInt();
    }
    QString error, sqlState;
    if (!m_connection->open(s, &error, &sqlState)) {
        // The SQLSTATE goes in as the native code, from which Session::open() chooses its message.
        setLastError(QSqlError(QString(), error, QSqlError::ConnectionError, sqlState));
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void PgDriver::close()
{
    m_connection->close();
    setOpen(false);
    setOpenError(false);
}

QSqlResult *PgDriver::createResult() const
{
    // The QSqlQuery that asks for the result owns and deletes it.
    return new PgResult(this);
}

// Serves Qt's own transaction calls. Session sends its commands to the connection directly, so a
// BEGIN from here is not counted in its depth.
bool PgDriver::control(const char *command)
{
    QList<QByteArray> tags;
    pg::Failure failure;
    if (!m_connection->control({command}, tags, failure)) {
        setLastError(errorOf(failure, QSqlError::TransactionError));
        return false;
    }
    return true;
}

bool PgDriver::beginTransaction()
{
    return control("BEGIN");
}

bool PgDriver::commitTransaction()
{
    return control("COMMIT");
}

bool PgDriver::rollbackTransaction()
{
    return control("ROLLBACK");
}

QStringList PgDriver::tables(QSql::TableType type) const
{
    QByteArray kinds;
    if (type & QSql::Tables)
        kinds += "'r','p',";
    if (type & QSql::Views)
        kinds += "'v','m',";
    // A request for system tables alone ends here without a round trip.
    if (kinds.isEmpty())
        return {};
    // Drops the last comma, which would break the IN list: both types together give
    // 'r','p','v','m'.
    kinds.chop(1);
    std::vector<pg::Step> steps(1);
    steps[0].statement = pg::scan(QString::fromLatin1("SELECT c.relname FROM pg_catalog.pg_class c "
                                                      "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                                      "WHERE c.relkind IN (" + kinds + ") "
                                                      "AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
                                                      "AND pg_catalog.pg_table_is_visible(c.oid) ORDER BY 1"),
                                  false);
    std::vector<pg::Result> results;
    pg::Failure failure;
    QStringList out;
    if (!m_connection->run(steps, pg::Values(), results, failure) || !results[0])
        return out;
    for (int r = 0; r < libpq().PQntuples(results[0].get()); ++r)
        out << QString::fromUtf8(libpq().PQgetvalue(results[0].get(), r, 0));
    return out;
}

QSqlRecord PgDriver::record(const QString &table) const
{
    std::vector<pg::Step> steps(1);
    // to_regclass gives NULL for an unknown table, so the record comes back empty instead of the
    // query failing. Dropped columns keep a row in pg_attribute and must be filtered out.
    steps[0].statement = pg::scan(QStringLiteral("SELECT a.attname, a.atttypid, a.atttypmod, a.attlen, a.attnotnull "
                                                 "FROM pg_catalog.pg_attribute a WHERE a.attrelid = to_regclass(?) "
                                                 "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                                  true);
    pg::Values values;
    values.add(table);
    steps[0].count = values.size();
    std::vector<pg::Result> results;
    pg::Failure failure;
    QSqlRecord rec;
    if (!m_connection->run(steps, values, results, failure) || !results[0])
        return rec;
    const PGresult *r = results[0].get();
    for (int row = 0; row < libpq().PQntuples(r); ++row) {
        // Catalogue values are parsed from text: a varchar(50) column reads as type 1043, modifier
        // 54 and size -1, which fieldOf() turns into length 50.
        QSqlField f = fieldOf(QString::fromUtf8(libpq().PQgetvalue(r, row, 0)), QByteArray(libpq().PQgetvalue(r, row, 1)).toUInt(),
                              QByteArray(libpq().PQgetvalue(r, row, 2)).toInt(), QByteArray(libpq().PQgetvalue(r, row, 3)).toInt(),
                              table);
        f.setRequiredStatus(libpq().PQgetvalue(r, row, 4)[0] == 't' ? QSqlField::Required : QSqlField::Optional);
        rec.append(f);
    }
    return rec;
}

QString PgDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    // A name already in quotes passes unchanged, so escaping twice does no harm; the size test
    // keeps a lone quote from counting as quoted.
    if (identifier.size() > 1 && identifier.startsWith(u'"') && identifier.endsWith(u'"'))
        return identifier;
    QString out = identifier;
    // Inner quotes are doubled before the outer pair is added: a"b becomes "a""b".
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QVariant PgDriver::handle() const
{
    // The variant must hold exactly a PGconn pointer, the type pgHandleOf() asks for.
    return QVariant::fromValue(m_connection->handle());
}

QSqlError PgDriver::errorOf(const pg::Failure &failure, QSqlError::ErrorType type)
{
    // Callers decide by this code: EhTimeoutDeConsulta(), for one, knows a time-out by 57014, so
    // the server's code passes unchanged.
    const QString code = failure.connectionLost ? QStringLiteral("08006") : failure.sqlState;
    return QSqlError(QString(), failure.message, type, code);
}

} // namespace vx
