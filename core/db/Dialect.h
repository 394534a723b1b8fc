#pragma once

#include <QString>
#include <QStringList>

namespace vx {

// What differs between the two engines, in one place. Tables, views and
// statements are written once in portable SQL and call these for the rest.
class Dialect
{
public:
    enum class Engine { SQLite, PostgreSQL };

    static const Dialect &sqlite();
    static const Dialect &postgresql();
    static const Dialect &of(Engine engine);

    Engine engine() const { return m_engine; }
    bool isSQLite() const { return m_engine == Engine::SQLite; }
    bool isPostgreSQL() const { return m_engine == Engine::PostgreSQL; }
    QString name() const;

    // Column type of an integer key that the engine numbers itself.
    QString identityColumn() const;
    // Column type of money and other fixed-point values.
    QString numericType(int precision, int scale) const;
    QString limit(int rows, int offset = 0) const;
    // The local date and time, as the original's server clock gave them, to
    // the second, as every date-and-time column keeps a moment.
    QString now() const;
    // The second a moment falls in. PostgreSQL's own TIMESTAMP(0) rounds a
    // fraction instead: 23:59:59.6 would be kept as the next midnight, a
    // sale of one day counted on the next.
    QString toTheSecond(const QString &moment) const;
    QString today() const;
    QString concat(const QStringList &parts) const;
    QString isNull(const QString &expr, const QString &fallback) const;
    // INSERT … ON CONFLICT (keys) DO UPDATE SET every other column, with one
    // positional placeholder per column.
    QString upsert(const QString &table, const QStringList &columns, const QStringList &keyColumns) const;
    // Case-insensitive comparisons, which the original's server collation
    // gave for free. On SQLite a Unicode folding function registered on every
    // connection does it; on PostgreSQL lower() and ILIKE.
    QString ciEquals(const QString &left, const QString &right) const;
    QString ciLike(const QString &expr, const QString &pattern) const;
    // A name the program may place in DDL of its own making (a role, a
    // database): a letter or "_" first, then letters, digits or "_", at most
    // 63 characters (PostgreSQL cuts longer names silently).
    static bool isPlainName(const QString &name);
    // The name as a quoted identifier, every '"' inside doubled; refuses
    // (vx::Error) a name that is not plain.
    QString quoteIdentifier(const QString &name) const;
    // A text the program computed, as a string literal with every quote
    // doubled; both engines take the standard form.
    QString quoteLiteral(const QString &text) const;
    // Name of the folding function registered on SQLite connections.
    static constexpr const char *FoldFunction = "vx_fold";

private:
    explicit Dialect(Engine e) : m_engine(e) {}
    Engine m_engine;
};

} // namespace vx
