#include "core/orm/Ddl.h"

#include "core/db/Dialect.h"

namespace vx::orm::Ddl {

QString columnType(const SqlType &t, const Dialect &d)
{
    switch (t.kind) {
    case SqlKind::Varchar:
    case SqlKind::Char:
        // Fixed-width text is kept as bounded text: the original's data layer
        // trimmed the padding of CHAR columns on every read, so a value read
        // back as it was written; VARCHAR gives that on both engines and keeps
        // the empty text apart from NULL.
        return QStringLiteral("VARCHAR(%1)").arg(t.length);
    case SqlKind::LongText:
        return QStringLiteral("TEXT");
    case SqlKind::Integer:
        return QStringLiteral("INTEGER");
    case SqlKind::SmallInt:
        return QStringLiteral("SMALLINT");
    case SqlKind::BigInt:
        return QStringLiteral("BIGINT");
    case SqlKind::Numeric:
        return d.numericType(t.length, t.scale);
    case SqlKind::DateTime:
        return d.isSQLite() ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP(0)");
    case SqlKind::Date:
        return QStringLiteral("DATE");
    case SqlKind::Time:
        return d.isSQLite() ? QStringLiteral("TIME") : QStringLiteral("TIME(0)");
    case SqlKind::Boolean:
        return QStringLiteral("BOOLEAN");
    case SqlKind::Binary:
        return d.isSQLite() ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    }
    return {};
}

QString columnSql(const TableDef &table, const ColumnDef &c, const Dialect &d)
{
    const QString name = c.columnName();
    // Key marks over repeating values (a condition's installments) are not a
    // key of the table: the column is a plain number there.
    if (c.isAutoInc() && !(table.flags & TableFlag::KeyNotUnique))
        return name + u' ' + d.identityColumn();
    QString sql = name + u' ' + columnType(c.sql, d);
    if (c.has(ColumnFlag::Generated) && c.defaultSql) {
        sql += QStringLiteral(" GENERATED ALWAYS AS (%1) %2")
                   .arg(QString::fromLatin1(c.defaultSql), d.isSQLite() ? QStringLiteral("VIRTUAL")
                                                                        : QStringLiteral("STORED"));
        return sql;
    }
    if (c.defaultSql)
        sql += QStringLiteral(" DEFAULT ") + QString::fromLatin1(c.defaultSql);
    if ((c.isKey() && !(table.flags & TableFlag::KeyNotUnique)) || c.has(ColumnFlag::NotNull))
        sql += QStringLiteral(" NOT NULL");
    return sql;
}

QString createTable(const TableDef &table, const Dialect &d, bool ifNotExists)
{
    if (table.isView() || table.isRecord() || table.isSecondary())
        return {};
    QStringList parts;
    QStringList keys;
    const ColumnDef *identity = (table.flags & TableFlag::KeyNotUnique) ? nullptr : table.autoIncColumn();
    bool identityIsKey = false;
    for (const ColumnDef &c : table.columns) {
        parts << columnSql(table, c, d);
        if (c.isKey()) {
            keys << c.columnName();
            if (&c == identity)
                identityIsKey = true;
        }
    }
    if (!(table.flags & TableFlag::KeyNotUnique) && !keys.isEmpty()) {
        if (!identity)
            parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
        else if (!identityIsKey)
            parts << QStringLiteral("UNIQUE (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1%2 (\n  %3\n)")
        .arg(ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString(), table.tableName(),
             parts.join(QStringLiteral(",\n  ")));
}

QString addColumn(const TableDef &table, const ColumnDef &column, const Dialect &d)
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table.tableName(), columnSql(table, column, d));
}

} // namespace vx::orm::Ddl
