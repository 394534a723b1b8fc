/*
 * Prepares two texts about a load: the driver's label and the printed loading list. The list is
 * built by adding up the sold quantities per product over the load's orders and handing them, with
 * the driver's name and the departure time, to the quick load's layout.
 */
#include "sales/reports/ResumoDaCarga.h"

#include "core/db/Session.h"
#include "sales/reports/ImpressosDaExpedicao.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

QString TextoDoMotorista(Session &session, qint64 cdsep)
{
    QSqlQuery q = session.exec(u"SELECT cdsep, desep FROM t_sepcon WHERE cdsep = ?"_s, {cdsep});
    if (!q.next())
        return {};
    // Code 7 prints as "0007-" and the name; a code above 9999 is not cut.
    return u"%1-%2"_s.arg(q.value(0).toLongLong(), 4, 10, QChar(u'0')).arg(q.value(1).toString().trimmed());
}

QStringList ResumoDosItensDaCarga(Session &session, const CargaDoPedido &carga, qint64 motorista,
                                  const QDateTime &saida)
{
    const QString nome = session.scalar(u"SELECT desep FROM t_sepcon WHERE cdsep = ?"_s, {motorista}).toString().trimmed();
    // The orders of that load of that company: another store numbers its
    // loads on its own.
    QSqlQuery q = session.exec(
        u"SELECT i.cditem_iv, i.deitem_iv, i.unditem_iv, SUM(i.qtdesol_iv) FROM t_itsven i "
        "INNER JOIN t_vendas v ON v.nrven_v = i.nrven_iv AND v.cdemp_v = i.empven "
        "WHERE v.nrrom_v = ? AND v.emprom = ? AND (i.mp = 'N' OR i.mp IS NULL) "
        "GROUP BY i.cditem_iv, i.deitem_iv, i.unditem_iv ORDER BY i.cditem_iv, i.deitem_iv, i.unditem_iv"_s,
        {carga.nrrom, carga.emprom});
    // Grouping includes description and unit, so one product sold under two descriptions gives two
    // lines. A longer description is cut at 25 characters, while a shorter one is not padded here.
    QList<expedicao::MercadoriaDaCarga> mercadorias;
    while (q.next())
        mercadorias << expedicao::MercadoriaDaCarga{
            q.value(0).toInt(), q.value(1).toString().trimmed().left(25) + u' ' + q.value(2).toString().trimmed().left(2),
            Currency::fromVariant(q.value(3)), Currency()};
    // Description (25), a blank and the unit (2).
    return LinhasDaCargaRapida(int(carga.nrrom), nome, saida.time(), mercadorias, 28);
}

} // namespace vx::sales::relatorios
