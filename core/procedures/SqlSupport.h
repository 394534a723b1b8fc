#pragma once

// Helpers shared by the procedures' implementations; not part of the
// library's interface.

#include "core/db/Batch.h"
#include "core/db/VariantInPlace.h"
#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <type_traits>

namespace vx::orm {
enum class SqlKind : std::uint8_t;
struct ColumnDef;
}

namespace vx::procedures::sql {

using Columns = QList<QPair<QString, QVariant>>;

// A piece of SQL standing for a value in a row that a statement writes (a
// number taken earlier in the same batch, a subquery), with the values bound
// to its own placeholders. Held in a QVariant cell like any value; the
// statement builders write it into the text instead of binding it.
struct Expr
{
    QString sql;
    QVariantList values;
};

QVariant expr(const QString &sql, const QVariantList &values = {});
bool isExpr(const QVariant &value);
Expr toExpr(const QVariant &value);

// A value made into `to`, a cell that holds nothing yet (sized into its
// row): a variant copied in place (db::copyInto, amounts as their bytes) or
// moved, any other value made a variant there.
template <typename Value>
void putCell(QVariant &to, Value &&value)
{
    using Given = std::remove_cvref_t<Value>;
    if constexpr (std::is_same_v<Given, QVariant>) {
        if constexpr (std::is_rvalue_reference_v<Value &&> && !std::is_const_v<std::remove_reference_t<Value>>)
            vx::db::moveInto(to, std::move(value));
        else
            vx::db::copyInto<Currency>(to, value);
    } else {
        // The empty variant holds nothing to release.
        new (&to) QVariant(std::forward<Value>(value));
    }
}

// A cell of a row read, without a copy; a row shorter than the columns
// holds NULL past its end, as QList::value() would give it.
inline const QVariant &cellOf(const QVariantList &row, qsizetype column)
{
    static const QVariant none;
    return Q_LIKELY(column < row.size()) ? row.at(column) : none;
}

// The cells of one row, each value moved or copied in once, in place (a row
// written as a braced list copies every cell twice, and appending each
// goes through the list's checks for room).
template <typename... Values>
QVariantList cells(Values &&...values)
{
    QVariantList row(qsizetype(sizeof...(values)));
    QVariant *at = row.data();
    (putCell(*at++, std::forward<Values>(values)), ...);
    return row;
}

// A value as it is bound: amounts as exact decimal text, dates to the second
// in the text form both engines compare, NULL for an invalid value or no
// date.
QVariant bind(const QVariant &value);
QVariant bindDate(const QDate &date);

// The largest amount, in magnitude, that both engines keep exactly:
// PostgreSQL's NUMERIC(18,4) holds fourteen digits before the point, SQLite
// keeps amounts as REAL, exact to fifteen significant digits, four of them
// after the point: 99.999.999.999,9999.
Currency largestExactAmount();
// True for an amount within it.
bool isExactAmount(const Currency &amount);
// Refuses an amount beyond it: "<what> (<amount>) é grande demais: …".
void refuseInexactAmount(const Currency &amount, const QString &what);

// A value fitted to the column it is written into, by the table's
// definition: texts cut to the column's width (so both engines store the
// same), numbers given as text read as numbers, amounts rounded to the
// column's scale. Tables or columns without a definition take the value as it is.
QVariant fit(const QString &table, const QString &column, const QVariant &value);
// The same rule for one column found once, for values fitted to it again
// and again (the columns every item of every sale reads).
class ColumnFit
{
public:
    ColumnFit(const QString &table, const QString &column);
    QVariant operator()(const QVariant &value) const;

private:
    QString m_table, m_column;
    const orm::ColumnDef *m_def;
};

// INSERT of one row; returns the value of `returning` (the key the database
// gave the row), or an invalid value when `returning` is empty.
QVariant insert(Session &session, const QString &table, const Columns &columns, const QString &returning = {});
// One INSERT of several rows with the same columns; returns `returning` per row.
QList<QVariant> insertRows(Session &session, const QString &table, const QStringList &columns,
                           const QList<QVariantList> &rows, const QString &returning = {});
// The same as statements for a batch, each cell fitted to its column and
// bound, or written in as an expression: one statement on PostgreSQL (for any
// sale), statements of at most valuesPerStatement() values on SQLite.
QList<BatchStatement> insertStatements(const Dialect &dialect, const QString &table, const QStringList &columns,
                                       const QList<QVariantList> &rows, const QString &returning = {});
// Whether insertStatements leaves out a column that is NULL in every row
// (it then gets NULL without being named): a column the table defines,
// with no default of its own and not generated.
bool leftOutWhenNull(const QString &table, const QString &column);
// The same for a table the entities do not define (one of the schema's
// own): `kinds` give the columns' types, in their order.
QList<BatchStatement> insertStatements(const Dialect &dialect, const QString &table, const QStringList &columns,
                                       const QList<orm::SqlKind> &kinds, const QList<QVariantList> &rows,
                                       const QString &returning = {});
// The rows as a PostgreSQL row source for a statement that computes from
// them on the server: "SELECT <cell> AS <column>, …, u.ord FROM …", each
// cell fitted and bound as insertStatements writes it into `table`'s
// column (`kinds` give the types of columns `table` does not define), ord
// the row's place from 1. Empty when the rows do not fit one array per
// column (an expression that changes from row to row).
std::optional<BatchStatement> rowSource(const QString &table, const QStringList &columns,
                                        const QList<orm::SqlKind> &kinds, const QList<QVariantList> &rows);
qsizetype valuesPerStatement(const Dialect &dialect);
// The INSERT of one row.
BatchStatement insertStatement(const QString &table, const Columns &columns, const QString &returning = {});

// Statements sent together in the caller's transaction: one round trip on a
// connection that pipelines them. add() gives the index under which the
// statement's rows are found after run().
class Batch
{
public:
    int add(const QString &sql, const QVariantList &values = {});
    int add(const BatchStatement &statement);
    // Several statements whose rows are read together; returns the first index.
    int add(const QList<BatchStatement> &statements);
    bool isEmpty() const { return m_statements.isEmpty(); }
    int size() const { return int(m_statements.size()); }
    // A statement that refuses (see refusedWhen) fails the run with its
    // message as a DbError; the transaction is then failed.
    void run(Session &session);
    // Runs the statements and commits the transaction with them: on
    // PostgreSQL the COMMIT goes in their round trip. Any failure undoes the
    // transaction's level and throws DbError.
    void commit(Transaction &transaction);

