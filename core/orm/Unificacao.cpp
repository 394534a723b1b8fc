/*
 * Merges one key value into another across the tables that refer to it. unify checks both codes,
 * rewrites the marked columns, deletes the origin unless it is to be kept, and commits only after
 * a last search finds no leftover reference. valueForColumn runs through all of this, because the
 * same code may be text in one table and a number in another. The order matters: references move
 * before the origin's row goes, and the search comes last, while a throw can still leave the data
 * as it was.
 */
#include "core/orm/Unificacao.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QStringList>

namespace vx::orm {

namespace {

// The definition that owns the table is preferred. A secondary one is taken only when no other
// matches, so the order of `tables` does not decide between them.
const TableDef *tableNamed(const QList<const TableDef *> &tables, QStringView name)
{
    for (const TableDef *t : tables)
        if (!t->isView() && !t->isRecord() && !t->isSecondary() && t->tableName().compare(name, Qt::CaseInsensitive) == 0)
            return t;
    for (const TableDef *t : tables)
        if (!t->isView() && !t->isRecord() && t->tableName().compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

// The reference points into the table's definition, not to a copy. An unknown table or column
// throws, so callers need no null check.
const ColumnDef &columnOf(const QList<const TableDef *> &tables, const ColumnRef &ref)
{
    const TableDef *t = tableNamed(tables, ref.table);
    const int i = t ? t->indexOf(ref.column) : -1;
    if (i < 0)
        throw Error(QStringLiteral("A coluna %1.%2 não está nas definições das tabelas.").arg(ref.table, ref.column));
    return t->columns[std::size_t(i)];
}

bool exists(Session &s, const QString &table, const QString &column, const QVariant &value)
{
    // Names come from the definitions, never from input.
    return s.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column), {value}).isValid();
}

} // namespace

bool listsColumn(const QList<ColumnRef> &list, const ColumnRef &c)
{
    for (const ColumnRef &e : list)
        if (e.table.compare(c.table, Qt::CaseInsensitive) == 0 && e.column.compare(c.column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<QVariant> valueForColumn(const ColumnDef &c, const QVariant &value)
{
    switch (c.type) {
    case ValueType::String:
        return QVariant(value.toString().trimmed());
    case ValueType::Integer:
    case ValueType::SmallInt: {
        bool ok = false;
        // For a numeric column " 007 " becomes 7, while a text column keeps "007". "12A" and an
        // empty value give nothing. The result is 64-bit even for SmallInt, so a large code is not
        // cut here.
        const qlonglong n = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(n);
    }
    default:
        return value;
    }
}

std::optional<ColumnRef> firstColumnHolding(Session &s, const QList<const TableDef *> &tables,
                                            const QList<ColumnRef> &columns, const QVariant &value)
{
    QStringList parts;
    QVariantList values;
    QList<ColumnRef> asked;
    for (const ColumnRef &c : columns) {
        const std::optional<QVariant> v = valueForColumn(columnOf(tables, c), value);
        if (!v)
            continue;
        // Each part carries its position in `asked`, not in `columns`, since columns that cannot
        // hold the value are skipped. With A, B, C and B skipped, C is number 1 and asked[1] finds
        // it again. The three lists must grow together, as the placeholders are bound by position.
        parts << QStringLiteral("SELECT %1 AS n WHERE EXISTS (SELECT 1 FROM %2 WHERE %3 = ?)")
                     .arg(asked.size())
                     .arg(c.table, c.column);
        values << *v;
        asked << c;
    }
    if (asked.isEmpty())
        return std::nullopt;
    // MIN picks the earliest column in the caller's order. When no part yields a row it returns
    // NULL, which means that no column holds the value.
    const QVariant n = s.scalar(QStringLiteral("SELECT MIN(n) FROM (%1) usos").arg(parts.join(u" UNION ALL ")), values);
    if (n.isNull() || !n.isValid())
        return std::nullopt;
    return asked[n.toInt()];
}

UnificationResult unify(Session &s, const QList<const TableDef *> &tables, const Unification &u)
{
    const ColumnRef keyRef{u.table, u.column};
    const ColumnDef &key = columnOf(tables, keyRef);
    // Both codes take the key's own type before they are compared, so "7" and "07" are the same
    // code for a numeric key and are refused as equal.
    const std::optional<QVariant> origin = valueForColumn(key, u.origin);
    const std::optional<QVariant> destination = valueForColumn(key, u.destination);
    if (!origin || !destination || origin->toString().isEmpty() || destination->toString().isEmpty())
        throw Error(QStringLiteral("Escolha a origem e o destino."));
    if (*origin == *destination)
        throw Error(QStringLiteral("O destino não pode ser o mesmo de origem!"));

    UnificationResult result;
    Transaction tx(s);
    if (!exists(s, u.table, u.column, *origin))
        throw Error(QStringLiteral("A origem %1 não existe mais: nada foi alterado.").arg(origin->toString()));
    if (!exists(s, u.table, u.column, *destination))
        throw Error(QStringLiteral("O destino %1 não existe: nada foi alterado.").arg(destination->toString()));

    const QList<ColumnRef> marked = referencesTo(tables, u.table, u.column);
    for (const ColumnRef &c : marked) {
        if (listsColumn(u.removedWithOrigin, c))
            continue;
        const ColumnDef &def = columnOf(tables, c);
        const std::optional<QVariant> from = valueForColumn(def, *origin);
        const std::optional<QVariant> to = valueForColumn(def, *destination);
        // A column that cannot hold one of the codes is left alone. If the origin fits but the
        // destination does not, say "12" and "AB" in a numeric column, rows holding 12 stay and
        // the final search refuses the merge.
        if (!from || !to)
            continue;
        QString set = QStringLiteral("%1 = ?").arg(c.column);
        QVariantList values{*to};
        for (const StampOnChange &stamp : u.stamps)
            if (stamp.table.compare(c.table, Qt::CaseInsensitive) == 0) {
                set += QStringLiteral(", %1 = ?").arg(stamp.column);
                values << stamp.value;
            }
        // The values follow the placeholders: new code, stamps in their order, then the old code
        // for the WHERE.
        values << *from;
        const qint64 n = s.command(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(c.table, set, c.column), values);
        if (n > 0)
            result.moved << qMakePair(c, n);
    }
    QList<ColumnRef> checked = marked;
    if (u.keepOrigin) {
        // Rows kept with the origin rightly still name it, so their columns leave the search. When
        // the origin goes, they stay in it.
        checked.removeIf([&](const ColumnRef &c) { return listsColumn(u.removedWithOrigin, c); });
    } else {
        // The dependent rows go before the row they belong to, so a foreign key between them would
        // not block the delete.
        for (const ColumnRef &c : u.removedWithOrigin)
            if (const std::optional<QVariant> v = valueForColumn(columnOf(tables, c), *origin))
                s.command(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(c.table, c.column), {*v});
        s.command(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(u.table, u.column), {*origin});
    }
    // The key column itself is not in `checked`, because referencesTo leaves it out; a kept origin
    // is therefore not reported as its own leftover.
    if (const std::optional<ColumnRef> left = firstColumnHolding(s, tables, checked, *origin))
        throw Error(QStringLiteral("A origem %1 ainda está em %2.%3: nada foi alterado.")
                        .arg(origin->toString(), left->table, left->column));
    tx.commit();
    return result;
}

} // namespace vx::orm
