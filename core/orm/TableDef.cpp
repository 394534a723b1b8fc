/*
 * Answers questions about table and column definitions and checks a value against the SQL type of
 * its column. The lookups walk the column lists of a TableDef, ignore case and treat a quoted
 * column name as its bare form, so a name from a statement and one from a catalog meet.
 * referencesTo builds on them to list where a key is held, which a merge or a delete needs to
 * know. RecusarValorQueNaoCabe turns the value into a number where the column needs one, compares
 * it with the column's limits and throws with the column's name when it does not fit. Nothing here
 * touches the database or changes a definition.
 */
#include "core/orm/TableDef.h"

#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace vx::orm {

// Takes off one surrounding pair of quotes, so "DESC" with its quotes becomes DESC. The size test
// keeps a lone quote character from counting as both the opening and the closing one.
QString ColumnDef::bareColumnName() const
{
    QString name = columnName();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return name;
}

bool KeyRef::names(QStringView t, QStringView c) const
{
    // Without isSet() an unset mark would compare as two empty names and match a caller that
    // passes empty names.
    return isSet() && t.compare(QLatin1String(table), Qt::CaseInsensitive) == 0 &&
           c.compare(QLatin1String(column), Qt::CaseInsensitive) == 0;
}

QList<ColumnRef> referencesTo(const QList<const TableDef *> &tables, QStringView table, QStringView column)
{
    QList<ColumnRef> found;
    for (const TableDef *t : tables) {
        // Views and plain records own no rows that could be rewritten. Secondary definitions do
        // stay in, so a column marked in two definitions of one table is listed twice.
        if (t->isView() || t->isRecord())
            continue;
        const bool keyTable = table.compare(t->tableName(), Qt::CaseInsensitive) == 0;
        for (const ColumnDef &c : t->columns) {
            if (!c.refersTo(table, column))
                continue;
            // The key column is not a reference to itself, even when it carries the mark. Another
            // column of the same table that holds the key, such as a parent code, is still listed.
            if (keyTable && column.compare(c.bareColumnName(), Qt::CaseInsensitive) == 0)
                continue;
            found << ColumnRef{t->tableName(), c.columnName()};
        }
        // Columns that the entity does not map can hold the key as well, so the schema's own
        // columns are searched too.
        for (const ColumnDef &c : t->schemaColumns)
            if (c.refersTo(table, column))
                found << ColumnRef{t->tableName(), c.columnName()};
    }
    return found;
}

QString TableDef::qualifiedName() const
{
    if (scope && *scope)
        return QString::fromLatin1(scope) + QStringLiteral("::") + classNameString();
    return classNameString();
}

bool TableDef::hasKey() const
{
    for (const ColumnDef &c : columns)
        if (c.isKey())
            return true;
    return false;
}

// The first marked column wins. The pointer leads into the definition's own column storage, so it
// is valid only as long as that is; null means that no column is assigned by the database.
const ColumnDef *TableDef::autoIncColumn() const
{
    for (const ColumnDef &c : columns)
        if (c.isAutoInc())
            return &c;
    return nullptr;
}

