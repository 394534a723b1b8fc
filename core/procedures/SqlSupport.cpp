#include "core/procedures/SqlSupport.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/db/SqlArray.h"
#include "core/db/SqliteStatements.h"
#include "core/db/ValoresSql.h"
#include "core/db/VariantInPlace.h"
#include "core/entities/Tables.h"
#include "core/orm/TableDef.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(vx::procedures::sql::Expr)

namespace vx::procedures::sql {

namespace {

// The definitions by upper-case table name, built once (the statements of a
// sale fit every value to its column).
const orm::TableDef *tableOf(const QString &table)
{
    static const QHash<QString, const orm::TableDef *> byName = [] {
        QHash<QString, const orm::TableDef *> h;
        for (const orm::TableDef *t : entities::allTables())
            h.insert(t->tableName().toUpper(), t);
        return h;
    }();
    // Tables are named upper case, as they are known: found as given, the
    // name is not raised into a copy first (every cell a sale fits by its
    // table's name passes here).
    const auto known = byName.constFind(table);
    if (known != byName.constEnd())
        return *known;
    return byName.value(table.toUpper());
}

// A column's definition by name, looked up once per table and name: the
// statements of every sale ask for the same columns, and a name that is not
// a property (a schema-only column) costs a second scan of the table.
const orm::ColumnDef *columnOf(const orm::TableDef *def, const QString &column)
{
    if (!def)
        return nullptr;
    static std::mutex lock;
    // Keyed by the name as given (callers spell a column the same way each
    // time); the definition's own lookup ignores case. By table first: the
    // name is then looked up without being copied into a key.
    static QHash<const orm::TableDef *, QHash<QString, int>> known;
    {
        std::lock_guard guard(lock);
        const auto table = known.constFind(def);
        if (table != known.constEnd()) {
            const auto it = table->constFind(column);
            if (it != table->constEnd())
                return *it < 0 ? nullptr : &def->columns[std::size_t(*it)];
        }
    }
    const int i = def->indexOf(column);
    {
        std::lock_guard guard(lock);
        known[def].insert(column, i);
    }
    return i < 0 ? nullptr : &def->columns[std::size_t(i)];
}

QVariant fitTo(const orm::ColumnDef *c, const QString &table, const QString &column, const QVariant &value);
QVariant fitKind(const orm::ColumnDef *c, const QString &table, const QString &column, const QVariant &value);

bool nullLeftOut(const orm::ColumnDef *c)
{
    return c && !c->defaultSql && !c->has(orm::ColumnFlag::Generated);
}

} // namespace

bool leftOutWhenNull(const QString &table, const QString &column)
{
    return nullLeftOut(columnOf(tableOf(table), column));
}

qsizetype valuesPerStatement(const Dialect &dialect)
{
    // PostgreSQL takes 65535 values; the rows go in one statement. SQLite
    // costs no round trip per statement but keeps each statement it runs
    // (one per number of rows): a sale's rows go in one statement, and a
    // writer of thousands of rows in statements of a size worth keeping.
    return dialect.isSQLite() ? 2000 : 30000;
}

QVariant expr(const QString &sql, const QVariantList &values)
{
    return QVariant::fromValue(Expr{sql, values});
}

bool isExpr(const QVariant &value)
{
    return vx::db::typeIdOf(value) == qMetaTypeId<Expr>();
}

Expr toExpr(const QVariant &value)
{
    return value.value<Expr>();
}

QVariant bind(const QVariant &value)
{
    if (!value.isValid() || vx::db::isNullOf(value))
        return QVariant(QMetaType::fromType<QString>());
    // Integers and texts, most of what a sale binds, go as they are.
    const int type = vx::db::typeIdOf(value);
    if (type == QMetaType::LongLong || type == QMetaType::QString)
        return value;
    if (type == qMetaTypeId<Currency>())
        return static_cast<const Currency *>(value.constData())->toVariant();
    if (type == QMetaType::QDateTime) {
        // No date is NULL: an empty text would be refused by PostgreSQL and
        // kept as a text by SQLite.
        const QDateTime &at = *static_cast<const QDateTime *>(value.constData());
        return at.isValid() ? QVariant(isoDateTimeText(at)) : QVariant(QMetaType::fromType<QString>());
    }
    if (type == QMetaType::QDate)
        return bindDate(value.toDate());
    return value;
}

QVariant bindDate(const QDate &date)
{
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return QVariant(isoDateText(date));
}

QVariant fit(const QString &table, const QString &column, const QVariant &value)
{
    if (!value.isValid() || vx::db::isNullOf(value))
        return value;
    return fitTo(columnOf(tableOf(table), column), table, column, value);
}

Currency largestExactAmount()
{
    return Currency::fromRaw(qint64(100'000'000'000) * Currency::Scale - 1);
}

bool isExactAmount(const Currency &amount)
{
    const Currency largest = largestExactAmount();
    return amount <= largest && amount >= -largest;
}

void refuseInexactAmount(const Currency &amount, const QString &what)
{
    if (isExactAmount(amount))
        return;
    const Currency largest = largestExactAmount();
    // Cents unless the amount has more.
    const int decimals = amount.raw() % 100 == 0 ? 2 : Currency::Decimals;
    throw Error(QStringLiteral("%1 (%2) é grande demais: o banco de dados guarda valores de até %3. Nada foi gravado.")
                    .arg(what, amount.toString(decimals, true), largest.toString(Currency::Decimals, true)));
}

ColumnFit::ColumnFit(const QString &table, const QString &column)
    : m_table(table), m_column(column), m_def(columnOf(tableOf(table), column))
{
}

QVariant ColumnFit::operator()(const QVariant &value) const
{
    return fitTo(m_def, m_table, m_column, value);
}

namespace {

// The values a sale fits most, an integer to an integer column, a text to
// a text column it fits and an amount to a decimal column it is well inside
// of, are the same once fitted: those are told here without the general
// check and its conversions (a sale fits over a thousand cells). Anything
// else, and any value the column may refuse, goes the general way: the
// value is then its own fit, an amount rounded to the column's scale, or
// the general way's to decide.
enum class QuickFit { AsItIs, Rounded, General };
QuickFit quickFit(const orm::ColumnDef &c, const QVariant &value)
{
    const int type = vx::db::typeIdOf(value);
    switch (c.sql.kind) {
    case orm::SqlKind::SmallInt:
    case orm::SqlKind::Integer:
    case orm::SqlKind::BigInt: {
        qint64 n = 0;
        if (type == QMetaType::LongLong)
            n = *static_cast<const qlonglong *>(value.constData());
        else if (type == QMetaType::Int)
            n = *static_cast<const int *>(value.constData());
        else
            return QuickFit::General;
        if (c.sql.kind == orm::SqlKind::SmallInt &&
            (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max()))
            return QuickFit::General;
        if (c.sql.kind == orm::SqlKind::Integer &&
            (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()))
            return QuickFit::General;
        return QuickFit::AsItIs;
    }
    case orm::SqlKind::Varchar:
    case orm::SqlKind::Char: {
        if (type != QMetaType::QString)
            return QuickFit::General;
        const QString &text = *static_cast<const QString *>(value.constData());
        if (text.size() > c.sql.length || text.contains(QChar(u'\0')))
            return QuickFit::General;
        return QuickFit::AsItIs;
    }
    case orm::SqlKind::Numeric: {
        // Within a whole unit of the column's limit an amount rounded to its
        // scale may reach it: those are checked the general way.
        const auto wellInside = [&c](const Currency &amount) {
            const int integerDigits = int(c.sql.length) - int(c.sql.scale);
            if (c.sql.length != 0 && integerDigits > 0 && integerDigits < 15) {
                qint64 limit = Currency::Scale;
                for (int k = 0; k < integerDigits; ++k)
                    limit *= 10;
                limit -= Currency::Scale;
                return amount.raw() < limit && amount.raw() > -limit;
            }
            return c.sql.length == 0 || integerDigits > 0;
        };
        if (type == QMetaType::QString) {
            // An amount given as its text (a writer's last values, a
            // payment's) is kept as the text: the general way reads it as a
            // number only to see that the column holds it, which one well
            // inside the limit it does.
            std::optional<Currency> amount;
            try {
                amount = Currency::parseInvariant(*static_cast<const QString *>(value.constData()));
            } catch (const Error &) {
            }
            return amount && wellInside(*amount) ? QuickFit::AsItIs : QuickFit::General;
        }
        if (type != qMetaTypeId<Currency>())
            return QuickFit::General;
        const Currency amount = *static_cast<const Currency *>(value.constData());
        if (!wellInside(amount))
            return QuickFit::General;
        return c.sql.scale < Currency::Decimals ? QuickFit::Rounded : QuickFit::AsItIs;
    }
    case orm::SqlKind::LongText:
        // Kept as given, but for a text holding a NUL, which is refused.
        if (type == QMetaType::QString && !static_cast<const QString *>(value.constData())->contains(QChar(u'\0')))
            return QuickFit::AsItIs;
        return QuickFit::General;
    default:
        // Dates, times, flags and bytes are neither checked nor changed.
        return QuickFit::AsItIs;
    }
}

QVariant fitTo(const orm::ColumnDef *c, const QString &table, const QString &column, const QVariant &value)
{
    if (!value.isValid() || vx::db::isNullOf(value) || !c)
        return value;
    switch (quickFit(*c, value)) {
    case QuickFit::AsItIs:
        return value;
    case QuickFit::Rounded:
        return QVariant::fromValue(static_cast<const Currency *>(value.constData())->roundedHalfAwayFromZero(c->sql.scale));
    case QuickFit::General:
        break;
    }
    // What the column cannot hold is refused on both engines alike, the
    // column named, before anything is cut or rounded to it.
    orm::RecusarValorQueNaoCabe(*c, table, value);
    QVariant ajustado = fitKind(c, table, column, value);
    // A value fitted without changing its type is the one just checked, cut
    // (a text, to its first characters) or rounded to the column's scale,
    // which the check already rounds to: checking it again finds nothing
    // new. A value converted (a text to a number, an amount to a text) is
    // checked as it is written. A sale fits over a thousand cells.
    if (vx::db::typeIdOf(ajustado) != vx::db::typeIdOf(value))
        orm::RecusarValorQueNaoCabe(*c, table, ajustado);
    return ajustado;
}

QVariant fitKind(const orm::ColumnDef *c, const QString &table, const QString &column, const QVariant &value)
{
    const int type = vx::db::typeIdOf(value);
    switch (c->sql.kind) {
    case orm::SqlKind::Varchar:
    case orm::SqlKind::Char: {
        const int width = c->sql.length;
        // A text that fits is kept as it is given.
        if (type == QMetaType::QString && static_cast<const QString *>(value.constData())->size() <= width)
            return value;
        const QString text =
            type == qMetaTypeId<Currency>() ? value.value<Currency>().toInvariantString() : value.toString();
        return QVariant(text.left(width));
    }
    case orm::SqlKind::Integer:
    case orm::SqlKind::SmallInt:
    case orm::SqlKind::BigInt:
        if (type == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return {};
            bool ok = false;
            const qint64 n = text.toLongLong(&ok);
            if (!ok)
                throw Error(QStringLiteral("O valor \"%1\" não é um número inteiro (coluna %2 de %3).")
                                .arg(text, column, table));
            return QVariant(n);
        }
        if (type == qMetaTypeId<Currency>())
            return QVariant(value.value<Currency>().truncated(0).raw() / Currency::Scale);
        return value;
    case orm::SqlKind::Numeric:
        if (type == qMetaTypeId<Currency>() && c->sql.scale < Currency::Decimals)
            return QVariant::fromValue(value.value<Currency>().roundedHalfAwayFromZero(c->sql.scale));
        return value;
    default:
        return value;
    }
}

} // namespace

QVariant insert(Session &session, const QString &table, const Columns &columns, const QString &returning)
{
    Batch batch;
    const int index = batch.add(insertStatement(table, columns, returning));
    batch.run(session);
    return batch.rows(index).value(0).value(0);
}

BatchStatement insertStatement(const QString &table, const Columns &columns, const QString &returning)
{
    // One row: the same statement on both engines.
    QStringList names;
    QVariantList row;
    names.reserve(columns.size());
    row.reserve(columns.size());
    for (const auto &[name, value] : columns) {
        names << name;
        row << value;
    }
    return insertStatements(Dialect::postgresql(), table, names, {row}, returning).value(0);
}

namespace {

// The array element of a column's values in an unnest insert, the call
// that reads them ("unnest(CAST(? AS TEXT[]))") and the read of a value
// that every row shares, bound alone in the element's form ("CAST(? AS
// TEXT)"), texts made once; false for a column whose type is not known.
bool arrayElementOf(std::optional<orm::SqlKind> kind, SqlArray::Element &element, QString &unnest, QString &single)
{
    if (!kind)
        return false;
    using E = SqlArray::Element;
    switch (*kind) {
    case orm::SqlKind::Varchar:
    case orm::SqlKind::Char:
    case orm::SqlKind::LongText:
        element = E::Text, unnest = QStringLiteral("unnest(CAST(? AS TEXT[]))"),
        single = QStringLiteral("CAST(? AS TEXT)");
        return true;
    case orm::SqlKind::SmallInt:
        element = E::SmallInt, unnest = QStringLiteral("unnest(CAST(? AS SMALLINT[]))"),
        single = QStringLiteral("CAST(? AS SMALLINT)");
        return true;
    case orm::SqlKind::Integer:
        element = E::Integer, unnest = QStringLiteral("unnest(CAST(? AS INTEGER[]))"),
        single = QStringLiteral("CAST(? AS INTEGER)");
        return true;
    case orm::SqlKind::BigInt:
        element = E::BigInt, unnest = QStringLiteral("unnest(CAST(? AS BIGINT[]))"),
        single = QStringLiteral("CAST(? AS BIGINT)");
        return true;
    case orm::SqlKind::Numeric:
        element = E::Numeric, unnest = QStringLiteral("unnest(CAST(? AS NUMERIC[]))"),
        single = QStringLiteral("CAST(? AS NUMERIC)");
        return true;
    case orm::SqlKind::DateTime:
        element = E::Timestamp, unnest = QStringLiteral("unnest(CAST(? AS TIMESTAMP[]))"),
        single = QStringLiteral("CAST(? AS TIMESTAMP)");
        return true;
    case orm::SqlKind::Date:
        element = E::Date, unnest = QStringLiteral("unnest(CAST(? AS DATE[]))"),
        single = QStringLiteral("CAST(? AS DATE)");
        return true;
    case orm::SqlKind::Time:
        element = E::Time, unnest = QStringLiteral("unnest(CAST(? AS TIME[]))"),
        single = QStringLiteral("CAST(? AS TIME)");
        return true;
    case orm::SqlKind::Boolean:
        element = E::Boolean, unnest = QStringLiteral("unnest(CAST(? AS BOOLEAN[]))"),
        single = QStringLiteral("CAST(? AS BOOLEAN)");
        return true;
    case orm::SqlKind::Binary:
        return false;
    }
    return false;
}

// The alias of the n-th column's array ("v1", "v2", …), or its reference
// ("u.v1"), made once for the widths of the tables written.
QString arrayAlias(int n, bool qualified = false)
{
    static const std::array<QStringList, 2> made = [] {
        std::array<QStringList, 2> a;
        for (int i = 1; i <= 256; ++i) {
            a[0] << QStringLiteral("v%1").arg(i);
            a[1] << QStringLiteral("u.v%1").arg(i);
        }
        return a;
    }();
    const QStringList &names = made[qualified ? 1 : 0];
    return n >= 1 && n <= names.size() ? names.at(n - 1)
                                        : (qualified ? QStringLiteral("u.v%1") : QStringLiteral("v%1")).arg(n);
}

bool sameExpr(const Expr &a, const Expr &b)
{
    return a.sql == b.sql && a.values == b.values;
}

// Whether two cells are the same value of the same type, so that fitting
// and binding them gives the same: a date-time also in the same kind of time
// (local or UTC) and offset, since its text follows them; both are of
// `type`. In line: every cell of a sale's rows is compared with the one
// above.
Q_ALWAYS_INLINE bool sameValue(int type, const QVariant &a, const QVariant &b)
{
    switch (type) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::QString: {
        // A NULL of the type holds a null text: two texts that are not null
        // are two values, and only null ones need the NULL looked at.
        const QString &x = *static_cast<const QString *>(a.constData());
        const QString &y = *static_cast<const QString *>(b.constData());
        if (x.isNull() != y.isNull())
            return false;
        // The rows of a sale most often share the very text (the same
        // input copied into each): told without reading it.
        const bool shared = x.constData() == y.constData() && x.size() == y.size();
        if (!shared && x != y)
            return false;
        return !x.isNull() || vx::db::isNullOf(a) == vx::db::isNullOf(b);
    }
    // Compared in place: QVariant's own comparison goes through the type
    // system, and a sale compares every cell of its rows with the one above.
    // A NULL of the type holds 0 (false).
    case QMetaType::Int: {
        const int x = *static_cast<const int *>(a.constData());
        return x == *static_cast<const int *>(b.constData()) && (x != 0 || vx::db::isNullOf(a) == vx::db::isNullOf(b));
    }
    case QMetaType::LongLong: {
        const qlonglong x = *static_cast<const qlonglong *>(a.constData());
        return x == *static_cast<const qlonglong *>(b.constData()) && (x != 0 || vx::db::isNullOf(a) == vx::db::isNullOf(b));
    }
    case QMetaType::Bool: {
        const bool x = *static_cast<const bool *>(a.constData());
        return x == *static_cast<const bool *>(b.constData()) && (x || vx::db::isNullOf(a) == vx::db::isNullOf(b));
    }
    case QMetaType::QDateTime: {
        // Compared by their fields, as their text is made (comparing the
        // instants would ask the system for the local offset each time).
        const QDateTime &x = *static_cast<const QDateTime *>(a.constData());
        const QDateTime &y = *static_cast<const QDateTime *>(b.constData());
        const Qt::TimeSpec kind = x.timeSpec();
        return vx::db::isNullOf(a) == vx::db::isNullOf(b) && (kind == Qt::LocalTime || kind == Qt::UTC) && y.timeSpec() == kind &&
               x.isValid() == y.isValid() && x.date() == y.date() && x.time() == y.time();
    }
    default:
        if (type == qMetaTypeId<Currency>()) {
            const qint64 x = static_cast<const Currency *>(a.constData())->raw();
            return x == static_cast<const Currency *>(b.constData())->raw() && (x != 0 || vx::db::isNullOf(a) == vx::db::isNullOf(b));
        }
        return false;
    }
}

// The same for two cells of any types.
Q_ALWAYS_INLINE bool sameCell(const QVariant &a, const QVariant &b)
{
    const int type = vx::db::typeIdOf(a);
    return type == vx::db::typeIdOf(b) && sameValue(type, a, b);
}

bool isNullCell(const QVariant &cell)
{
    // Most cells of a sale's rows are inputs not given: invalid, told at once.
    if (!cell.isValid())
        return true;
    return !isExpr(cell) && vx::db::isNullOf(cell);
}

// The cells of many rows as one array per column: the select list (an
// expression cell written once), the unnest calls and their aliases, and
// the values bound, the select list's first. A column that carries one
// value in every row (the company, the sale's date, its user) is bound
// once, by itself, read in the select list: the server then unnests only
// the columns that change from row to row (each unnest is a function of its
// own, its rows kept apart and joined to the others'), and the value takes
// the same conversion and the same form as an element of an array. The first such
// column stays an array when no column changes, to give the rows. Empty
// when the rows do not fit that shape (an expression that changes from row
// to row, a column of unknown type, no column that is not an expression).
struct UnnestParts
{
    QStringList select, arrays, aliases;
    QVariantList values;
};

// Statement text written piece by piece into one string: a sale's insert
// names dozens of columns, and joining lists of them into a pattern
// allocates each list's text and the pattern's again.
class SqlText
{
public:
    explicit SqlText(qsizetype capacity) { m_text.reserve(capacity); }
    SqlText &operator<<(QLatin1StringView piece)
    {
        m_text += piece;
        return *this;
    }
    SqlText &operator<<(const QString &piece)
    {
        m_text += piece;
        return *this;
    }
    // The parts with ", " between them; with `names`, each part followed by
    // " AS " and its name.
    SqlText &list(const QStringList &parts, const QStringList *names = nullptr)
    {
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                m_text += QLatin1StringView(", ");
            m_text += parts.at(i);
            if (names) {
                m_text += QLatin1StringView(" AS ");
                m_text += names->at(i);
            }
        }
        return *this;
    }
    QString take() { return std::move(m_text); }

    // Room for the parts of some lists with their separators.
    static qsizetype sizeOf(std::initializer_list<const QStringList *> lists)
    {
        qsizetype n = 0;
        for (const QStringList *l : lists)
            for (const QString &part : *l)
                n += part.size() + 4;
        return n;
    }

private:
    QString m_text;
};

// `from` gives each column's place in the rows when they hold more (empty:
// the rows hold the columns in their order).
std::optional<UnnestParts> unnestParts(const QString &table, const QStringList &columns, const QList<QVariantList> &rows,
                                       const QList<const orm::ColumnDef *> &defs,
                                       const QList<std::optional<orm::SqlKind>> &kinds, const QList<int> &from = {})
{
    if (rows.isEmpty())
        return std::nullopt;
    // Each column first as its cells give it: an expression, or an array
    // and whether every row carries the same value.
    struct Cells
    {
        std::optional<Expr> expr;
        SqlArray array;
        QString unnest, single;
        bool same = true;
    };
    std::vector<Cells> cells(std::size_t(columns.size()));
    bool anyChanges = false;
    const int exprType = qMetaTypeId<Expr>();
    const int currencyType = qMetaTypeId<Currency>();
    for (int i = 0; i < columns.size(); ++i) {
        Cells &c = cells[std::size_t(i)];
        const qsizetype at = from.isEmpty() ? i : from.at(i);
        const auto cellIn = [at](const QVariantList &row) -> const QVariant & { return cellOf(row, at); };
        const QVariant &first = cellIn(rows.first());
        if (vx::db::typeIdOf(first) == exprType) {
            const Expr e = toExpr(first);
            for (const QVariantList &row : rows)
                if (!isExpr(cellOf(row, at)) || !sameExpr(toExpr(cellOf(row, at)), e))
                    return std::nullopt;
            c.expr = e;
            continue;
        }
        if (!arrayElementOf(kinds.at(i), c.array.element, c.unnest, c.single))
            return std::nullopt;
        const QVariant *last = nullptr;
        // While every row carries the first row's value, the array holds it
        // once (bound so when no other follows) and counts its repeats.
        qsizetype repeats = 0;
        for (const QVariantList &row : rows) {
            const QVariant &cell = cellIn(row);
            if (vx::db::typeIdOf(cell) == exprType)
                return std::nullopt;
            // The same value as the row before is fitted and bound once.
            if (last && sameCell(cell, *last)) {
                if (c.same)
                    ++repeats;
                else
                    c.array.values << c.array.values.constLast();
                continue;
            }
            if (last && c.same) {
                c.same = false;
                c.array.values.reserve(rows.size());
                for (; repeats > 0; --repeats)
                    c.array.values << c.array.values.constFirst();
            }
            // Amounts stay amounts: the driver writes them straight into
            // the array's binary form.
            const QVariant fitted = fitTo(defs.at(i), table, columns.at(i), cell);
            c.array.values << (vx::db::typeIdOf(fitted) == currencyType ? fitted : bind(fitted));
            last = &cell;
        }
        anyChanges = anyChanges || !c.same;
    }
    if (!anyChanges) {
        auto rowsGiver = std::find_if(cells.begin(), cells.end(), [](const Cells &c) { return !c.expr; });
        if (rowsGiver == cells.end())
            return std::nullopt;
        rowsGiver->same = false;
        // Its value in every row.
        QVariantList &values = rowsGiver->array.values;
        values.resize(1);
        values.reserve(rows.size());
        while (values.size() < rows.size())
            values << values.constFirst();
    }
    UnnestParts p;
    QVariantList arrayValues;
    p.select.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        Cells &c = cells[std::size_t(i)];
        if (c.expr) {
            p.select << c.expr->sql;
            p.values << c.expr->values;
        } else if (c.same) {
            p.select << c.single;
            c.array.alone = true;
            p.values << QVariant::fromValue(std::move(c.array));
        } else {
            p.select << arrayAlias(i + 1, true);
            p.aliases << arrayAlias(i + 1);
            p.arrays << c.unnest;
            arrayValues << QVariant::fromValue(std::move(c.array));
        }
    }
    p.values << arrayValues;
    return p;
}

// Many rows of PostgreSQL in one statement of one array per column:
//   INSERT INTO t (a, b, c) SELECT <expression>, u.v2, u.v3
//   FROM ROWS FROM (unnest(CAST(? AS TEXT[])), unnest(CAST(? AS NUMERIC[]))) AS u (v2, v3)
// The server sets up a handful of expressions instead of one per cell (a
// sale's items are over a thousand cells) and reads each array in one go;
// the arrays are read in order, so the rows are written, numbered and
// returned in the order given. An expression cell (the sale number taken in
// the same round trip) must be the same in every row and is written once.
// Empty when the rows do not fit that shape: VALUES serve then.
std::optional<BatchStatement> unnestInsert(const QString &table, const QStringList &columns,
                                           const QList<QVariantList> &rows, const QList<const orm::ColumnDef *> &defs,
                                           const QList<std::optional<orm::SqlKind>> &kinds, const QString &returning,
                                           const QList<int> &from)
{
    if (rows.size() < 2)
        return std::nullopt;
    const std::optional<UnnestParts> p = unnestParts(table, columns, rows, defs, kinds, from);
    if (!p)
        return std::nullopt;
    BatchStatement st;
    SqlText sql(64 + table.size() + returning.size() + SqlText::sizeOf({&columns, &p->select, &p->arrays, &p->aliases}));
    sql << QLatin1StringView("INSERT INTO ") << table << QLatin1StringView(" (");
    sql.list(columns) << QLatin1StringView(") SELECT ");
    sql.list(p->select) << QLatin1StringView(" FROM ROWS FROM (");
    sql.list(p->arrays) << QLatin1StringView(") AS u (");
    sql.list(p->aliases) << QLatin1StringView(")");
    if (!returning.isEmpty())
        sql << QLatin1StringView(" RETURNING ") << returning;
    st.sql = sql.take();
    st.values = p->values;
    return st;
}

// Whether two lists name the same columns. The names of one shape are
// most often the very same texts (shared with the caller's lists), told
// apart without reading them.
bool sameNames(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString &x = a.at(i), &y = b.at(i);
        if (x.size() != y.size() || (x.constData() != y.constData() && x != y))
            return false;
    }
    return true;
}

