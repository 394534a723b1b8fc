#include "core/orm/TableDef.h"

namespace vx::orm {

QString ColumnDef::bareColumnName() const
{
    QString name = columnName();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return name;
}

bool KeyRef::names(QStringView t, QStringView c) const
{
    return isSet() && t.compare(QLatin1String(table), Qt::CaseInsensitive) == 0 &&
           c.compare(QLatin1String(column), Qt::CaseInsensitive) == 0;
}

QList<ColumnRef> referencesTo(const QList<const TableDef *> &tables, QStringView table, QStringView column)
{
    QList<ColumnRef> found;
    for (const TableDef *t : tables) {
        if (t->isView() || t->isRecord())
            continue;
        const bool keyTable = table.compare(t->tableName(), Qt::CaseInsensitive) == 0;
        for (const ColumnDef &c : t->columns) {
            if (!c.refersTo(table, column))
                continue;
            if (keyTable && column.compare(c.bareColumnName(), Qt::CaseInsensitive) == 0)
                continue;
            found << ColumnRef{t->tableName(), c.columnName()};
        }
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

} // namespace vx::orm
