#include "core/db/Session.h"

#include "core/util/VendrixHome.h"

#include <QFileInfo>
#include "core/db/SqliteHandle.h"

#include "core/db/ArredondamentoDoSQLite.h"
#include "core/db/FalhaDeConexao.h"
#include "core/db/PgDriver.h"
#include "core/util/Currency.h"

#include <QAtomicInteger>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>

#include <sqlite3.h>
#include "core/db/LibPq.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vx {

sqlite3 *sqliteHandleOf(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(handle.data());
    return nullptr;
}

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
    // Most stored text is ASCII, whose folding lowers "A" to "Z" and keeps
    // every other character: done on the bytes, without the two conversions
    // that cost most of a search testing many rows.
    if (std::all_of(text, text + bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::array<char, 256> pequeno;
        std::vector<char> grande;
        char *saida = pequeno.data();
        if (bytes > int(pequeno.size())) {
            grande.resize(size_t(bytes));
            saida = grande.data();
        }
        std::transform(text, text + bytes, saida, [](char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; });
        sqlite3_result_text(ctx, saida, bytes, SQLITE_TRANSIENT);
        return;
    }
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

// NumberOnly(text): its digits only; NULL gives NULL. The member register
// finds people by document whatever punctuation was stored; PostgreSQL gets
// the same function from the schema.
void digitsFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    QByteArray digits;
    for (int i = 0; i < bytes; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            digits.append(text[i]);
    sqlite3_result_text(ctx, digits.constData(), int(digits.size()), SQLITE_TRANSIENT);
}

void prepareSqlite(QSqlDatabase &db)
{
    {
        sqlite3 *raw = sqliteHandleOf(db);
        if (raw)
            sqlite3_create_function_v2(raw, Dialect::FoldFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       &foldFunction, nullptr, nullptr, nullptr);
        if (raw)
            sqlite3_create_function_v2(raw, "TiraZerosAEsq", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       &leadingZerosFunction, nullptr, nullptr, nullptr);
        if (raw)
            sqlite3_create_function_v2(raw, "NumberOnly", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       &digitsFunction, nullptr, nullptr, nullptr);
        if (raw)
            RegistrarArredondamento(raw);
    }
    // FULL: a commit reaches the disk before it is acknowledged, so a sale
    // survives a power loss (NORMAL in WAL mode may lose the last commits).
    // The file is read through a memory map (up to 2 GiB, the most SQLite
    // maps): a report over the whole history otherwise copies every page
    // through read() into a 2 MiB cache that holds almost none of them, and
    // a sale in a shop of a million products read its products' and
    // balances' pages beyond the first 256 MiB that way, a syscall and a
    // copy each.
    // A new file takes pages of 1 KiB: a sale touches some 85 pages (a leaf
    // of every product-led index for each item), and every one of them goes
    // whole into the log and through the commit's sync. With 4 KiB pages
    // that is about four times the bytes. A file that already has tables
    // keeps its size (SQLite ignores the setting then; it can only change
    // by a VACUUM outside WAL mode).
    QSqlQuery q(db);
    for (const char *pragma : {"PRAGMA page_size=1024", "PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON",
                               "PRAGMA synchronous=FULL", "PRAGMA mmap_size=2147418112"})
        q.exec(QString::fromLatin1(pragma));
}

// Settings of the SQLite library itself, which it takes only before it
// starts: they are given before the first connection opens. Once started,
// SQLite keeps what it had and says so (SQLITE_MISUSE), harmlessly.
//
// It keeps statistics of its memory (sqlite3_memory_used) under one lock of
// the whole process, which every allocation of every connection takes:
// connections reading side by side on threads (a report read in slices)
// then wait on that lock more than they read. Nothing here reads those
// statistics.
//
// Every page cache it makes starts with one allocation for its first 20
// pages (about 85 KiB), also the cache of each temporary b-tree a statement
// opens (a RETURNING's rows, an IN list's values, an UPDATE ... FROM's
// rows), which uses a page or two and is dropped when the statement ends: a
// sale opens some fifteen of them. Each such block came fresh from the
// system (the heap grown, its pages faulted in and zeroed, the heap cut
// back when it was freed): some 18 page faults a sale, in kernel time.
// Without that first block a cache takes its pages one at a time, as the
// ones past the twentieth always are, and reuses the heap's small blocks.
void configureSqliteLibrary()
{
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)done;
}