// The digits of an amount as it is plainly written ("-12.5", "7", "0.0001":
// a minus, up to 15 digits, up to four decimals after a point), which
// Currency::parseInvariant reads exactly; anything else is not told here.
bool plainAmountText(QStringView t)
{
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    const qsizetype start = i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    if (i == start || i - start > 15)
        return false;
    if (i == t.size())
        return true;
    if (t[i] != u'.')
        return false;
    const qsizetype point = ++i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    return i == t.size() && i > point && i - point <= Currency::Decimals;
}

// A fitted cell of a decimal column as a SQLite insert binds it: an amount,
// or an amount's plain text (kept as given by the fitting), as the amount
// it is; anything else as bind() gives it.
QVariant sqliteColumnCell(QVariant fitted)
{
    const int type = vx::db::typeIdOf(fitted);
    if (vx::db::isNullOf(fitted))
        return bind(fitted);
    if (type == qMetaTypeId<Currency>())
        return vx::db::variantOf(SqliteNumericAmount{static_cast<const Currency *>(fitted.constData())->raw()});
    if (type == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(fitted.constData());
        if (plainAmountText(text)) {
            if (const std::optional<Currency> amount = Currency::parseInvariant(text))
                return vx::db::variantOf(SqliteNumericAmount{amount->raw()});
        }
    }
    return bind(fitted);
}

