#pragma once

// Helpers shared by the procedures' implementations; not part of the
// library's interface.

#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <span>

namespace vx {
class Session;
}

namespace vx::procedures::sql {

using Columns = QList<QPair<QString, QVariant>>;

// A value as it is bound: amounts as exact decimal text, dates to the second
// in the text form both engines compare, NULL for an invalid value.
QVariant bind(const QVariant &value);
QVariant bindDate(const QDate &date);

// A value fitted to the column it is written into, by the table's
// definition: texts cut to the column's width (so both engines store the
// same), numbers given as text read as numbers, amounts rounded to the
// column's scale. Tables or columns without a definition take the value as it is.
QVariant fit(const QString &table, const QString &column, const QVariant &value);


// INSERT of one row; returns the value of `returning` (the key the database
// gave the row), or an invalid value when `returning` is empty.
QVariant insert(Session &session, const QString &table, const Columns &columns, const QString &returning = {});
// One INSERT of several rows with the same columns; returns `returning` per row.
QList<QVariant> insertRows(Session &session, const QString &table, const QStringList &columns,
                           const QList<QVariantList> &rows, const QString &returning = {});

Currency money(const QVariant &value);
// An amount read from one column, bound again: NULL stays NULL.
QVariant moneyOrNull(const QVariant &value);
QDateTime dateTime(const QVariant &value);
// "… FOR UPDATE" on PostgreSQL; SQLite's writer lock already serialises.
QString forUpdate(const Session &session);

} // namespace vx::procedures::sql