    const QList<QVariantList> &rows(int statement) const;
    // The rows of statements first … first + count − 1, one after the other.
    QList<QVariantList> rows(int first, int count) const;
    qint64 rowsAffected(int statement) const;
    // The keys an identity column gave the rows of INSERT statements first …
    // first + count − 1 (RETURNING the key), in the order the rows were
    // written: a table numbers the rows of one statement upwards.
    QList<qint64> insertedKeys(int first, int count) const;

private:
    QList<BatchStatement> m_statements;
    BatchResult m_result;
};

// A number from the counters table taken inside a batch, as Counters::next
// takes it: the counter's row is created from `seedSql` (a program-built
// "SELECT MAX(…) FROM …") the first time, then advanced; later statements of
// the same batch read the number with value(), the caller with taken().
// A value for a statement of the batch that is 0 while `message` (an SQL
// text expression) is NULL and otherwise fails the statement on the server
// with that message, which Batch::run and Batch::commit report as the
// DbError's own: a rule checked inside the round trip that writes, before a
// COMMIT riding with it. PostgreSQL only (SQLite has no failing cast).
QString refusedWhen(const QString &message);

class BatchCounter
{
public:
    BatchCounter() : BatchCounter(QString(), QString()) {}
    BatchCounter(QString name, QString seedSql);
    void take(Batch &batch);
    // The same in one statement of the batch.
    void take(Batch &batch, const Dialect &dialect);
    // PostgreSQL: the same rule inside the statement that first uses the
    // number, one statement fewer for the server to set up and run: `with`
    // are parts of that statement's WITH clause (bound to `values`, before
    // the statement's own), `number` the number as the statement reads it
    // (later statements read value()). The statement gives the number back
    // in the first column of its one row; takenBy() names it. Two counters
    // taken by one statement name their parts apart by `prefix`.
    struct Within
    {
        QString with;
        QVariantList values;
        QString number;
    };
    Within takeWithin(const QString &prefix = {}) const;
    void takenBy(int statement) { m_statement = statement; }
    bool isTaken() const { return m_statement >= 0; }
    // The number as the statements after its take see it: the number itself
    // once known(), else the same expression each time (every row of a sale
    // carries it).
    QVariant value() const { return m_known ? QVariant(*m_known) : m_value; }
    qint64 taken(const Batch &batch) const;
    // The number read from the batch that took it, once that batch has run:
    // the statements built after it carry the number itself.
    void known(const Batch &batch);

private:
    QString seedSql() const;

    QString m_name;
    QString m_seedSql;
    QVariant m_value;
    int m_statement = -1;
    std::optional<qint64> m_known;
};

Currency money(const QVariant &value);
// An amount read from one column, bound again: NULL stays NULL.
QVariant moneyOrNull(const QVariant &value);
// The same kept as the amount, for a cell of insertStatements(), which fits
// and binds it with its row (once for a run of equal cells): a sale reads
// some sixty prices and costs to write them again.
QVariant amountOrNull(const QVariant &value);
QDateTime dateTime(const QVariant &value);
// "… FOR UPDATE" on PostgreSQL; SQLite's writer lock already serialises.
QString forUpdate(const Session &session);

} // namespace vx::procedures::sql
