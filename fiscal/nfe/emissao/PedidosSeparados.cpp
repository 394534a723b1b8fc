/*
 * Runs one query for the orders that are ready to be invoiced and returns them as trimmed rows for
 * a list.
 */
#include "fiscal/nfe/emissao/PedidosSeparados.h"

#include "core/db/Session.h"

using namespace Qt::StringLiterals;

namespace vx::nfe {

std::vector<PedidoSeparado> PedidosSeparados(Session &s, int empresa, const QDateTime &desde)
{
    // The left joins keep an order whose customer, payment type or salesperson is missing. For
    // later delivery the rows are grouped by order item: 10 ordered with uninvoiced separations of
    // 4 and 6 passes, since 10 >= 10, while separations adding up to 12 do not. One passing item
    // is enough to list the order.
    auto q = s.exec(
        u"SELECT v.NRVEN_V, c.DECLI, v.TOTVEN_V, t.DETPG, e.DEVEN FROM T_VENDAS v "
        "LEFT JOIN T_VENDE e ON e.CDVEN = v.CDVEN_V LEFT JOIN T_TPGTO t ON t.CDTPG = v.CDTPG_V "
        "LEFT JOIN T_CLI c ON c.CDCLI = v.CDCLI_V "
        "WHERE COALESCE(v.STATUS_V, '') <> 'C' AND v.CDEMP_V = ? AND v.EMISVEN_V >= ? AND v.CONF_SEPA IS NOT NULL "
        "AND COALESCE(v.TPVEN_V, '') <> 'CUP' AND COALESCE(c.CNPJ_CPFCLI, '') NOT LIKE '00000%' "
        "AND (v.TPENT = 'I' OR (v.TPENT = 'E' AND EXISTS (SELECT 1 FROM T_ITSVEN i JOIN T_ITSEP p "
        "ON p.CDITEM = i.CDITEM_IV AND p.NRVEN = v.NRVEN_V AND p.SEQITSVEN = i.REGISTRO AND p.NF IS NULL "
        "WHERE i.NRVEN_IV = v.NRVEN_V AND i.EMPVEN = v.CDEMP_V GROUP BY i.REGISTRO, i.QTDESOL_IV "
        "HAVING i.QTDESOL_IV >= SUM(p.QTDESEP)))) ORDER BY v.NRVEN_V DESC"_s,
        {empresa, desde});
    std::vector<PedidoSeparado> out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), Currency::fromVariant(q.value(2)),
                       q.value(3).toString().trimmed(), q.value(4).toString().trimmed()});
    return out;
}

} // namespace vx::nfe
