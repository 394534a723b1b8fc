#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace vx {

// One statement of a batch: its text with positional "?" placeholders and
// the values bound to them, in order.
struct BatchStatement
{
    QString sql;
    QVariantList values;
};

// What a batch gave back, one entry per statement in the order sent.
struct BatchResult
{
    QList<QList<QVariantList>> rows; // per statement: its result rows, each a list of column values
    QList<qint64> rowsAffected;      // per statement
};

} // namespace vx
