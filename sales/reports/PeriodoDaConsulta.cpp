/*
 * Helpers that narrow a sales query by period and by ranges of sale numbers. A report read in
 * slices first gets its cut points from LimitesDasVendas, then calls LimitarAFaixa once for each
 * slice. Text and values are appended together, so placeholders and bindings stay in step.
 */
#include "sales/reports/PeriodoDaConsulta.h"

#include "core/db/LeituraEmFatias.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

#include <QDateTime>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

// The clause passed in must already hold a condition, as the added text begins with AND.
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

QList<qint64> LimitesDasVendas(Session &sessao, const QDate &de, const QDate &ate, std::optional<int> empresa,
                               int fatias)
{
    QList<qint64> limites;
    if (fatias < 2)
        return limites;
    QString onde = u"1 = 1"_s;
    QVariantList valores;
    LimitarPeriodo(onde, valores, u"v.emisven_v"_s, de, ate);
    if (empresa) {
        onde += u" AND v.cdemp_v = ?"_s;
        valores << *empresa;
    }
    QSqlQuery q = sessao.exec(u"SELECT MIN(v.nrven_v), MAX(v.nrven_v) FROM t_vendas v WHERE "_s + onde, valores);
    // MIN over no rows still returns one row, holding null, so the null test is what detects an
    // empty period.
    if (!q.next() || q.value(0).isNull())
        return limites;
    const qint64 primeira = q.value(0).toLongLong(), ultima = q.value(1).toLongLong();
    // Releases the result before the session is used for anything else.
    q.finish();
    return LeituraEmFatias::Limites(primeira, ultima, fatias);
}

// n runs from 0 to the number of limits. With limits 100 and 200, range 0 is below 100, range 1 is
// 100 to 199 and range 2 is 200 and up. With no limits, range 0 adds nothing and covers all sales.
void LimitarAFaixa(QString &where, QVariantList &valores, const QString &coluna, const QList<qint64> &limites,
                   qsizetype n)
{
    if (n > 0) {
        where += u" AND %1 >= ?"_s.arg(coluna);
        valores << limites[n - 1];
    }
    if (n < limites.size()) {
        where += u" AND %1 < ?"_s.arg(coluna);
        valores << limites[n];
    }
}

} // namespace vx::sales::relatorios
