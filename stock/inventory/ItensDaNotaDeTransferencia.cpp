/*
 * Reads the items that can go on a transfer invoice, through one of two queries chosen by whether
 * the filter names a transfer. Both queries select their seven columns in the same positions, so a
 * single loop turns either result into rows, already in description order.
 */
#include "stock/inventory/ItensDaNotaDeTransferencia.h"

#include "core/db/Session.h"
#include "stock/inventory/DatasNoBanco.h"

using namespace Qt::StringLiterals;

namespace vx::stock {

QList<ItemParaNotaDeTransferencia> ItensParaNotaDeTransferencia(Session &s, const FiltroDaNotaDeTransferencia &f)
{
    QSqlQuery q;
    if (f.transferencia) {
        // The transfer's items, each with its own product register.
        q = s.exec(u"SELECT I.CODCST, I.CDITEM, I.DEITEM, I.UNDVEN, I.MRCITEM, I.VALCMP, T.QTDITEM FROM T_ITTRANSF T "
                   "JOIN T_ITENS I ON I.CDITEM = T.CDITEM AND I.CDEMP = T.EMPITEM WHERE T.CDTRANSF = ? "
                   "ORDER BY I.DEITEM, T.CDITEMTRANSF"_s,
                   {*f.transferencia});
    } else {
        // The whole last day counts: up to 23:59:59.
        const QString emissao = colunaDeData(s, u"L.EMISVEN_IV"_s);
        // Each plain column is also a grouping key, so an item sold under two units or brands
        // gives a row for each: sales of 3 UN, 2 UN and 1 CX become 5 UN and 1 CX. The logged
        // company is matched on the sale's item, the selling company on the sale itself.
        q = s.exec(u"SELECT I.CODCST, L.CDITEM_IV, I.DEITEM, L.UNDITEM_IV, L.MARCA_IV, I.VALCMP, SUM(L.QTDESOL_IV) "
                   "FROM T_ITSVEN L JOIN T_ITENS I ON I.CDITEM = L.CDITEM_IV AND I.CDEMP = L.EMPITEM WHERE "_s +
                       emissao + u" >= ? AND "_s + emissao +
                       u" <= ? AND L.CDEMP_IV = ? AND L.NRVEN_IV IN (SELECT V.NRVEN_V FROM T_VENDAS V WHERE "
                       "COALESCE(V.STATUS_V, '') <> 'C' AND V.CDEMP_V = ?) GROUP BY I.CODCST, L.CDITEM_IV, I.DEITEM, "
                       "L.UNDITEM_IV, L.MARCA_IV, I.VALCMP ORDER BY I.DEITEM"_s,
                   {valorDeData(s, QDateTime(f.inicio, QTime(0, 0))), valorDeData(s, QDateTime(f.fim, QTime(23, 59, 59))),
                    f.empresaLogada, f.vendedora});
    }
    QList<ItemParaNotaDeTransferencia> r;
    // Columns are read by position, and CODCST, selected first, fills the fifth member; a change
    // to either SELECT must keep both lists and this order aligned.
    while (q.next())
        r << ItemParaNotaDeTransferencia{q.value(1).toLongLong(),
                                         q.value(2).toString(),
                                         q.value(3).toString(),
                                         q.value(4).toString(),
                                         q.value(0).toString(),
                                         Currency::fromVariant(q.value(6)).roundedHalfAwayFromZero(4),
                                         Currency::fromVariant(q.value(5)).roundedHalfAwayFromZero(4)};
    return r;
}

} // namespace vx::stock