// A value as the connection's driver can bind it (see sqliteBindable).
// The PostgreSQL driver binds amounts and dates itself.
QVariant bindable(const QVariant &value, bool sqlite)
{
    return sqlite ? sqliteBindable(value) : value;
}

const QString Executing = QStringLiteral("Falha ao executar comando no banco de dados");
const QString Preparing = QStringLiteral("Falha ao preparar comando no banco de dados");

// The texts Qt's road gives: a statement without values is never prepared
// apart there, so it fails "executing".
const QString &preparingText(const QVariantList &values)
{
    return values.isEmpty() ? Executing : Preparing;
}

// What the driver said of a failure, without the statement that fail()
// puts after it: the statement of a sale carries the texts of its refusals,
// and a lost connection is not one of them.
QString driverTextOf(const DbError &e)
{
    const QString detail = e.detail();
    const qsizetype at = detail.indexOf(QStringLiteral("\nSQL: "));
    return QStringLiteral("connection lost at COMMIT: %1").arg(at < 0 ? detail : detail.left(at));
}

const QString LostInTransaction = QStringLiteral(
    "A conexão com o banco de dados caiu durante a transação; nada do que ela fazia foi gravado. Repita a operação.");
const QString LostAtCommit = QStringLiteral(
    "A conexão com o banco de dados caiu ao confirmar a transação; verifique se a operação foi gravada antes de repeti-la.");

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
    dropConnection();
}

void Session::closeConnection()
{
    clearQueries();
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.isOpen())
        return;
    if (m_info.Driver == tddSQLite && m_depth == 0) {
        // Keeps the planner's statistics fresh for the next connection;
        // cheap, and it only analyses what the work of this one changed.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA optimize"));
    }
    db.close();
}

void Session::dropConnection()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    closeConnection();
    QSqlDatabase::removeDatabase(m_name);
}

void Session::configure(const TVendrixDbConnectionInfo &info)
{
    const QString driverName = CriaDriverLink(info.Driver);
    m_depth = 0;
    m_texts.clear();
    dropConnection();
    // PostgreSQL goes through libpq directly (PgDriver); SQLite through Qt's.
    QSqlDatabase db = info.Driver == tddPostgreSQL ? QSqlDatabase::addDatabase(new PgDriver(), m_name)
                                                   : QSqlDatabase::addDatabase(driverName, m_name);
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
    m_texts.clear();
    m_failedAt = 0;
}

void Session::unconfigure()
{
    m_depth = 0;
    dropConnection();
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
    if (db.isOpen()) {
        pg::Connection *pg = postgres();
        if (!pg || pg->isAlive())
            return;
        // A connection that died is replaced only when nothing of an open
        // transaction went through it: otherwise the rest of that
        // transaction would run, and commit, without its beginning.
        if (m_depth > 0 && !pg->transactionUnsent())
            throw DbError(LostInTransaction, QStringLiteral("connection lost inside a transaction"),
                          QStringLiteral("08006"));
        QString error, codigo;
        if (!pg->reopen(&error, &codigo))
            throw DbError(MensagemDaFalhaDeConexao(m_info, codigo), error, QStringLiteral("08006"));
        return;
    }
    // Statements kept from a connection closed behind the session's back
    // belong to that connection.
    clearQueries();
    if (m_info.Driver == tddSQLite)
        configureSqliteLibrary();
    if (!db.open()) {
        const QSqlError e = db.lastError();
        const QString texto = e.text().trimmed().isEmpty() ? e.driverText() : e.text();
        throw DbError(MensagemDaFalhaDeConexao(m_info, m_info.Driver == tddPostgreSQL ? e.nativeErrorCode() : QString()),
                      texto, e.nativeErrorCode());
    }
    if (m_info.Driver == tddSQLite) {
        // The file holds the password hashes and the customers: the owner's
        // alone, before its WAL and SHM files exist (SQLite gives them the
        // database file's mode).
        if (QFileInfo(m_info.Database).isFile())
            VendrixHome::SomenteDoDono(m_info.Database);
        prepareSqlite(db);
        m_statements.attach(sqliteHandleOf(db));
    }
}

