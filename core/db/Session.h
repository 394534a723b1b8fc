#pragma once

#include "core/db/Batch.h"
#include "core/db/ConnectionInfo.h"
#include "core/db/Dialect.h"
#include "core/db/SqliteStatements.h"
#include "core/util/Error.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class QThread;

namespace vx {

namespace pg {
class Connection;
}

// A database failure: the message is for the user, the driver's text and
// the statement go in detail() for the log (never the parameters' values).
class DbError : public Error
{
public:
    using Error::Error;
    DbError(const QString &message, const QString &detail, const QString &nativeCode)
        : Error(message, detail), m_nativeCode(nativeCode) {}
    // The engine's own code of the failure (PostgreSQL's SQLSTATE, SQLite's
    // result code); may be empty.
    QString nativeCode() const { return m_nativeCode; }

private:
    QString m_nativeCode;
};

// The SQL dialect of the engine a connection's settings name, without
// connecting.
const Dialect &DialetoDaConexao(const TVendrixDbConnectionInfo &info);

// One connection to the database, owned: the Qt connection is removed when
// the session goes. Not shared between threads; a thread opens its own.
class Session
{
public:
    Session();
    explicit Session(const TVendrixDbConnectionInfo &info);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Replaces the settings (closing the connection if open). The record is
    // used as given; ConfiguraFDConnection completes it first.
    void configure(const TVendrixDbConnectionInfo &info);
    bool isConfigured() const { return m_configured; }
    // Closes and forgets the settings: the session cannot open again until
    // it is configured anew.
    void unconfigure();
    const TVendrixDbConnectionInfo &info() const { return m_info; }

    // Opens when closed; otherwise throws DbError with what the user can act
    // on (MensagemDaFalhaDeConexao), the driver's text as its detail and the
    // server's code of the refusal.
    void open();
    void close();
    bool isOpen() const;

    // An embedded database's connection opened on another thread (its
    // schema read there) while this thread had other work: the thread that
    // opened it hands it on (handTo), and the session of the thread that
    // receives it takes it over when both have the same settings and this
    // one is not open yet. False (nothing changed) otherwise; `opened` is
    // left without a connection when it was taken.
    void handTo(QThread *thread);
    bool adoptConnection(Session &opened);

    const Dialect &dialect() const;
    QSqlDatabase database() const;
    QString connectionName() const { return m_name; }

    // A prepared statement with the positional values bound, executed.
    // Throws DbError when preparing or executing fails.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});
    QSqlQuery execNamed(const QString &sql, const QVariantMap &values);
    // A command whose result set is not read: the statement is finished at
    // once (on SQLite an open statement would block the commit). Returns the
    // number of rows it touched.
    int command(const QString &sql, const QVariantList &values = {});
    // First column of the first row, or an invalid QVariant when no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // Every column of the first row, or an empty list when no row: a lookup
    // run again and again with new values, kept prepared on the connection
    // on both engines and sent in one round trip.
    QVariantList firstRow(const QString &sql, const QVariantList &values = {});
    // The text of a statement built once per shape (`shape` names all that
    // decides the text) and kept beside the prepared statements that run it:
    // a lookup made again and again builds its long text once. Bounded: a
    // handful of shapes are in use at a time.
    template <typename Build>
    const QString &statementText(const QString &shape, Build &&build)
    {
        if (const auto found = m_texts.constFind(shape); found != m_texts.constEnd())
            return found.value();
        if (m_texts.size() >= TextCapacity)
            m_texts.clear();
        return m_texts.insert(shape, build()).value();
    }
    // PostgreSQL only, on an open session: the SCRAM-SHA-256 verifier of a
    // role's password, computed here by libpq, so that a CREATE or ALTER ROLE
    // carries the verifier and the password itself never reaches the server
    // (nor its logs). Throws DbError.
    QString passwordVerifier(const QString &role, const QString &password) const;
    // A fresh query on this connection for callers that prepare their own.
    QSqlQuery newQuery() const;

    // Runs the statements in order and returns every statement's rows and
    // count. Inside an open Transaction a failure of any of them throws
    // DbError and leaves that transaction failed: it cannot be committed, the
    // caller's guard rolls it back. Outside one the batch is a transaction of
    // its own and is undone whole on a failure.
    BatchResult runBatch(const QList<BatchStatement> &statements);

