#include "sales/reports/PeriodoDaConsulta.h"

#include "core/procedures/SqlSupport.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

void LimitarPeriodo(QString &where, QVariantList &valores, const QString &coluna, const QDate &de, const QDate &ate)
{
    if (de.isValid()) {
        where += u" AND %1 >= ?"_s.arg(coluna);
        valores << procedures::sql::bind(de.startOfDay());
    }
    if (ate.isValid()) {
        where += u" AND %1 <= ?"_s.arg(coluna);
        valores << procedures::sql::bind(QDateTime(ate, QTime(23, 59, 59)));
    }
}

} // namespace vx::sales::relatorios