void Session::handTo(QThread *thread)
{
    if (!QSqlDatabase::contains(m_name))
        return;
    if (QSqlDriver *driver = QSqlDatabase::database(m_name, false).driver())
        driver->moveToThread(thread);
}

bool Session::adoptConnection(Session &opened)
{
    const auto mesmas = [](const TVendrixDbConnectionInfo &a, const TVendrixDbConnectionInfo &b) {
        return a.Driver == b.Driver && a.DriverID == b.DriverID && a.Server == b.Server && a.Database == b.Database
            && a.Port == b.Port && a.UserName == b.UserName && a.Password == b.Password;
    };
    if (&opened == this || !m_configured || !opened.m_configured || m_info.Driver != tddSQLite
        || !mesmas(m_info, opened.m_info) || opened.m_depth != 0 || isOpen() || !opened.isOpen())
        return false;
    // This session's own connection, configured and never opened, goes; the
    // opened one is this session's under its name from now on.
    dropConnection();
    opened.clearQueries();
    std::swap(m_name, opened.m_name);
    m_depth = 0;
    m_failedAt = 0;
    m_statements.attach(sqliteHandleOf(database()));
    return true;
}

void Session::close()
{
    closeConnection();
    m_depth = 0;
    m_failedAt = 0;
}

bool Session::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

const Dialect &DialetoDaConexao(const TVendrixDbConnectionInfo &info)
{
    return info.Driver == tddSQLite ? Dialect::sqlite() : Dialect::postgresql();
}

const Dialect &Session::dialect() const
{
    return DialetoDaConexao(m_info);
}

pg::Connection *Session::postgres() const
{
    if (m_info.Driver != tddPostgreSQL || !QSqlDatabase::contains(m_name))
        return nullptr;
    auto *driver = static_cast<PgDriver *>(QSqlDatabase::database(m_name, false).driver());
    return driver ? &driver->connection() : nullptr;
}