    // Keys of writes sent on this session whose outcome it could not learn
    // (the connection went before the answer and the server could not be
    // asked afterwards): a later write of the same key knows that an earlier
    // one may have landed. A settled outcome forgets the key.
    void markUnsettled(const QString &key) { m_unsettled.insert(key); }
    void markSettled(const QString &key) { m_unsettled.remove(key); }
    bool isUnsettled(const QString &key) const { return m_unsettled.contains(key); }

    int transactionDepth() const { return m_depth; }
    // PostgreSQL: the server process of the connection (or of the last one,
    // once it is gone), to follow what the server still does with a
    // transaction whose connection was cut; 0 on SQLite.
    int serverProcess() const;

private:
    friend class Transaction;
    void beginLevel();
    void commitLevel();
    BatchResult commitLevelWith(const QList<BatchStatement> &statements);
    void rollbackLevel();
    // Ends the open level after a failure that left nothing of it on the
    // wire: rolled back, and nothing of it left deferred.
    void abandonLevel();
    void run(const QString &sql);
    // Transaction control: on PostgreSQL the commands go in one round trip
    // and, with expectedTag, the server's answer must be that tag.
    void control(const QList<QByteArray> &commands, const char *expectedTag = nullptr);
    void closeConnection();
    void dropConnection();
    // The libpq connection on PostgreSQL; null on SQLite.
    pg::Connection *postgres() const;
    // With `end` (COMMIT or RELEASE SAVEPOINT) sent after the statements in
    // the same round trip; the server's answer to it must be its own tag.
    // `reached` tells whether anything of the round trip may have reached
    // the server (false for a value or statement refused by the client).
    BatchResult runPostgresBatch(pg::Connection &pg, const QList<BatchStatement> &statements,
                                 const QByteArray &end = {}, bool *reached = nullptr);
    QList<QVariantList> rowsOf(QSqlQuery &query);
    BatchResult runStatements(const QList<BatchStatement> &statements);
    // A failure that leaves the open transaction unusable: the level open
    // now can only be rolled back.
    void markFailed();
    [[noreturn]] void fail(const QString &what, const QSqlError &error, const QString &sql) const;

    // SQLite: a statement of the cache (see cacheable()) prepared once per
    // connection on SQLite's own handle and run again with new values.
    static bool namesEveryColumn(const QString &sql);
    static bool cacheable(const QString &sql);
    void readCurrentSchema(const QString &sql);
    // True when `sql` runs through the cache: SQLite and cacheable().
    bool kept(const QString &sql) const;
    // Runs a statement of the cache on the open connection; throws DbError
    // with `preparing` when it cannot be prepared, with `executing` when it
    // fails.
    SqliteStatements::Outcome runKept(const QString &sql, const QVariantList &values, SqliteStatements::Rows rows,
                                      const QString &preparing, const QString &executing);
    void clearQueries();
    // Whether the key a SQLite statement gives back (returningKey) is its
    // table's rowid.
    bool keyIsRowid(const BatchStatement &statement);

    SqliteStatements m_statements;
    static constexpr qsizetype TextCapacity = 64;
    QHash<QString, QString> m_texts;

    QString m_name;
    TVendrixDbConnectionInfo m_info;
    bool m_configured = false;
    int m_depth = 0;
    // Depth at which a failure left the transaction unusable (0: none). A
    // commit at that depth or deeper refuses and rolls back instead; rolling
    // that level back clears it.
    int m_failedAt = 0;
    QSet<QString> m_unsettled;
};

// Transaction guard: commit() ends it; leaving the scope without commit
// rolls it back. A guard inside another becomes a savepoint, so the inner
// one can fail and roll back alone while the outer goes on.
class Transaction
{
public:
    explicit Transaction(Session &session);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    // Runs the statements as runBatch() does and commits with them: on
    // PostgreSQL the COMMIT (or, for a guard inside another, the savepoint's
    // release) travels in the statements' round trip. A failure of any
    // statement or of the commit undoes the whole level and throws DbError;
    // the guard is ended either way.
    BatchResult commitWith(const QList<BatchStatement> &statements);
    void rollback();
    bool isActive() const { return m_active; }

private:
    Session &m_session;
    int m_level;
    bool m_active = true;
};

// Refuses to run a rule that must share its caller's transaction.
void RequireTransaction(const Session &session, const char *rule);
// Refuses to start a write that must be a transaction of its own (a sale
// whose number is handed out only once its rows are committed): throws
// "A conexão com o banco de dados já tem uma transação aberta: " + `refusal`.
void RefuseOpenTransaction(const Session &session, const QString &refusal);

} // namespace vx