int TableDef::indexOf(QStringView name) const
{
    QStringView n = name;
    if (n.size() >= 2 && n.startsWith(u'"') && n.endsWith(u'"'))
        n = n.mid(1, n.size() - 2);
    // Property names are tried over the whole table before column names. If column 0 is stored as
    // NOME while column 3 has the property Nome, asking for "nome" gives 3. Merging the two loops
    // would give 0.
    for (int i = 0; i < columnCount(); ++i) {
        const ColumnDef &c = columns[std::size_t(i)];
        if (n.compare(QLatin1String(c.property), Qt::CaseInsensitive) == 0)
            return i;
    }
    for (int i = 0; i < columnCount(); ++i) {
        const ColumnDef &c = columns[std::size_t(i)];
        if (n.compare(c.bareColumnName(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString describe(const SqlType &t)
{
    switch (t.kind) {
    case SqlKind::Varchar:
        return QStringLiteral("varchar(%1)").arg(t.length);
    case SqlKind::Char:
        return QStringLiteral("char(%1)").arg(t.length);
    case SqlKind::LongText:
        return QStringLiteral("text");
    case SqlKind::Integer:
        return QStringLiteral("integer");
    case SqlKind::SmallInt:
        return QStringLiteral("smallint");
    case SqlKind::BigInt:
        return QStringLiteral("bigint");
    case SqlKind::Numeric:
        return QStringLiteral("numeric(%1,%2)").arg(t.length).arg(t.scale);
    case SqlKind::DateTime:
        return QStringLiteral("datetime");
    case SqlKind::Date:
        return QStringLiteral("date");
    case SqlKind::Time:
        return QStringLiteral("time");
    case SqlKind::Boolean:
        return QStringLiteral("boolean");
    case SqlKind::Binary:
        return QStringLiteral("binary");
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new kind has no text.
    return {};
}

QString describe(ValueType type)
{
    switch (type) {
    case ValueType::String:
        return QStringLiteral("string");
    case ValueType::Integer:
        return QStringLiteral("Integer");
    case ValueType::SmallInt:
        return QStringLiteral("SmallInt");
    case ValueType::Currency:
        return QStringLiteral("Currency");
    case ValueType::Double:
        return QStringLiteral("Double");
    case ValueType::Real:
        return QStringLiteral("Real");
    case ValueType::DateTime:
        return QStringLiteral("TDateTime");
    case ValueType::Time:
        return QStringLiteral("TTime");
    case ValueType::Boolean:
        return QStringLiteral("Boolean");
    }
    return {};
}

namespace {

// The column as a message names it: "CDMID de T_VENDAS".
QString nomeDaColuna(const ColumnDef &c, QStringView table)
{
    const QString coluna = c.bareColumnName().toUpper();
    return table.isEmpty() ? coluna : QStringLiteral("%1 de %2").arg(coluna, table.toString().toUpper());
}

// The value as a number, when it is one (a number, an amount, a numeric text).
std::optional<long double> numeroDe(const QVariant &v)
{
    // Signed and unsigned 64-bit values are read through different calls, so that neither a sign
    // nor the top bit is lost. Types not listed, booleans and dates among them, give no number,
    // and the caller then lets the value pass.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
        return static_cast<long double>(v.toInt());
    case QMetaType::LongLong:
    case QMetaType::Long:
        return static_cast<long double>(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return static_cast<long double>(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return static_cast<long double>(v.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<long double>(d) : std::nullopt;
    }
    default:
        // The type id of Currency is registered at run time, so it cannot be a case label.
        // Dividing raw() by the scale gives back the amount itself.
        if (v.typeId() == qMetaTypeId<Currency>())
            return static_cast<long double>(v.value<Currency>().raw()) / Currency::Scale;
        return std::nullopt;
    }
}

// 10 to the power k, for the scales and lengths of the columns: every
// numeric value written is checked against them, and powl cost more than
// the check itself.
long double potenciaDeDez(int k)
{
    static constexpr long double Potencias[] = {
        1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L,
        1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L,
        1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L, 1e32L, 1e33L, 1e34L, 1e35L, 1e36L, 1e37L, 1e38L};
    // The table ends at 10 to the 38. Lengths and scales can be larger than that by their types,
    // so the rest goes to std::pow instead of reading past the end.
    if (k >= 0 && k < int(std::size(Potencias)))
        return Potencias[k];
    return std::pow(10.0L, k);
}

[[noreturn]] void recusar(const ColumnDef &c, QStringView table, const QVariant &v, const QString &cabe)
{
    // An amount in cents unless it has more.
    const auto quantia = [](const Currency &c) {
        // raw() counts ten-thousandths: 123400 is 12.34 and shows two decimals, while 123450 has a
        // part below the cent and shows them all.
        return c.toString(c.raw() % 100 == 0 ? 2 : Currency::Decimals, true);
    };
    const QString valor = v.typeId() == qMetaTypeId<Currency>() ? quantia(v.value<Currency>()) : v.toString().trimmed();
    throw Error(QStringLiteral("O valor %1 não cabe na coluna %2, que guarda %3. Nada foi gravado.")
                    .arg(valor, nomeDaColuna(c, table), cabe));
}

} // namespace

// Returning means that the value may go on to the writer; it is never altered here. The table name
// serves only the message and may be empty.
void RecusarValorQueNaoCabe(const ColumnDef &c, QStringView table, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return;
    switch (c.sql.kind) {
    case SqlKind::Varchar:
    case SqlKind::Char:
    case SqlKind::LongText:
        // Only a value held as QString is searched; other types pass for a text column.
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(u'\0')))
            throw Error(QStringLiteral("O texto da coluna %1 tem um caractere nulo, que o banco de dados não guarda. "
                                       "Nada foi gravado.")
                            .arg(nomeDaColuna(c, table)));
        return;
    case SqlKind::SmallInt:
    case SqlKind::Integer:
    case SqlKind::BigInt: {
        const std::optional<long double> n = numeroDe(v);
        if (!n)
            return;
        // Integers are written truncated (the writers' rule for amounts).
        const long double inteiro = std::trunc(*n);
        // The 64-bit limits are the starting point, and the narrower kinds replace limits and
        // message together. For a SmallInt, 32767.9 is cut to 32767 and fits, while 32768 is
        // refused.
        long double menor = std::numeric_limits<qint64>::min(), maior = std::numeric_limits<qint64>::max();
        QString cabe = QStringLiteral("números inteiros de 64 bits");
        if (c.sql.kind == SqlKind::SmallInt) {
            menor = std::numeric_limits<qint16>::min(), maior = std::numeric_limits<qint16>::max();
            cabe = QStringLiteral("números inteiros de -32.768 a 32.767");
        } else if (c.sql.kind == SqlKind::Integer) {
            menor = std::numeric_limits<qint32>::min(), maior = std::numeric_limits<qint32>::max();
            cabe = QStringLiteral("números inteiros de -2.147.483.648 a 2.147.483.647");
        }
        if (inteiro < menor || inteiro > maior)
            recusar(c, table, v, cabe);
        return;
    }
    case SqlKind::Numeric: {
        const std::optional<long double> n = numeroDe(v);
        // A length of 0 states no precision to check against. Past this test the length exceeds
        // the scale, so the exponent used for the limit is at least 1.
        if (!n || c.sql.length == 0 || c.sql.length <= c.sql.scale)
            return;
        // Rounded to the column's scale first: 99,999 in NUMERIC(4,2) is 100,00.
        const long double escala = potenciaDeDez(c.sql.scale);
        const long double arredondado = std::round(*n * escala) / escala;
        // NUMERIC(4,2) leaves two digits before the point, so the limit is 100: 99.994 rounds to
        // 99.99 and passes, 99.996 rounds to 100 and is refused. The absolute value applies the
        // same limit to negative numbers.
        const long double limite = potenciaDeDez(c.sql.length - c.sql.scale);
        if (std::fabs(arredondado) >= limite)
            recusar(c, table, v,
                    QStringLiteral("números de até %1 dígitos antes da vírgula").arg(c.sql.length - c.sql.scale));
        return;
    }
    default:
        return;
    }
}

} // namespace vx::orm
