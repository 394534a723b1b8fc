#pragma once

#include "core/procedures/SqlSupport.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariantList>

namespace vx::sales::expedicao {

// Adds to the order condition `w` the orders issued from the start of `de`
// to the last second of `ate`; an invalid date leaves that end open.
inline void FiltrarPelaEmissao(QString &w, QVariantList &valores, const QDate &de, const QDate &ate)
{
    using namespace Qt::StringLiterals;
    if (de.isValid()) {
        w += u" AND v.emisven_v >= ?"_s;
        valores << procedures::sql::bind(de.startOfDay());
    }
    if (ate.isValid()) {
        w += u" AND v.emisven_v <= ?"_s;
        valores << procedures::sql::bind(QDateTime(ate, QTime(23, 59, 59)));
    }
}

} // namespace vx::sales::expedicao