// The values of one statement written into room made for them, each copied
// in place (see db::copyInto): a sale's inserts bind over a thousand, and
// appending each one goes through the list's checks for room and Qt's copy
// of a variant. The list holds the values written once finish() is called.
class ValuesInPlace
{
public:
    ValuesInPlace(QVariantList &values, qsizetype expected) : m_values(values)
    {
        m_values.resize(expected);
        m_at = m_values.data();
    }
    // Room for `more` values past those written.
    void room(qsizetype more)
    {
        const qsizetype needed = m_written + more;
        if (needed > m_values.size())
            m_values.resize(std::max(needed, m_values.size() * 2));
        m_at = m_values.data() + m_written;
    }
    // Within the room made.
    void put(const QVariant &value)
    {
        Q_ASSERT(m_written < m_values.size());
        vx::db::copyInto<Currency, SqliteNumericAmount>(*m_at++, value);
        ++m_written;
    }
    void finish() { m_values.resize(m_written); }

private:
    QVariantList &m_values;
    QVariant *m_at = nullptr;
    qsizetype m_written = 0;
};

// What an insert of one shape (its table, the columns given, those its rows
// leave out, what it returns) is made of: the columns' definitions and
// types and the statement's text up to its rows. A sale writes the same
// few shapes sale after sale, and these are worked out once for each.
struct InsertShape
{
    QString table;
    QStringList given;
    QList<orm::SqlKind> givenKinds;
    QList<const orm::ColumnDef *> defs; // of the given columns
    struct Kept
    {
        QList<int> kept;
        QString returning;
        bool sqlite = false;
        QStringList columns;
        QList<const orm::ColumnDef *> defs;
        QList<std::optional<orm::SqlKind>> kinds;
        bool keyByRowid = false;
        // On SQLite, the columns whose amounts are bound as amounts (see
        // sqliteColumnCell).
        std::vector<char> amountColumns;
        QString head;     // "INSERT INTO t (a, b) VALUES "
        QString plainRow; // ", (?, ?)"
        QString plainRows; // plainRow repeated, made as long as needed
    };
    std::vector<Kept> kepts;
};

