#include "core/db/Session.h"

#include <QAtomicInteger>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>

#include <sqlite3.h>

namespace vx {

namespace {

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("vx_%1").arg(++counter);
}

// Unicode case folding for the case-insensitive comparisons on SQLite (its
// own NOCASE and LIKE fold ASCII only).
void foldFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    const QByteArray folded = QString::fromUtf8(text, bytes).toCaseFolded().toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// TiraZerosAEsq(code): the code (at most 100 characters) without its leading
// "0" characters; a blank or any other character stops it; NULL gives NULL.
// The product searches match manufacturer codes with it; PostgreSQL gets the
// same function from the schema.
void leadingZerosFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    QString code = QString::fromUtf8(text, bytes).left(100);
    qsizetype zeros = 0;
    while (zeros < code.size() && code.at(zeros) == u'0')
        ++zeros;
    const QByteArray result = code.mid(zeros).toUtf8();
    sqlite3_result_text(ctx, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

void prepareSqlite(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.data());
        if (raw)
            sqlite3_create_function_v2(raw, Dialect::FoldFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       &foldFunction, nullptr, nullptr, nullptr);
        if (raw)
            sqlite3_create_function_v2(raw, "TiraZerosAEsq", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       &leadingZerosFunction, nullptr, nullptr, nullptr);
    }
    QSqlQuery q(db);
    for (const char *pragma : {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", "PRAGMA synchronous=NORMAL"})
        q.exec(QString::fromLatin1(pragma));
}

} // namespace

Session::Session() : m_name(nextConnectionName()) {}

Session::Session(const TVendrixDbConnectionInfo &info) : Session()
{
    configure(info);
}

Session::~Session()
{
    if (m_depth > 0) {
        // A guard outlived by its session is a programmer mistake; the
        // server rolls the work back when the connection goes.
        m_depth = 0;
    }
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

void Session::configure(const TVendrixDbConnectionInfo &info)
{
    const QString driverName = CriaDriverLink(info.Driver);
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase old = QSqlDatabase::database(m_name, false);
            old.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(driverName, m_name);
    if (!db.isValid())
        throw DbError(QStringLiteral("O driver de banco de dados %1 não está instalado.").arg(driverName));
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    db.setDatabaseName(info.Database);
    if (info.Driver == tddSQLite) {
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        db.setHostName(info.Server);
        if (!info.Port.isEmpty())
            db.setPort(info.Port.toInt());
        if (!info.UserName.isEmpty())
            db.setUserName(info.UserName);
        if (!info.Password.isEmpty())
            db.setPassword(info.Password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    m_info = info;
    m_configured = true;
    m_depth = 0;
    m_failedAt = 0;
}

void Session::unconfigure()
{
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase old = QSqlDatabase::database(m_name, false);
            old.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    m_info = {};
    m_configured = false;
    m_depth = 0;
    m_failedAt = 0;
}

void Session::open()
{
    if (!m_configured)
        throw DbError(QStringLiteral("A conexão com o banco de dados não foi configurada."));
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        return;
    if (!db.open())
        throw DbError(QStringLiteral("Não foi possível conectar ao banco de dados: %1").arg(db.lastError().text()),
                      db.lastError().text());
    if (m_info.Driver == tddSQLite)
        prepareSqlite(db);
    else
        QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO WARNING"));
}

void Session::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    db.close();
    m_depth = 0;
    m_failedAt = 0;
}

bool Session::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

const Dialect &Session::dialect() const
{
    return m_info.Driver == tddSQLite ? Dialect::sqlite() : Dialect::postgresql();
}

QSqlDatabase Session::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QSqlQuery Session::newQuery() const
{
    QSqlQuery q(database());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return q;
}

void Session::fail(const QString &what, const QSqlError &error, const QString &sql) const
{
    const QString driverText = error.text().trimmed();
    throw DbError(QStringLiteral("%1: %2").arg(what, driverText), driverText + QStringLiteral("\nSQL: ") + sql,
                  error.nativeErrorCode());
}

QSqlQuery Session::exec(const QString &sql, const QVariantList &values)
{
    open();
    QSqlQuery q = newQuery();
    // PostgreSQL cannot prepare DDL; a statement without values runs as it is.
    if (values.isEmpty()) {
        if (!q.exec(sql))
            fail(QStringLiteral("Falha ao executar comando no banco de dados"), q.lastError(), sql);
        return q;
    }
    if (!q.prepare(sql))
        fail(QStringLiteral("Falha ao preparar comando no banco de dados"), q.lastError(), sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        fail(QStringLiteral("Falha ao executar comando no banco de dados"), q.lastError(), sql);
    return q;
}

QSqlQuery Session::execNamed(const QString &sql, const QVariantMap &values)
{
    open();
    QSqlQuery q = newQuery();
    if (!q.prepare(sql))
        fail(QStringLiteral("Falha ao preparar comando no banco de dados"), q.lastError(), sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(it.key().startsWith(u':') ? it.key() : u':' + it.key(), it.value());
    if (!q.exec())
        fail(QStringLiteral("Falha ao executar comando no banco de dados"), q.lastError(), sql);
    return q;
}

int Session::command(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(sql, values);
    const int rows = q.numRowsAffected();
    q.finish();
    return rows;
}

QVariant Session::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(sql, values);
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

QList<QVariantList> Session::rowsOf(QSqlQuery &query)
{
    QList<QVariantList> rows;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        rows << row;
    }
    return rows;
}

BatchResult Session::runStatements(const QList<BatchStatement> &statements)
{
    BatchResult result;
    for (const BatchStatement &statement : statements) {
        QSqlQuery q = exec(statement.sql, statement.values);
        QList<QVariantList> rows;
        qint64 affected = 0;
        if (q.isSelect()) {
            // RETURNING rows are the rows the statement touched.
            rows = rowsOf(q);
            affected = rows.size();
        } else {
            affected = q.numRowsAffected();
        }
        q.finish();
        result.rows << rows;
        result.rowsAffected << affected;
    }
    return result;
}

BatchResult Session::runBatch(const QList<BatchStatement> &statements)
{
    if (statements.isEmpty())
        return {};
    if (m_depth == 0) {
        Transaction tx(*this);
        BatchResult result = runStatements(statements);
        tx.commit();
        return result;
    }
    try {
        return runStatements(statements);
    } catch (const DbError &) {
        markFailed();
        throw;
    }
}

void Session::markFailed()
{
    if (m_depth > 0 && (m_failedAt == 0 || m_depth < m_failedAt))
        m_failedAt = m_depth;
}

void Session::run(const QString &sql)
{
    open();
    QSqlQuery q = newQuery();
    if (!q.exec(sql))
        fail(QStringLiteral("Falha ao controlar a transação no banco de dados"), q.lastError(), sql);
}

void Session::beginLevel()
{
    if (m_depth == 0)
        // IMMEDIATE takes the write lock at once: two SQLite writers then
        // wait for each other (busy timeout) instead of failing on upgrade.
        run(m_info.Driver == tddSQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    else
        run(QStringLiteral("SAVEPOINT vx_sp_%1").arg(m_depth));
    ++m_depth;
}

void Session::commitLevel()
{
    const int level = m_depth - 1;
    if (m_failedAt > 0 && m_failedAt >= m_depth) {
        // Part of this level's work failed: committing the rest would write
        // half of what the caller meant.
        rollbackLevel();
        throw DbError(QStringLiteral("A transação foi desfeita porque um dos seus comandos falhou."));
    }
    if (level > 0) {
        try {
            run(QStringLiteral("RELEASE SAVEPOINT vx_sp_%1").arg(level));
        } catch (const DbError &) {
            // The savepoint's work is in an unknown state: the level is gone
            // for the guards and the outer transaction cannot commit.
            m_depth = level;
            markFailed();
            throw;
        }
        m_depth = level;
        return;
    }
    try {
        run(QStringLiteral("COMMIT"));
    } catch (const DbError &) {
        // Whatever the server did with it, the transaction is over for this
        // session: the next one starts with BEGIN, not with a savepoint. A
        // commit refused on SQLite leaves it open, hence the rollback.
        m_depth = 0;
        m_failedAt = 0;
        try {
            run(QStringLiteral("ROLLBACK"));
        } catch (const DbError &) {
        }
        throw;
    }
    m_depth = 0;
}

void Session::rollbackLevel()
{
    const int level = m_depth - 1;
    if (m_failedAt >= m_depth)
        m_failedAt = 0;
    m_depth = level;
    if (level == 0) {
        run(QStringLiteral("ROLLBACK"));
    } else {
        run(QStringLiteral("ROLLBACK TO SAVEPOINT vx_sp_%1").arg(level));
        run(QStringLiteral("RELEASE SAVEPOINT vx_sp_%1").arg(level));
    }
}

Transaction::Transaction(Session &session) : m_session(session), m_level(session.transactionDepth())
{
    m_session.beginLevel();
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        rollback();
    } catch (...) {
        // A destructor cannot report; the connection's own end of the
        // transaction undoes the work if the rollback itself failed.
    }
}

void Transaction::commit()
{
    if (!m_active)
        throw Error(QStringLiteral("A transação já foi encerrada."));
    if (m_session.transactionDepth() != m_level + 1)
        throw Error(QStringLiteral("Transações encerradas fora de ordem."));
    m_active = false;
    m_session.commitLevel();
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_session.transactionDepth() != m_level + 1)
        return;
    m_session.rollbackLevel();
}

void RequireTransaction(const Session &session, const char *rule)
{
    if (session.transactionDepth() == 0)
        throw Error(QStringLiteral("%1 deve ser executado dentro de uma transação.").arg(QString::fromUtf8(rule)));
}

} // namespace vx
