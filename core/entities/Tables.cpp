#include "core/entities/Tables.h"

namespace vx::entities {

namespace {

QList<const orm::TableDef *> definedWhere(bool (*keep)(const orm::TableDef &))
{
    QList<const orm::TableDef *> out;
    for (const orm::TableDef *t : definedClasses())
        if (keep(*t))
            out << t;
    return out;
}

} // namespace

const QList<const orm::TableDef *> &allTables()
{
    static const QList<const orm::TableDef *> list = definedWhere(
        [](const orm::TableDef &t) { return !t.isRecord() && !t.isView() && !t.isSecondary(); });
    return list;
}

const QList<const orm::TableDef *> &allViews()
{
    static const QList<const orm::TableDef *> list =
        definedWhere([](const orm::TableDef &t) { return !t.isRecord() && t.isView(); });
    return list;
}

// Every class: one per table, the view's, and the second classes that map a
// table another class already owns (a narrower goods-receipt view of the
// purchase order, the collection as the cash screens see it).
const QList<const orm::TableDef *> &allEntityClasses()
{
    static const QList<const orm::TableDef *> list = [] {
        QList<const orm::TableDef *> all = allTables();
        all += allViews();
        all += definedWhere([](const orm::TableDef &t) { return !t.isRecord() && !t.isView() && t.isSecondary(); });
        return all;
    }();
    return list;
}

const QList<const orm::TableDef *> &allRecords()
{
    static const QList<const orm::TableDef *> list =
        definedWhere([](const orm::TableDef &t) { return t.isRecord(); });
    return list;
}

const orm::TableDef *findTable(QStringView name)
{
    for (const orm::TableDef *t : allTables())
        if (name.compare(t->tableName(), Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

} // namespace vx::entities