InsertShape &insertShape(const QString &table, const QStringList &given, const QList<orm::SqlKind> &givenKinds)
{
    // Per thread (each has its own sessions): no lock to take. A program
    // writes a bounded number of shapes; past that the list starts over.
    constexpr std::size_t MaxShapes = 64;
    thread_local std::vector<std::unique_ptr<InsertShape>> shapes;
    for (const auto &s : shapes)
        if (s->table == table && sameNames(s->given, given) && s->givenKinds == givenKinds)
            return *s;
    if (shapes.size() >= MaxShapes)
        shapes.clear();
    auto s = std::make_unique<InsertShape>();
    s->table = table;
    s->given = given;
    s->givenKinds = givenKinds;
    const orm::TableDef *def = tableOf(table);
    s->defs.reserve(given.size());
    for (const QString &c : given)
        s->defs << columnOf(def, c);
    shapes.push_back(std::move(s));
    return *shapes.back();
}

// The statements of insertStatements(); `givenKinds` are the columns' types
// where the table's definition does not give them.
QList<BatchStatement> insertStatementsOf(const Dialect &dialect, const QString &table, const QStringList &givenColumns,
                                         const QList<QVariantList> &givenRows, const QString &returning,
                                         const QList<orm::SqlKind> &givenKinds)
{
    QList<BatchStatement> statements;
    if (givenRows.isEmpty() || givenColumns.isEmpty())
        return statements;
    InsertShape &shape = insertShape(table, givenColumns, givenKinds);

    // A column that is NULL in every row and has no default of its own gets
    // NULL without being named: fewer values to send and to convert.
    QList<int> kept;
    kept.reserve(givenColumns.size());
    for (int i = 0; i < givenColumns.size(); ++i) {
        bool allNull = nullLeftOut(shape.defs.at(i));
        for (qsizetype r = 0; allNull && r < givenRows.size(); ++r)
            allNull = isNullCell(cellOf(givenRows.at(r), i));
        if (!allNull)
            kept << i;
    }
    if (kept.isEmpty())
        kept << 0;
    const bool sqlite = dialect.isSQLite();
    InsertShape::Kept *k = nullptr;
    for (InsertShape::Kept &candidate : shape.kepts)
        if (candidate.sqlite == sqlite && candidate.kept == kept && candidate.returning == returning)
            k = &candidate;
    if (!k) {
        // The columns left out follow the rows' NULLs: a handful of
        // variants for a shape, bounded all the same.
        if (shape.kepts.size() >= 16)
            shape.kepts.clear();
        InsertShape::Kept made;
        made.kept = kept;
        made.returning = returning;
        made.sqlite = sqlite;
        made.columns.reserve(kept.size());
        made.defs.reserve(kept.size());
        made.kinds.reserve(kept.size());
        for (int i : std::as_const(kept)) {
            made.columns << givenColumns.at(i);
            made.defs << shape.defs.at(i);
            if (shape.defs.at(i))
                made.kinds << shape.defs.at(i)->sql.kind;
            else if (i < givenKinds.size())
                made.kinds << givenKinds.at(i);
            else
                made.kinds << std::nullopt;
        }
        // On SQLite a key of the rows that no row gives may come from the
        // rowids the rows take (see BatchStatement::returningKey).
        made.keyByRowid = sqlite && !returning.isEmpty() && !returning.contains(u',') && !returning.contains(u' ') &&
                          std::none_of(made.columns.cbegin(), made.columns.cend(), [&](const QString &c) {
                              return c.compare(returning, Qt::CaseInsensitive) == 0;
                          });
        // A decimal column has NUMERIC affinity on SQLite (Dialect::numericType).
        made.amountColumns.resize(std::size_t(made.columns.size()));
        for (qsizetype i = 0; sqlite && i < made.defs.size(); ++i)
            made.amountColumns[std::size_t(i)] = made.defs.at(i) && made.defs.at(i)->sql.kind == orm::SqlKind::Numeric;
        const QStringList &columns = made.columns;
        // Written piece by piece into room made once: a sale's inserts name
        // dozens of columns, and a pattern's arg() and a join each make and
        // copy a text of their own.
        QString &head = made.head;
        head.reserve(table.size() + SqlText::sizeOf({&columns}) + 24);
        head += QLatin1StringView("INSERT INTO ");
        head += table;
        head += QLatin1StringView(" (");
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i > 0)
                head += QLatin1StringView(", ");
            head += columns.at(i);
        }
        head += QLatin1StringView(") VALUES ");
        // The marks of a row of values only, with the separator that comes
        // before every row but the first: the rows of a statement that are
        // all values are written as one run of these.
        QString &plainRow = made.plainRow;
        plainRow.reserve(columns.size() * 3 + 3);
        plainRow += QLatin1StringView(", (");
        for (int i = 0; i < columns.size(); ++i)
            plainRow += i > 0 ? QLatin1String(", ?") : QLatin1String("?");
        plainRow += u')';
        shape.kepts.push_back(std::move(made));
        k = &shape.kepts.back();
    }
    const QStringList &columns = k->columns;
    const QList<const orm::ColumnDef *> &defs = k->defs;

    // The arrays read the given rows in place.
    if (dialect.isPostgreSQL()) {
        if (std::optional<BatchStatement> st = unnestInsert(table, columns, givenRows, defs, k->kinds, returning, kept)) {
            statements << *st;
            return statements;
        }
    }
    const bool keyByRowid = k->keyByRowid;
    // The cells are read in place, each row's kept columns by `kept`.
    const qsizetype perStatement = std::max<qsizetype>(1, valuesPerStatement(dialect) / columns.size());
    const QString &head = k->head;
    const QString &plainRow = k->plainRow;
    const qsizetype runRows = std::min(perStatement, givenRows.size());
    if (k->plainRows.size() < runRows * plainRow.size())
        k->plainRows = plainRow.repeated(runRows);
    const QString &plainRows = k->plainRows;
    // Each column's last cell fitted and bound: a sale's rows repeat most
    // of their cells (the company, the date, the user, the status), and the
    // same cell fits and binds to the same value, shared by every row.
    struct LastCell
    {
        const QVariant *cell = nullptr;
        int type = 0;
        QVariant bound;
    };
    std::vector<LastCell> lastCells(std::size_t(columns.size()));
    // On SQLite the amounts of a decimal column (NUMERIC affinity) go as
    // amounts, which the binding gives as the number SQLite would make of
    // their text (see SqliteNumericAmount).
    const std::vector<char> &amountColumn = k->amountColumns;
    // A cell fitted and bound afresh, kept as its column's last.
    const auto rebound = [&](int i, const QVariant &cell, int type) -> const QVariant & {
        LastCell &l = lastCells[std::size_t(i)];
        const orm::ColumnDef *def = defs.at(i);
        // An integer or a text its column holds as it is, outside a decimal
        // column, is its own fitted and bound form (fitTo and bind give it
        // back): copied once, not through both.
        if ((type == QMetaType::LongLong || type == QMetaType::QString) && !amountColumn[std::size_t(i)] &&
            !vx::db::isNullOf(cell) && (!def || quickFit(*def, cell) == QuickFit::AsItIs)) {
            l.bound = cell;
        } else {
            QVariant fitted = fitTo(def, table, columns.at(i), cell);
            l.bound = amountColumn[std::size_t(i)] ? sqliteColumnCell(std::move(fitted)) : bind(fitted);
        }
        l.cell = &cell;
        l.type = type;
        return l.bound;
    };
    // The same value as the column's last cell takes its bound form, told
    // in line (most of a sale's cells).
    const auto bound = [&](int i, const QVariant &cell, int type) -> const QVariant & {
        const LastCell &l = lastCells[std::size_t(i)];
        if (Q_LIKELY(l.cell && type == l.type && sameValue(type, cell, *l.cell)))
            return l.bound;
        return rebound(i, cell, type);
    };
    const int exprType = qMetaTypeId<Expr>();
    const qsizetype rowCount = givenRows.size();
    for (qsizetype first = 0; first < rowCount; first += perStatement) {
        BatchStatement st;
        const qsizetype last = std::min(rowCount, first + perStatement);
        // The text is written straight into the statement: a sale's rows
        // carry thousands of cells.
        st.sql.reserve(head.size() + (last - first) * (columns.size() * 3 + 2));
        st.sql += head;
        // Rows of values only, not yet written: their marks are the same
        // every time, and a run of them goes in at once.
        qsizetype plainRun = 0;
        const auto writePlainRun = [&](qsizetype r) {
            if (plainRun == 0)
                return;
            const qsizetype skip = r - plainRun == first ? 2 : 0; // no separator before the first row
            st.sql += QStringView(plainRows).mid(skip, plainRun * plainRow.size() - skip);
            plainRun = 0;
        };
        ValuesInPlace values(st.values, (last - first) * columns.size());
        const int width = int(columns.size());
        for (qsizetype r = first; r < last; ++r) {
            const QVariantList &row = givenRows.at(r);
            values.room(width);
            // One pass over the row: a row of values only is written with
            // the run of marks it belongs to; from its first expression on
            // (the marks of the cells before it written then) a row is
            // written cell by cell.
            bool plain = true;
            for (int i = 0; i < width; ++i) {
                const QVariant &cell = cellOf(row, kept.at(i));
                const int type = vx::db::typeIdOf(cell);
                if (Q_LIKELY(type != exprType)) {
                    if (!plain)
                        st.sql += i > 0 ? QLatin1String(", ?") : QLatin1String("?");
                    values.put(bound(i, cell, type));
                    continue;
                }
                if (plain) {
                    plain = false;
                    writePlainRun(r);
                    if (r > first)
                        st.sql += QLatin1String(", ");
                    st.sql += u'(';
                    for (int j = 0; j < i; ++j)
                        st.sql += j > 0 ? QLatin1String(", ?") : QLatin1String("?");
                }
                if (i > 0)
                    st.sql += QLatin1String(", ");
                // Read in place: the sale number's expression is in every
                // row of a sale whose number is taken with it.
                const Expr &e = *static_cast<const Expr *>(cell.constData());
                st.sql += e.sql;
                values.room(e.values.size() + width - i - 1);
                for (const QVariant &v : e.values)
                    values.put(v);
            }
            if (plain)
                ++plainRun;
            else
                st.sql += u')';
        }
        values.finish();
        writePlainRun(last);
        if (keyByRowid)
            st.returningKey = returning;
        else if (!returning.isEmpty()) {
            st.sql += QLatin1String(" RETURNING ");
            st.sql += returning;
        }
        statements << std::move(st);
    }
    return statements;
}

} // namespace

