#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <utility>
#include <vector>

struct pg_result;

namespace vx {

// One statement of a batch: its text with positional "?" placeholders and
// the values bound to them, in order.
struct BatchStatement
{
    BatchStatement() = default;
    BatchStatement(QString text, QVariantList bound = {}) : sql(std::move(text)), values(std::move(bound)) {}

    QString sql;
    QVariantList values;
    // SQLite only: an "INSERT INTO <table> …" whose rows are given back as
    // their keys, the key column named here instead of in a RETURNING
    // clause. Where that column is the table's rowid the keys are figured
    // from the last rowid and the rows written (one statement numbers its
    // rows upwards), which spares SQLite the clause's work for every row;
    // otherwise the statement runs with "RETURNING <column>".
    QString returningKey;
};

// Every statement's result rows, each a list of column values, in the order
// sent. On PostgreSQL a statement's rows are converted from the server's
// answer when they are first read: a batch's locks and checks return rows
// that nobody reads. Read from one thread, as the session it came from.
class BatchRows
{
public:
    using Rows = QList<QVariantList>;

    qsizetype size() const { return qsizetype(m_statements.size()); }
    bool isEmpty() const { return m_statements.empty(); }
    const Rows &at(qsizetype statement) const;
    const Rows &operator[](qsizetype statement) const { return at(statement); }
    const Rows &first() const { return at(0); }
    const Rows &last() const { return at(size() - 1); }
    // The statement's rows; none for a statement that is not there.
    Rows value(qsizetype statement) const
    {
        return statement >= 0 && statement < size() ? at(statement) : Rows();
    }

    void reserve(qsizetype statements) { m_statements.reserve(size_t(statements)); }
    BatchRows &operator<<(const Rows &rows);
    // The rows of a PostgreSQL statement's result, read when asked for.
    void append(std::shared_ptr<pg_result> result);
    // The rows of an insert whose keys are the `count` numbers from `first`
    // upwards, one key a row, made when asked for: a sale's keys are most
    // often read as numbers (keysOf), and each row is a list of its own.
    void appendKeys(qint64 first, qint64 count);
    // The keys of a statement given by appendKeys and not read as rows
    // yet, appended to `keys`; false for any other statement.
    bool keysOf(qsizetype statement, QList<qint64> &keys) const;

private:
    struct Statement
    {
        Rows rows;
        // The result whose rows are not read yet: null once read, and for
        // rows given as they are.
        std::shared_ptr<pg_result> unread;
        // Keys not made rows yet (appendKeys).
        qint64 firstKey = 0, unreadKeys = 0;
    };
    // Not shared between copies, so that the rows a reference points at stay
    // where they are while others are read.
    mutable std::vector<Statement> m_statements;
};

// What a batch gave back, one entry per statement in the order sent.
struct BatchResult
{
    BatchRows rows;             // per statement: its result rows
    QList<qint64> rowsAffected; // per statement
};

} // namespace vx
