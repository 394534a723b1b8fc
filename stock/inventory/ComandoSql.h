#pragma once

#include <QString>
#include <QVariantList>

namespace vx::stock {

// A statement and its values, grown together so that each "?" keeps its
// value in order.
struct ComandoSql
{
    QString sql;
    QVariantList valores;
    ComandoSql &operator()(const QString &texto, const QVariantList &v = {})
    {
        sql += texto;
        valores += v;
        return *this;
    }
};

} // namespace vx::stock