QList<BatchStatement> insertStatements(const Dialect &dialect, const QString &table, const QStringList &columns,
                                       const QList<QVariantList> &rows, const QString &returning)
{
    return insertStatementsOf(dialect, table, columns, rows, returning, {});
}

QList<BatchStatement> insertStatements(const Dialect &dialect, const QString &table, const QStringList &columns,
                                       const QList<orm::SqlKind> &kinds, const QList<QVariantList> &rows,
                                       const QString &returning)
{
    return insertStatementsOf(dialect, table, columns, rows, returning, kinds);
}

std::optional<BatchStatement> rowSource(const QString &table, const QStringList &columns,
                                        const QList<orm::SqlKind> &kinds, const QList<QVariantList> &rows)
{
    const orm::TableDef *def = tableOf(table);
    QList<const orm::ColumnDef *> defs;
    QList<std::optional<orm::SqlKind>> columnKinds;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const orm::ColumnDef *c = columnOf(def, columns.at(i));
        defs << c;
        if (c)
            columnKinds << c->sql.kind;
        else if (i < kinds.size())
            columnKinds << kinds.at(i);
        else
            columnKinds << std::nullopt;
    }
    const std::optional<UnnestParts> p = unnestParts(table, columns, rows, defs, columnKinds);
    if (!p)
        return std::nullopt;
    BatchStatement st;
    SqlText sql(80 + SqlText::sizeOf({&columns, &p->select, &p->arrays, &p->aliases}));
    sql << QLatin1StringView("SELECT ");
    sql.list(p->select, &columns) << QLatin1StringView(", u.ord FROM ROWS FROM (");
    sql.list(p->arrays) << QLatin1StringView(") WITH ORDINALITY AS u (");
    sql.list(p->aliases) << QLatin1StringView(", ord)");
    st.sql = sql.take();
    st.values = p->values;
    return st;
}

