/*
 * Runs one grouped query and turns its rows, in the order they arrive, into customer names with
 * decimal totals.
 */
#include "sales/orders/entry/PedidosDoItem.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx::sales::pedidos {

QList<PedidosDoCliente> PedidosEmAbertoDoItem(Session &s, int cditem)
{
    // Grouping is by DECLI, so customers sharing a name are added together; an item row with a
    // null ST counts as 'S'.
    QSqlQuery q = s.exec(QStringLiteral(
                             "SELECT C.DECLI, SUM(I.QTDESOL_IV) FROM T_ITSVEN I JOIN T_VENDAS V ON V.NRVEN_V = I.NRVEN_IV "
                             "AND V.CDEMP_V = I.EMPVEN JOIN T_CLI C ON C.CDCLI = V.CDCLI_V AND C.CDEMP = V.EMPCLI "
                             "WHERE I.CDITEM_IV = ? AND V.STATUS_V = 'A' AND COALESCE(I.ST, 'S') = 'S' "
                             "GROUP BY C.DECLI ORDER BY C.DECLI"),
                         {cditem});
    QList<PedidosDoCliente> out;
    while (q.next())
        out << PedidosDoCliente{q.value(0).toString().trimmed(), DecimalDoBanco(q.value(1))};
    return out;
}

} // namespace vx::sales::pedidos
