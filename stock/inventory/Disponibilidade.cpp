/*
 * Works out what a company can still hand out of a product: the sum of its balance rows less its
 * open reservations. The rule is kept as SQL text, which SaldoDisponivel runs with "?" for the
 * columns, so a single figure and a per-row list agree.
 */
#include "stock/inventory/Disponibilidade.h"

#include "core/db/Session.h"

namespace vx::stock {

QString ExpressaoDasReservasAbertas(const QString &e, const QString &i, const QString &ei)
{
    // SUM over no rows is NULL, and a balance less NULL would be NULL too: 10 with nothing
    // reserved must stay 10.
    return QStringLiteral("COALESCE((SELECT SUM(R.QTDE) FROM T_ITRESERV R WHERE R.CDITEM = %2 AND R.EMPITEM = %3 AND "
                          "R.ST = 'A' AND COALESCE(R.CDEMP, R.EMPSOLIC) = %1), 0)")
        .arg(e, i, ei);
}

QString ExpressaoDoSaldoDisponivel(const QString &e, const QString &i, const QString &ei)
{
    return QStringLiteral("(COALESCE((SELECT SUM(S.SALDO) FROM T_SALDOIT S WHERE S.CDEMP = %1 AND S.CDITEM = %2 AND "
                          "S.EMPITEM = %3), 0) - %4)")
        .arg(e, i, ei, ExpressaoDasReservasAbertas(e, i, ei));
}

Currency SaldoDisponivel(Session &s, qint64 cdemp, qint64 cditem, qint64 empitem)
{
    // Each "?" of the expression in its order: company, item, owner; item,
    // owner, company.
    const QString m = QStringLiteral("?");
    return Currency::fromVariant(s.scalar(QStringLiteral("SELECT ") + ExpressaoDoSaldoDisponivel(m, m, m),
                                          {cdemp, cditem, empitem, cditem, empitem, cdemp}))
        .roundedHalfAwayFromZero(4);
}

Currency ReservasAbertas(Session &s, qint64 cdemp, qint64 cditem, qint64 empitem)
{
    // Repeats the conditions of ExpressaoDasReservasAbertas, so a change to one must be made in
    // both.
    return Currency::fromVariant(s.scalar(QStringLiteral("SELECT COALESCE(SUM(QTDE), 0) FROM T_ITRESERV WHERE CDITEM = ? "
                                                         "AND EMPITEM = ? AND ST = 'A' AND COALESCE(CDEMP, EMPSOLIC) = ?"),
                                          {cditem, empitem, cdemp}))
        .roundedHalfAwayFromZero(4);
}

} // namespace vx::stock