QList<QVariant> insertRows(Session &session, const QString &table, const QStringList &columns,
                           const QList<QVariantList> &rows, const QString &returning)
{
    Batch batch;
    const QList<BatchStatement> statements = insertStatements(session.dialect(), table, columns, rows, returning);
    const int first = batch.add(statements);
    batch.run(session);
    QList<QVariant> keys;
    if (!returning.isEmpty())
        for (const QVariantList &row : batch.rows(first, int(statements.size())))
            keys << row.value(0);
    return keys;
}

int Batch::add(const QString &sql, const QVariantList &values)
{
    return add(BatchStatement{sql, values});
}

int Batch::add(const BatchStatement &statement)
{
    m_statements << statement;
    return int(m_statements.size()) - 1;
}

int Batch::add(const QList<BatchStatement> &statements)
{
    const int first = int(m_statements.size());
    m_statements << statements;
    return first;
}

namespace {

// The text of a refusal travels in the server's complaint about the cast:
// … invalid input syntax for type integer: "vx-recusa: <message>".
const QString RefusalMark = QStringLiteral("vx-recusa: ");

// The server's complaint about a text that is not an integer.
const QString InvalidTextRepresentation = QStringLiteral("22P02");

// Throws the refusal a failure carries; returns for any other failure. The
// refusal is the server's own complaint about the cast, the value it quotes,
// so the mark is read only there: the detail holds the statement, whose
// text spells the mark in every CAST, and a failure of another kind (a lost
// connection) quotes it.
void throwRefusal(const DbError &e)
{
    if (e.nativeCode() != InvalidTextRepresentation)
        return;
    const QString text = e.message();
    const qsizetype at = text.indexOf(QLatin1Char('"') + RefusalMark);
    if (at < 0)
        return;
    const qsizetype from = at + 1 + RefusalMark.size();
    // The message may quote a value itself: the cast's own quote ends it.
    const qsizetype last = text.lastIndexOf(QLatin1Char('"'));
    const qsizetype end = last >= from ? last : -1;
    throw DbError(text.mid(from, end < 0 ? -1 : end - from), e.detail(), e.nativeCode());
}

// What `run` gave; a refusal among its failures thrown with its own message.
template <typename Run>
BatchResult refusing(Run run)
{
    try {
        return run();
    } catch (const DbError &e) {
        throwRefusal(e);
        throw;
    }
}

} // namespace

