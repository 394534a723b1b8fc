#pragma once

#include "core/orm/TableDef.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace vx {
class Session;
}

namespace vx::orm {

// The value as a column of that kind holds it: a key kept as text in one
// table and as a number in another is still the same key; a text that is no
// number cannot be in a numeric column (nothing).
std::optional<QVariant> valueForColumn(const ColumnDef &column, const QVariant &value);

// Whether `list` names the column (ignoring case).
bool listsColumn(const QList<ColumnRef> &list, const ColumnRef &column);

// The first of `columns` (in their order, each a column of one of `tables`)
// that holds `value` in some row; none when no row does. One statement.
std::optional<ColumnRef> firstColumnHolding(Session &session, const QList<const TableDef *> &tables,
                                            const QList<ColumnRef> &columns, const QVariant &value);

// One entry of a merge screen's lists: the text shown and the code.
struct RegistroUnificavel
{
    int codigo = 0;
    QString texto;
};

// A column set on the rows a unification rewrites in that table (a change
// stamp such as the title's status date).
struct StampOnChange
{
    QString table;
    QString column;
    QVariant value;
};

// Merging the row `origin` of `table`.`column` into `destination`.
struct Unification
{
    QString table;
    QString column;
    QVariant origin;
    QVariant destination;
    // Rows that belong to the origin alone and go with it (a payment
    // condition's instalment plan), by the column naming it.
    QList<ColumnRef> removedWithOrigin;
    QList<StampOnChange> stamps;
    // The origin's own row stays (and so do the rows of `removedWithOrigin`,
    // which belong to it): only what names it elsewhere moves.
    bool keepOrigin = false;
};

struct UnificationResult
{
    // Each column rewritten with the number of its rows moved.
    QList<QPair<ColumnRef, qint64>> moved;
};

// In one transaction: every column of `tables` whose reference mark names
// the key is moved from the origin to the destination, the rows of
// `removedWithOrigin` and the origin's own row are deleted (unless
// `keepOrigin`), and then no marked column but those kept with it may still
// hold the origin. Equal codes, a missing origin
// or destination, or an origin still named afterwards are refused with a
// message and change nothing.
UnificationResult unify(Session &session, const QList<const TableDef *> &tables, const Unification &unification);

} // namespace vx::orm
