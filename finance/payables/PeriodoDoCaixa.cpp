/*
 * Supplies the two limits of a cash-book day and the join that finds an entry's carrier.
 */
#include "finance/payables/PeriodoDoCaixa.h"

#include "core/procedures/SqlSupport.h"

using namespace Qt::StringLiterals;

namespace vx::finance {

QVariant InicioDoDia(const QDate &dia)
{
    return procedures::sql::bind(QVariant(dia.startOfDay()));
}

QVariant FimDoDia(const QDate &dia)
{
    return procedures::sql::bind(QVariant(dia.addDays(1).startOfDay()));
}

QString JuncaoDoPortador()
{
    // MIN(COD) picks one row, so a repeated number cannot double the entry.
    return u"LEFT JOIN T_BCO B ON B.COD = (SELECT MIN(B2.COD) FROM T_BCO B2 WHERE TRIM(B2.CDBAN) = "
           "CAST(F.CODPOR AS VARCHAR(20)))"_s;
}

} // namespace vx::finance