QString refusedWhen(const QString &message)
{
    return QStringLiteral("CAST(COALESCE('%1' || (%2), '0') AS INTEGER)").arg(RefusalMark, message);
}

void Batch::run(Session &session)
{
    m_result = refusing([&] { return session.runBatch(m_statements); });
}

void Batch::commit(Transaction &transaction)
{
    m_result = refusing([&] { return transaction.commitWith(m_statements); });
}

const QList<QVariantList> &Batch::rows(int statement) const
{
    static const QList<QVariantList> none;
    return statement >= 0 && statement < m_result.rows.size() ? m_result.rows.at(statement) : none;
}

QList<QVariantList> Batch::rows(int first, int count) const
{
    QList<QVariantList> all;
    for (int i = first; i < first + count; ++i)
        all << rows(i);
    return all;
}

QList<qint64> Batch::insertedKeys(int first, int count) const
{
    QList<qint64> keys;
    for (int i = first; i < first + count; ++i) {
        // Keys the rowids gave are read as the numbers they are.
        if (i >= 0 && m_result.rows.keysOf(i, keys))
            continue;
        for (const QVariantList &row : rows(i))
            keys << row.value(0).toLongLong();
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

qint64 Batch::rowsAffected(int statement) const
{
    return statement >= 0 && statement < m_result.rowsAffected.size() ? m_result.rowsAffected.at(statement) : 0;
}

namespace {
// The number's row from the parts of takeWithin(): the update's, or else
// the insert's.
QString withinRows(const QString &prefix)
{
    return QStringLiteral("SELECT VALOR FROM %1nu UNION ALL SELECT VALOR FROM %1ni").arg(prefix);
}
} // namespace

void BatchCounter::take(Batch &batch)
{
    const QString table = QLatin1String(Counters::Table);
    // A counter seen for the first time starts after the numbers the table
    // already holds; the row a concurrent first use inserts wins, and the
    // UPDATE then waits for it as for any holder of the number.
    batch.add(QStringLiteral("INSERT INTO %1 (NOME, VALOR) SELECT ?, COALESCE((%2), 0) WHERE NOT EXISTS "
                             "(SELECT 1 FROM %1 WHERE NOME = ?) ON CONFLICT (NOME) DO NOTHING")
                  .arg(table, seedSql()),
              {m_name, m_name});
    m_statement = batch.add(QStringLiteral("UPDATE %1 SET VALOR = VALOR + 1 WHERE NOME = ? RETURNING VALOR").arg(table),
                            {m_name});
}

void BatchCounter::take(Batch &batch, const Dialect &dialect)
{
    const QString table = QLatin1String(Counters::Table);
    if (dialect.isSQLite()) {
        // The same rule in one statement (a sale takes two numbers): the
        // counter's row advanced, or, where it does not stand yet, inserted
        // after the numbers the table holds. The seed is read only for a
        // counter seen the first time (COALESCE stops at the stored value);
        // the writer's lock, held since BEGIN IMMEDIATE, orders terminals.
        m_statement = batch.add(QStringLiteral("INSERT INTO %1 (NOME, VALOR) VALUES (?, COALESCE((SELECT VALOR FROM %1 "
                                               "WHERE NOME = ?), (%2), 0) + 1) ON CONFLICT (NOME) DO UPDATE SET VALOR = "
                                               "VALOR + 1 RETURNING VALOR")
                                    .arg(table, seedSql()),
                                {m_name, m_name});
        return;
    }
    // The same rule in one statement: the counter's row advanced; where it
    // does not stand yet, inserted after the numbers the table holds, or,
    // when a concurrent first use inserted it meanwhile, advanced once that
    // one ends. The seed is read only for a counter seen the first time.
    const Within w = takeWithin();
    m_statement = batch.add(QStringLiteral("WITH ") + w.with + QStringLiteral(" ") + withinRows({}), w.values);
}

BatchCounter::Within BatchCounter::takeWithin(const QString &prefix) const
{
    // A data-modifying part runs once whether or not it is read, and the
    // statement's other parts see the number only through these (they share
    // its snapshot).
    const QString table = QLatin1String(Counters::Table);
    Within w;
    w.with = QStringLiteral("%3nu AS (UPDATE %1 SET VALOR = VALOR + 1 WHERE NOME = ? RETURNING VALOR), %3ni AS (INSERT "
                            "INTO %1 (NOME, VALOR) SELECT ?, COALESCE((%2), 0) + 1 WHERE NOT EXISTS (SELECT 1 FROM %3nu) "
                            "ON CONFLICT (NOME) DO UPDATE SET VALOR = %1.VALOR + 1 RETURNING VALOR)")
                 .arg(table, seedSql(), prefix);
    w.values = {m_name, m_name};
    w.number = u'(' + withinRows(prefix) + u')';
    return w;
}

QString BatchCounter::seedSql() const
{
    return m_seedSql.isEmpty() ? QStringLiteral("SELECT 0") : m_seedSql;
}

BatchCounter::BatchCounter(QString name, QString seedSql)
    : m_name(std::move(name)), m_seedSql(std::move(seedSql)),
      m_value(expr(QStringLiteral("(SELECT VALOR FROM %1 WHERE NOME = ?)").arg(QLatin1String(Counters::Table)), {m_name}))
{
}

void BatchCounter::known(const Batch &batch)
{
    m_known = taken(batch);
}

qint64 BatchCounter::taken(const Batch &batch) const
{
    if (m_known)
        return *m_known;
    const QList<QVariantList> &rows = batch.rows(m_statement);
    if (rows.isEmpty() || rows.first().value(0).isNull())
        throw DbError(QStringLiteral("Não foi possível obter o próximo número de %1.").arg(m_name));
    return rows.first().value(0).toLongLong();
}

Currency money(const QVariant &value)
{
    return Currency::fromVariant(value);
}

QVariant moneyOrNull(const QVariant &value)
{
    if (!value.isValid() || vx::db::isNullOf(value))
        return bind(QVariant());
    return bind(QVariant::fromValue(money(value)));
}

QVariant amountOrNull(const QVariant &value)
{
    if (!value.isValid() || vx::db::isNullOf(value))
        return bind(QVariant());
    return vx::db::variantOf(money(value));
}

QDateTime dateTime(const QVariant &value)
{
    return ::vx::sql::lerMomento(value);
}

QString forUpdate(const Session &session)
{
    return session.dialect().isPostgreSQL() ? QStringLiteral(" FOR UPDATE") : QString();
}

} // namespace vx::procedures::sql
