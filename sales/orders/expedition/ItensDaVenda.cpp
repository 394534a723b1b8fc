/*
 * Lists the order's lines with the quantity worked out by the database, and prices a line from
 * what was loaded. The chosen mode selects one SQL expression for the quantity, which is placed in
 * a single query whose columns are then read by position. The bound values must therefore follow
 * the order of the question marks in the finished text, and the reads the order of the select
 * list.
 */
#include "sales/orders/expedition/ItensDaVenda.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Numbers.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

Currency ItemDaVenda::total() const
{
    // With 10 percent off, price 9.93 and quantity 1: 90 x 9.93 x 1 / 100 = 8.937, cut to 8.93
    // where rounding would give 8.94.
    return TruncaCentavos((Currency::fromInt(100) - perdes) * preco * qtde / 100);
}

QList<ItemDaVenda> ItensDaVenda(Session &s, const ChaveDoPedido &pedido, QuantidadeDoItem quantidade, int nrrom, int emprom)
{
    // Matching SEQITSVEN to the line's REGISTRO keeps two lines of the same product apart. The
    // outer COALESCE gives 0 when nothing was separated; a null would make the subtraction below
    // null and drop the line.
    const QString separado = u"COALESCE((SELECT SUM(p.qtdesep) FROM t_itsep p WHERE p.nrven = i.nrven_iv AND "
                             "p.empven = i.empven AND p.cditem = i.cditem_iv AND p.seqitsven = i.registro AND "
                             "COALESCE(p.stsep, 'A') <> 'C' AND %1), 0)"_s;
    QString qtde = u"i.qtdesol_iv"_s;
    QVariantList valores;
    if (quantidade == QuantidadeDoItem::SeparadaNoRomaneio) {
        qtde = separado.arg(u"p.nrrom = ? AND p.emprom = ?"_s);
        // Bound ahead of the order's key because the quantity expression stands in the select
        // list, before the WHERE.
        valores << nrrom << emprom;
    } else if (quantidade == QuantidadeDoItem::PendenteSemRomaneio) {
        qtde = u"i.qtdesol_iv - "_s + separado.arg(u"p.nrrom IS NULL"_s);
    }
    valores << pedido.nrven << pedido.cdemp;
    // The inner SELECT names the computed quantity so that the outer WHERE can filter on it. Only
    // the ordered quantity goes unfiltered, so its lines with zero still show.
    QSqlQuery q = s.exec(u"SELECT * FROM (SELECT i.registro, i.cditem_iv, i.cdemp_iv, i.deitem_iv, i.unditem_iv, "
                         "ve.deven, i.obs, i.entregue, i.custo_iv, %1 AS qtde, i.precpra_iv, i.empitem, i.obs2, i.numserie, "
                         "i.temform, i.custop, i.tribfed, i.icms, i.piscofins, i.lr, i.credicms, i.perdes_iv FROM t_itsven i "
                         "LEFT JOIN t_vende ve ON ve.cdven = i.cdven_iv "
                         "WHERE i.nrven_iv = ? AND i.empven = ? AND COALESCE(i.mp, 'N') = 'N') x %2 ORDER BY registro"_s
                             .arg(qtde, quantidade == QuantidadeDoItem::Solicitada ? QString() : u"WHERE x.qtde > 0"_s),
                         valores);
    QList<ItemDaVenda> r;
    while (q.next()) {
        ItemDaVenda it;
        it.registro = q.value(0).toInt();
        it.cditem = q.value(1).toInt();
        it.cdemp = q.value(2).toInt();
        it.deitem = q.value(3).toString().trimmed();
        it.unidade = q.value(4).toString().trimmed();
        it.atendente = q.value(5).toString().trimmed();
        it.obs = q.value(6).toString().trimmed();
        it.entregue = q.value(7).toString().trimmed();
        it.custo = sql::money(q.value(8));
        it.qtde = sql::money(q.value(9));
        it.preco = sql::money(q.value(10));
        it.empitem = q.value(11).toInt();
        it.obs2 = q.value(12).toString().trimmed();
        it.numserie = q.value(13).toString().trimmed();
        it.temForm = q.value(14).toString().trimmed().toUpper();
        it.custop = sql::money(q.value(15));
        it.tribfed = sql::money(q.value(16));
        it.icms = sql::money(q.value(17));
        it.piscofins = sql::money(q.value(18));
        it.lucroReal = sql::money(q.value(19));
        it.credicms = sql::money(q.value(20));
        it.perdes = sql::money(q.value(21));
        r << it;
    }
    return r;
}

} // namespace vx::sales::expedicao