QString Session::passwordVerifier(const QString &role, const QString &password) const
{
    pg::Connection *pg = postgres();
    if (!pg || !pg->handle())
        throw DbError(QStringLiteral("A senha do papel só pode ser preparada numa conexão aberta com o PostgreSQL."));
    const QByteArray user = role.toUtf8();
    const QByteArray pass = password.toUtf8();
    char *verifier = libpq().PQencryptPasswordConn(pg->handle(), pass.constData(), user.constData(), "scram-sha-256");
    if (!verifier)
        throw DbError(QStringLiteral("Não foi possível preparar a senha do papel %1.").arg(role),
                      QString::fromUtf8(libpq().PQerrorMessage(pg->handle())), {});
    const QString text = QString::fromUtf8(verifier);
    libpq().PQfreemem(verifier);
    return text;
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

// SQLite prepares a statement against the schema this connection last read.
// When another connection has changed it since, the first step prepares the
// statement again, and a "*" that stands for columns ("SELECT *", "t.*",
// "RETURNING *") then gives more columns than Qt's driver counted when it
// prepared it: the driver writes the row past its end. Every other statement
// keeps its columns, "COUNT(*)" and products included.
bool Session::namesEveryColumn(const QString &sql)
{
    static const QRegularExpression star(
        QStringLiteral(R"(\.\s*\*|,\s*\*|\b(?:SELECT(?:\s+(?:DISTINCT|ALL))?|RETURNING)\s+\*)"),
        QRegularExpression::CaseInsensitiveOption);
    return sql.contains(u'*') && sql.contains(star);
}

// A read of the schema table first brings this connection's copy of the
// schema up to date (see namesEveryColumn).
void Session::readCurrentSchema(const QString &sql)
{
    if (m_info.Driver != tddSQLite)
        return;
    // A table made again may hold its keys elsewhere: what the kept
    // statements learnt of the schema goes with them, whichever way the
    // statement that changes it is run.
    const QStringView text = QStringView(sql).trimmed();
    for (const char *word : {"CREATE", "ALTER", "DROP"})
        if (text.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            clearQueries();
    if (!namesEveryColumn(sql))
        return;
    QSqlQuery q = newQuery();
    if (!q.exec(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1")))
        fail(Executing, q.lastError(), sql);
}

QSqlQuery Session::exec(const QString &sql, const QVariantList &values)
{
    open();
    readCurrentSchema(sql);
    QSqlQuery q = newQuery();
    // Callers read their rows once, in order: without this Qt's SQLite driver
    // keeps a copy of every row read so far, which doubles the time and the
    // memory of a long list (a report reading a whole register).
    q.setForwardOnly(true);
    // PostgreSQL cannot prepare DDL; a statement without values runs as it is.
    if (values.isEmpty()) {
        if (!q.exec(sql))
            fail(Executing, q.lastError(), sql);
        return q;
    }
    if (!q.prepare(sql))
        fail(Preparing, q.lastError(), sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, bindable(values.at(i), m_info.Driver == tddSQLite));
    if (!q.exec())
        fail(Executing, q.lastError(), sql);
    return q;
}

QSqlQuery Session::execNamed(const QString &sql, const QVariantMap &values)
{
    open();
    readCurrentSchema(sql);
    QSqlQuery q = newQuery();
    if (!q.prepare(sql))
        fail(Preparing, q.lastError(), sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(it.key().startsWith(u':') ? it.key() : u':' + it.key(),
                    bindable(it.value(), m_info.Driver == tddSQLite));
    if (!q.exec())
        fail(Executing, q.lastError(), sql);
    return q;
}

bool Session::cacheable(const QString &sql)
{
    // A kept statement is not prepared again before its next run, so one
    // whose columns follow the schema is never kept (see namesEveryColumn).
    // Statements that change the schema are not worth keeping.
    if (namesEveryColumn(sql))
        return false;
    const QStringView text = QStringView(sql).trimmed();
    for (const char *word : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "BEGIN", "COMMIT", "SAVEPOINT", "RELEASE",
                             "ROLLBACK"}) {
        if (text.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void Session::clearQueries()
{
    m_statements.clear(QSqlDatabase::contains(m_name) ? sqliteHandleOf(QSqlDatabase::database(m_name, false)) : nullptr);
}

bool Session::kept(const QString &sql) const
{
    return m_info.Driver == tddSQLite && cacheable(sql);
}

SqliteStatements::Outcome Session::runKept(const QString &sql, const QVariantList &values, SqliteStatements::Rows rows,
                                           const QString &preparing, const QString &executing)
{
    open();
    if (!m_statements.handle())
        m_statements.attach(sqliteHandleOf(database()));
    SqliteStatements::Outcome out;
    SqliteStatements::Failure failure;
    if (!m_statements.run(sql, values, rows, out, failure))
        fail(failure.preparing ? preparing : executing, failure.error, sql);
    return out;
}

int Session::command(const QString &sql, const QVariantList &values)
{
    if (kept(sql))
        return int(runKept(sql, values, SqliteStatements::Rows::None, preparingText(values), Executing).changes);
    QSqlQuery q = exec(sql, values);
    const int rows = q.numRowsAffected();
    q.finish();
    return rows;
}

QVariant Session::scalar(const QString &sql, const QVariantList &values)
{
    if (kept(sql))
        return runKept(sql, values, SqliteStatements::Rows::First, preparingText(values), Executing)
            .rows.value(0)
            .value(0);
    QSqlQuery q = exec(sql, values);
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

QVariantList Session::firstRow(const QString &sql, const QVariantList &values)
{
    if (kept(sql))
        return runKept(sql, values, SqliteStatements::Rows::First, preparingText(values), Executing).rows.value(0);
    if (pg::Connection *pg = postgres()) {
        open();
        const BatchResult r = runPostgresBatch(*pg, {BatchStatement{sql, values}});
        return r.rows.isEmpty() ? QVariantList() : r.rows.first().value(0);
    }
    QSqlQuery q = exec(sql, values);
    QVariantList row;
    if (q.next()) {
        const int columns = q.record().count();
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
    }
    q.finish();
    return row;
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

bool Session::keyIsRowid(const BatchStatement &statement)
{
    static const QLatin1StringView insertInto("INSERT INTO ");
    if (!statement.sql.startsWith(insertInto))
        return false;
    const qsizetype end = statement.sql.indexOf(u' ', insertInto.size());
    if (end < 0)
        return false;
    const QString table = statement.sql.mid(insertInto.size(), end - insertInto.size());
    open();
    if (!m_statements.handle())
        m_statements.attach(sqliteHandleOf(database()));
    return m_statements.isRowid(table, statement.returningKey);
}

BatchResult Session::runStatements(const QList<BatchStatement> &statements)
{
    BatchResult result;
    result.rows.reserve(statements.size());
    result.rowsAffected.reserve(statements.size());
    for (const BatchStatement &statement : statements) {
        // Whether the statement is kept is asked of its text once: the text
        // of a sale's rows runs to thousands of characters.
        const bool keptAsGiven = kept(statement.sql);
        const bool keysByRowid = !statement.returningKey.isEmpty() && keptAsGiven && keyIsRowid(statement);
        const QString returning = statement.returningKey.isEmpty() || keysByRowid
                                      ? QString()
                                      : QStringLiteral(" RETURNING ") + statement.returningKey;
        const QString &sql = returning.isEmpty() ? statement.sql : statement.sql + returning;
        if (returning.isEmpty() ? keptAsGiven : kept(sql)) {
            SqliteStatements::Outcome out = runKept(sql, statement.values, SqliteStatements::Rows::All,
                                                    preparingText(statement.values), Executing);
            if (keysByRowid) {
                // The rows written took the rowids up to the last one, in
                // their order: the keys RETURNING would have given, made
                // rows when they are read as rows.
                result.rowsAffected << out.changes;
                result.rows.appendKeys(out.lastRowid - out.changes + 1, out.changes);
                continue;
            }
            // RETURNING rows are the rows the statement touched.
            result.rowsAffected << (out.selects ? qint64(out.rows.size()) : out.changes);
            result.rows << std::move(out.rows);
            continue;
        }
        QSqlQuery q = exec(sql, statement.values);
        QList<QVariantList> rows;
        qint64 affected = 0;
        if (q.isSelect()) {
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

BatchResult Session::runPostgresBatch(pg::Connection &pg, const QList<BatchStatement> &statements,
                                      const QByteArray &end, bool *reached)
{
    if (reached)
        *reached = false;
    std::vector<pg::Step> steps(size_t(statements.size()));
    pg::Values &values = pg.values();
    values.clear();
    for (qsizetype i = 0; i < statements.size(); ++i) {
        pg::Step &step = steps[size_t(i)];
        step.statement = pg.scanned(statements[i].sql, true);
        step.first = values.size();
        for (const QVariant &v : statements[i].values)
            values.add(v);
        step.count = values.size() - step.first;
    }
    if (!end.isEmpty()) {
        pg::Step last;
        last.statement.sql = end;
        steps.push_back(std::move(last));
    }
    std::vector<pg::Result> results;
    pg::Failure failure;
    // One round trip; outside a transaction the statements are one
    // implicit transaction of the server's, undone whole on a failure.
    const bool ran = pg.run(steps, values, results, failure);
    if (reached)
        *reached = ran || !failure.unsent;
    if (!ran) {
        markFailed();
        QString sql;
        for (const BatchStatement &st : statements)
            sql += st.sql + u'\n';
        fail(Executing,
             PgDriver::errorOf(failure, QSqlError::StatementError), sql);
    }
    if (!end.isEmpty()) {
        // A COMMIT of a transaction the server had already given up is
        // answered with ROLLBACK, not with an error.
        const QByteArray tag = results.back() ? QByteArray(libpq().PQcmdStatus(results.back().get())) : QByteArray();
        const QByteArray expected = end.left(end.indexOf(' ') < 0 ? end.size() : end.indexOf(' '));
        results.pop_back();
        if (tag != expected)
            throw DbError(QStringLiteral("A transação foi desfeita pelo banco de dados porque um dos seus comandos falhou."),
                          QStringLiteral("%1 answered %2").arg(QString::fromLatin1(end), QString::fromLatin1(tag)),
                          QStringLiteral("25P02"));
    }
    BatchResult out;
    out.rows.reserve(statements.size());
    out.rowsAffected.reserve(statements.size());
    for (pg::Result &r : results) {
        out.rowsAffected << pg::rowsAffected(r.get());
        out.rows.append(std::move(r));
    }
    return out;
}

const BatchRows::Rows &BatchRows::at(qsizetype statement) const
{
    Statement &s = m_statements.at(size_t(statement));
    Rows &rows = s.rows;
    if (s.unreadKeys > 0) {
        rows.reserve(s.unreadKeys);
        for (qint64 key = s.firstKey; key < s.firstKey + s.unreadKeys; ++key)
            rows.emplaceBack().emplaceBack(key);
        s.unreadKeys = 0;
    }
    if (!s.unread)
        return rows;
    const std::shared_ptr<pg_result> r = std::move(s.unread);
    const int columns = pg::columnCount(r.get());
    const int count = pg::rowCount(r.get());
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        QVariantList &values = rows.emplaceBack();
        values.reserve(columns);
        for (int c = 0; c < columns; ++c)
            values.append(pg::valueOf(r.get(), row, c, QSql::HighPrecision));
    }
    return rows;
}

BatchRows &BatchRows::operator<<(const Rows &rows)
{
    m_statements.push_back({rows, nullptr});
    return *this;
}

void BatchRows::appendKeys(qint64 first, qint64 count)
{
    m_statements.push_back({Rows(), nullptr, first, std::max<qint64>(count, 0)});
}

bool BatchRows::keysOf(qsizetype statement, QList<qint64> &keys) const
{
    if (statement < 0 || statement >= size())
        return false;
    const Statement &s = m_statements.at(size_t(statement));
    if (s.unreadKeys <= 0)
        return false;
    keys.reserve(keys.size() + s.unreadKeys);
    for (qint64 key = s.firstKey; key < s.firstKey + s.unreadKeys; ++key)
        keys << key;
    return true;
}

void BatchRows::append(std::shared_ptr<pg_result> result)
{
    if (pg::rowCount(result.get()) == 0)
        result.reset();
    m_statements.push_back({Rows(), std::move(result)});
}

BatchResult Session::runBatch(const QList<BatchStatement> &statements)
{
    if (statements.isEmpty())
        return {};
    if (pg::Connection *pg = postgres()) {
        open();
        return runPostgresBatch(*pg, statements);
    }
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
    const QString what = QStringLiteral("Falha ao controlar a transação no banco de dados");
    if (kept(sql)) {
        runKept(sql, {}, SqliteStatements::Rows::None, what, what);
        return;
    }
    open();
    QSqlQuery q = newQuery();
    if (!q.exec(sql))
        fail(what, q.lastError(), sql);
}

void Session::control(const QList<QByteArray> &commands, const char *expectedTag)
{
    pg::Connection *pg = postgres();
    if (!pg) {
        for (const QByteArray &c : commands)
            run(QString::fromLatin1(c));
        return;
    }
    open();
    QList<QByteArray> tags;
    pg::Failure failure;
    if (!pg->control(commands, tags, failure))
        fail(QStringLiteral("Falha ao controlar a transação no banco de dados"),
             PgDriver::errorOf(failure, QSqlError::TransactionError), QString::fromLatin1(commands.join("; ")));
    // COMMIT of a transaction in which a statement failed is answered with
    // ROLLBACK, not with an error: the caller must hear that nothing was
    // written.
    if (expectedTag && tags.value(0) != expectedTag)
        throw DbError(QStringLiteral("A transação foi desfeita pelo banco de dados porque um dos seus comandos falhou."),
                      QStringLiteral("COMMIT answered %1").arg(QString::fromLatin1(tags.value(0))),
                      QStringLiteral("25P02"));
}

void Session::beginLevel()
{
    if (pg::Connection *pg = postgres()) {
        // At depth 0 this also replaces a connection that died since the
        // last transaction.
        open();
        // Sent with the first statement of the level, in its round trip.
        pg->defer(m_depth == 0 ? QByteArray("BEGIN") : "SAVEPOINT vx_sp_" + QByteArray::number(m_depth));
        ++m_depth;
        return;
    }
    if (m_depth == 0) {
        // IMMEDIATE takes the write lock at once: two SQLite writers then
        // wait for each other (busy timeout) instead of failing on upgrade.
        run(QStringLiteral("BEGIN IMMEDIATE"));
        // BEGIN does not look at the schema; this read does, and reloads it
        // when another connection changed it (a column added by a
        // migration). Otherwise the transaction's first statement would be
        // prepared on the old schema and re-prepared by SQLite while Qt's
        // driver still holds the old column count, which corrupts memory.
        run(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 0"));
    } else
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
    pg::Connection *pg = postgres();
    if (pg && pg->dropDeferred()) {
        // Nothing ran in this level: nothing to send.
        m_depth = level;
        return;
    }
    if (level > 0) {
        try {
            control({"RELEASE SAVEPOINT vx_sp_" + QByteArray::number(level)});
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
    if (pg && !pg->isAlive()) {
        // The connection went before COMMIT left: certainly not written.
        m_depth = 0;
        m_failedAt = 0;
        throw DbError(LostInTransaction, QStringLiteral("connection lost before COMMIT"), QStringLiteral("08006"));
    }
    try {
        control({"COMMIT"}, "COMMIT");
    } catch (const DbError &e) {
        // Whatever the server did with it, the transaction is over for this
        // session: the next one starts with BEGIN, not with a savepoint. A
        // commit refused on SQLite leaves it open, hence the rollback.
        m_depth = 0;
        m_failedAt = 0;
        if (pg && !pg->isAlive())
            throw DbError(LostAtCommit, driverTextOf(e), QStringLiteral("08006"));
        try {
            control({"ROLLBACK"});
        } catch (const DbError &) {
        }
        throw;
    }
    m_depth = 0;
}

BatchResult Session::commitLevelWith(const QList<BatchStatement> &statements)
{
    pg::Connection *pg = postgres();
    const int level = m_depth - 1;
    if (statements.isEmpty() || (m_failedAt > 0 && m_failedAt >= m_depth)) {
        // Nothing to carry, or a level that can only be rolled back: the
        // plain commit says so.
        commitLevel();
        return {};
    }
    if (!pg) {
        BatchResult result;
        try {
            result = runBatch(statements);
        } catch (const DbError &) {
            rollbackLevel();
            throw;
        }
        commitLevel();
        return result;
    }
    if (!pg->isAlive() && !pg->transactionUnsent()) {
        // The connection went before anything of this round trip left:
        // certainly not written.
        m_depth = level;
        if (level == 0)
            m_failedAt = 0;
        else
            markFailed();
        throw DbError(LostInTransaction, QStringLiteral("connection lost before COMMIT"), QStringLiteral("08006"));
    }
    const QByteArray end = level == 0 ? QByteArray("COMMIT") : "RELEASE SAVEPOINT vx_sp_" + QByteArray::number(level);
    bool reached = false;
    try {
        open();
        BatchResult result = runPostgresBatch(*pg, statements, end, &reached);
        m_depth = level;
        return result;
    } catch (const DbError &e) {
        if (!reached) {
            // Refused by the client (a statement libpq would not send):
            // nothing of the round trip left, the level is undone whole.
            abandonLevel();
            throw;
        }
        if (level > 0) {
            // The savepoint is undone when the connection still holds the
            // transaction; a lost one leaves the outer level failed.
            if (pg->isAlive() && libpq().PQtransactionStatus(pg->handle()) != PQTRANS_IDLE) {
                try {
                    rollbackLevel();
                } catch (const DbError &) {
                    m_depth = level;
                    markFailed();
                }
            } else {
                m_depth = level;
                markFailed();
            }
            throw;
        }
        // As after a failed COMMIT: the transaction is over for this session.
        m_depth = 0;
        m_failedAt = 0;
        if (!pg->isAlive())
            throw DbError(LostAtCommit, driverTextOf(e), QStringLiteral("08006"));
        if (libpq().PQtransactionStatus(pg->handle()) != PQTRANS_IDLE) {
            try {
                control({"ROLLBACK"});
            } catch (const DbError &) {
            }
        }
        throw;
    } catch (...) {
        // Refused before anything of the round trip left (a value that
        // cannot be encoded): the level ends here as if it had never begun.
        abandonLevel();
        throw;
    }
}

void Session::abandonLevel()
{
    const int level = m_depth - 1;
    try {
        rollbackLevel();
    } catch (const DbError &) {
        // Undoing failed on the wire: the level is gone for the guards all
        // the same; an outer level can only roll back.
        m_depth = level;
        if (level == 0)
            m_failedAt = 0;
        else
            markFailed();
    }
    if (pg::Connection *pg = postgres(); pg && m_depth == 0) {
        // Whatever the level left waiting would open a transaction nobody
        // holds in front of the session's next statement.
        while (pg->dropDeferred()) {
        }
    }
}

void Session::rollbackLevel()
{
    const int level = m_depth - 1;
    if (m_failedAt >= m_depth)
        m_failedAt = 0;
    m_depth = level;
    if (pg::Connection *pg = postgres()) {
        // A level with nothing sent has nothing to undo; a dead connection
        // took its transaction with it.
        if (pg->dropDeferred() || !pg->isAlive())
            return;
    }
    if (level == 0) {
        control({"ROLLBACK"});
    } else {
        const QByteArray savepoint = "vx_sp_" + QByteArray::number(level);
        control({"ROLLBACK TO SAVEPOINT " + savepoint, "RELEASE SAVEPOINT " + savepoint});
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

BatchResult Transaction::commitWith(const QList<BatchStatement> &statements)
{
    if (!m_active)
        throw Error(QStringLiteral("A transação já foi encerrada."));
    if (m_session.transactionDepth() != m_level + 1)
        throw Error(QStringLiteral("Transações encerradas fora de ordem."));
    m_active = false;
    return m_session.commitLevelWith(statements);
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

void RefuseOpenTransaction(const Session &session, const QString &refusal)
{
    if (session.transactionDepth() > 0)
        throw Error(QStringLiteral("A conexão com o banco de dados já tem uma transação aberta: %1").arg(refusal));
}

int Session::serverProcess() const
{
    const pg::Connection *pg = postgres();
    return pg ? pg->backendPid() : 0;
}

void RequireTransaction(const Session &session, const char *rule)
{
    if (session.transactionDepth() == 0)
        throw Error(QStringLiteral("%1 deve ser executado dentro de uma transação.").arg(QString::fromUtf8(rule)));
}

} // namespace vx
