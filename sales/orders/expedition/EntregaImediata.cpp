/*
 * Finds the orders and lines that can be handed over at the counter, and records the hand-over.
 * PedidosParaEntregar lists orders and ItensParaEntregar the lines of one of them, both built on
 * the same conditions from linhasEntregaveis. The caller edits the quantities and passes the lines
 * to GravarEntregaImediata, which checks them against quantities read again inside its
 * transaction. That one transaction covers order lines, order, stock movements, separations and
 * the hand-over record, whose number is returned.
 */
#include "sales/orders/expedition/EntregaImediata.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "sales/orders/expedition/PeriodoDaEmissao.h"
#include "sales/orders/expedition/QuantidadesDoPedido.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

namespace {

// Lines that can be handed over at the counter: not delivered, active,
// pending and held by a store at the logged company's address (or by the
// logged company itself when the setting keeps the hand-over local).
QString linhasEntregaveis(const FiltroDaEntrega &f, QVariantList &valores)
{
    // The text begins with AND and expects t_itsven under the alias i. Its placeholders are
    // matched by values appended here in the same order, so the caller must already have pushed
    // the values of earlier placeholders. A null st counts as active, while a null entregue does
    // not pass the test for 'N'.
    QString w = u" AND i.entregue = 'N' AND COALESCE(i.st, 'S') = 'S' AND i.qtdesol_iv > %1"_s.arg(SeparadoDaLinha());
    // Stores share an address when both cepemp and numemp agree; a field that is null in both
    // companies counts as equal. The logged company matches itself, so its own lines are included.
    w += u" AND i.cdemp_iv IN (SELECT e.cdemp FROM t_emp e JOIN t_emp l ON COALESCE(e.cepemp, '') = "
         "COALESCE(l.cepemp, '') AND COALESCE(e.numemp, '') = COALESCE(l.numemp, '') WHERE l.cdemp = ?)"_s;
    valores << f.empresaLogada;
    if (f.somenteLocal) {
        w += u" AND i.cdemp_iv = ?"_s;
        valores << f.empresaLogada;
    }
    return w;
}

} // namespace

QList<PedidoParaEntregar> PedidosParaEntregar(Session &s, const FiltroDaEntrega &f)
{
    QVariantList valores;
    QString w = linhasEntregaveis(f, valores);
    // Either the line is marked for immediate delivery or the kind of the whole order allows it.
    // The parentheses keep the OR from cancelling the conditions joined before it.
    w += u" AND (i.entimed_sn = 'S' OR v.tpent IN ('I', 'V', 'P'))"_s;
    if (f.cliente > 0) {
        w += u" AND v.cdcli_v = ?"_s;
        valores << f.cliente;
    }
    if (f.vendedor > 0) {
        w += u" AND v.cdven_v = ?"_s;
        valores << f.vendedor;
    }
    if (f.pedido > 0) {
        w += u" AND v.nrven_v = ?"_s;
        valores << f.pedido;
    }
    // Looks for the text in the active lines of the order under a separate alias, so the line that
    // matches need not be one that can be handed over.
    if (!f.item.trimmed().isEmpty()) {
        w += u" AND EXISTS (SELECT 1 FROM t_itsven d WHERE d.nrven_iv = v.nrven_v AND d.empven = v.cdemp_v AND "
             "COALESCE(d.st, 'S') = 'S' AND %1 ESCAPE '\\')"_s.arg(s.dialect().ciLike(u"d.deitem_iv"_s, u"?"_s));
        valores << LikeContendo(f.item);
    }
    FiltrarPelaEmissao(w, valores, f.de, f.ate);
    // DISTINCT folds the join with the lines back to one row per order: three deliverable lines
    // still give a single entry. Orders without a customer or seller row remain, with blank names.
    QSqlQuery q = s.exec(u"SELECT DISTINCT v.nrven_v, v.cdemp_v, v.emisven_v, c.decli, ve.deven, v.tpent FROM t_vendas v "
                         "JOIN t_itsven i ON i.nrven_iv = v.nrven_v AND i.empven = v.cdemp_v "
                         "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
                         "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v "
                         "WHERE COALESCE(v.status_v, 'A') <> 'C'%1 ORDER BY v.nrven_v, v.cdemp_v"_s.arg(w),
                         valores);
    QList<PedidoParaEntregar> r;
    while (q.next())
        r << PedidoParaEntregar{q.value(0).toLongLong(), q.value(1).toInt(), sql::dateTime(q.value(2)),
                                q.value(3).toString().trimmed(), q.value(4).toString().trimmed(),
                                q.value(5).toString().trimmed()};
    return r;
}

QList<ItemParaEntregar> ItensParaEntregar(Session &s, qint64 nrven, int empven, const FiltroDaEntrega &f)
{
    // Number and company come first because their placeholders stand before the appended
    // conditions in the statement.
    QVariantList valores{nrven, empven};
    QString w = linhasEntregaveis(f, valores);
    // Kind P is narrower here than in the order list: the order must also have a row in t_itsep,
    // unless the line itself is marked. An order found through P alone can therefore show no
    // lines.
    w += u" AND (i.entimed_sn = 'S' OR v.tpent IN ('I', 'V') OR (v.tpent = 'P' AND EXISTS (SELECT 1 FROM t_itsep x "
         "WHERE x.nrven = v.nrven_v AND x.empven = v.cdemp_v)))"_s;
    QSqlQuery q = s.exec(
        u"SELECT i.registro, i.cditem_iv, i.empitem, i.empven, i.cdemp_iv, i.deitem_iv, i.marca_iv, i.unditem_iv, "
        "i.numserie, sa.endest, i.precpra_iv, i.qtdesol_iv - %1 FROM t_itsven i "
        "JOIN t_vendas v ON v.nrven_v = i.nrven_iv AND v.cdemp_v = i.empven "
        "LEFT JOIN t_saldoit sa ON sa.cditem = i.cditem_iv AND sa.empitem = i.empitem AND sa.cdemp = i.cdemp_iv "
        "WHERE i.nrven_iv = ? AND i.empven = ?%2 ORDER BY i.registro"_s.arg(SeparadoDaLinha(), w),
        valores);
    QList<ItemParaEntregar> r;
    while (q.next()) {
        ItemParaEntregar it;
        it.registro = q.value(0).toInt();
        it.cditem = q.value(1).toInt();
        it.empitem = q.value(2).toInt();
        it.empven = q.value(3).toInt();
        it.cdemp_iv = q.value(4).toInt();
        it.deitem = q.value(5).toString().trimmed();
        it.fabricante = q.value(6).toString().trimmed();
        it.unidade = q.value(7).toString().trimmed();
        it.numserie = q.value(8).toString().trimmed();
        it.endest = q.value(9).toString().trimmed();
        it.preco = sql::money(q.value(10));
        it.pendente = sql::money(q.value(11));
        // Proposes handing over all that is pending; the caller may lower it before storing.
        it.atendido = it.pendente;
        r << it;
    }
    return r;
}

int GravarEntregaImediata(Session &s, const EntregaParaGravar &e)
{
    // Points into e.itens, which must stay unchanged while this runs.
    QList<const ItemParaEntregar *> entregues;
    for (const ItemParaEntregar &it : e.itens) {
        // A negative quantity is refused even on an unmarked line; a zero or an unmarked line is
        // just not handed over.
        if (it.atendido < Currency())
            throw Error(u"Quantidade atendida negativa no item %1!"_s.arg(it.cditem));
        if (it.marcado && it.atendido > Currency())
            entregues << &it;
    }
    if (entregues.isEmpty())
        throw Error(u"Nenhum item definido para baixa!!!"_s);

    Transaction tx(s);
    // State and quantities are read again, since another hand-over may have changed them after the
    // lines were listed.
    const SituacaoDoPedido situacao = TravarPedido(s, e.nrven, e.empven);
    if (situacao.status == u"C")
        throw Error(u"O pedido %1 foi cancelado!"_s.arg(e.nrven));
    const QHash<int, LinhaDoPedido> linhas = TravarLinhasDoPedido(s, e.nrven, e.empven);
    Currency pendenteTotal, entregueTotal;
    // Unmarked lines are walked too, because their pending quantity decides whether the order is
    // left partial. One line no longer in the order refuses the whole hand-over.
    for (const ItemParaEntregar &it : e.itens) {
        const auto l = linhas.constFind(it.registro);
        if (l == linhas.cend())
            throw Error(u"O item %1 não pertence mais ao pedido %2!"_s.arg(it.cditem).arg(e.nrven));
        pendenteTotal += l->pendente();
        if (it.marcado && it.atendido > Currency()) {
            if (it.atendido > l->pendente())
                throw Error(u"Quantidade atendida maior que a pendente! Item %1 - %2: pendente %3."_s.arg(it.cditem)
                                .arg(it.deitem, TextoDaQuantidade(l->pendente())));
            entregueTotal += it.atendido;
        }
    }

    const QString nome = e.conferente.trimmed().toLower();
    for (const ItemParaEntregar *it : entregues) {
        const LinhaDoPedido &l = linhas[it->registro];
        QString set = u"conferente = ?, numserie = ?"_s;
        // Only a line handed over in full is closed. With 5 pending and 3 handed over, entregue
        // stays as it was and the line can be listed again for the other 2.
        if (it->atendido >= l.pendente())
            set += u", entregue = 'S', entimed_sn = 'S'"_s;
        s.command(u"UPDATE t_itsven SET %1 WHERE registro = ? AND empven = ?"_s.arg(set),
                  {sql::fit(u"T_ITSVEN"_s, u"CONFERENTE"_s, nome), sql::fit(u"T_ITSVEN"_s, u"NUMSERIE"_s, it->numserie.trimmed()),
                   it->registro, e.empven});
    }

    QString tpent = situacao.tpent;
    // E, V and P survive a full hand-over and become P when something is left: 10 pending in the
    // passed lines and 6 handed over gives P. Other kinds become O whatever is left.
    const bool parcial = tpent == u"E" || tpent == u"V" || tpent == u"P";
    if (!parcial)
        tpent = u"O"_s;
    else if (pendenteTotal > entregueTotal)
        tpent = u"P"_s;
    const QVariant agora = sql::bind(e.agora);
    s.command(u"UPDATE t_vendas SET usuent = ?, dtstat_v = ?, dtbairom = ?, conf_sepa = ?, horconf_v = ?, tpent = ? "
              "WHERE nrven_v = ? AND cdemp_v = ?"_s,
              {nome.left(10), agora, agora, e.cdsep, e.agora.time().toString(u"hh:mm:ss"_s), tpent,
               e.nrven, e.empven});

    // A blank serial leaves the stock movement untouched, although the order line's numserie was
    // overwritten with it above.
    for (const ItemParaEntregar *it : entregues) {
        const QString serie = it->numserie.trimmed();
        if (serie.isEmpty())
            continue;
        // The serial goes on the line's first stock movement of the order,
        // when that movement is of the line's store.
        s.command(u"UPDATE t_movest SET obsit = ? WHERE cdemp = ? AND nrlan = (SELECT MIN(m.nrlan) FROM t_movest m "
                  "WHERE m.cditem = ? AND m.empitem = ? AND m.numdoc = ? AND m.empven = ?)"_s,
                  {sql::fit(u"T_MOVEST"_s, u"OBSIT"_s, serie), it->cdemp_iv, it->cditem, it->empitem, e.nrven, e.empven});
    }

    // Inserted before the items because each of them needs the generated AUTOCOD as its CODENT.
    // CDEMP is the logged company, not the company of the order.
    const int numero = sql::insert(s, u"T_ENTIMED"_s,
                                   {{u"EMISSAO"_s, sql::bind(e.agora.date().startOfDay())},
                                    {u"NRVEN"_s, e.nrven},
                                    {u"CDEMP"_s, e.empresaLogada},
                                    {u"CONFERENTE"_s, e.cdsep},
                                    {u"HOSTNAME"_s, sql::fit(u"T_ENTIMED"_s, u"HOSTNAME"_s, e.hostname)},
                                    {u"ST"_s, u"E"_s},
                                    {u"HORA"_s, e.agora.time().toString(u"HH:mm:ss"_s)}},
                                   u"AUTOCOD"_s)
                           .toInt();
    for (const ItemParaEntregar *it : entregues) {
        const LinhaDoPedido &l = linhas[it->registro];
        LinhaDeSeparacao nova;
        nova.nrven = e.nrven;
        nova.empven = e.empven;
        nova.registro = it->registro;
        nova.cditem = it->cditem;
        nova.empitem = it->empitem;
        nova.cdemp = it->cdemp_iv;
        nova.cdsep = e.cdsep;
        // The pending quantity as it stood before this hand-over: with 5 pending and 3 handed
        // over, the separation records 5 requested and 3 separated.
        nova.qtdesol = l.pendente();
        nova.qtdesep = it->atendido;
        nova.deitem = it->deitem;
        nova.obsit = it->numserie;
        nova.dia = e.agora.date();
        const int nrlan = InserirSeparacao(s, nova);
        // The goods separated for this line are the ones handed over.
        s.command(u"UPDATE t_itsep SET entregue = 'S' WHERE nrven = ? AND empven = ? AND cditem = ? AND empitem = ? "
                  "AND seqitsven = ? AND COALESCE(stsep, 'A') <> 'C'"_s,
                  {e.nrven, e.empven, it->cditem, it->empitem, it->registro});
        // NRSEP ties the item to the separation just inserted. TOTAL uses the quantity handed
        // over, not the pending one: 3 at 12.50 gives 37.50.
        sql::insert(s, u"T_ENTIMEDIT"_s,
                    {{u"CODENT"_s, numero},
                     {u"CDITEM"_s, it->cditem},
                     {u"QTDE"_s, it->atendido.toVariant()},
                     {u"DEITEM"_s, sql::fit(u"T_ENTIMEDIT"_s, u"DEITEM"_s, it->deitem)},
                     {u"MARCA"_s, sql::fit(u"T_ENTIMEDIT"_s, u"MARCA"_s, it->fabricante)},
                     {u"PRECO"_s, it->preco.toVariant()},
                     {u"TOTAL"_s, (it->atendido * it->preco).toVariant()},
                     {u"CONFERENTE"_s, e.cdsep},
                     {u"NRSEP"_s, nrlan}});
    }
    // Asked after the loop, once the separations of this hand-over have been stored.
    if (!FaltaMateriaPrima(s, e.nrven, e.empven))
        s.command(u"UPDATE t_vendas SET dtstat_v = ?, stprod = 'E' WHERE nrven_v = ? AND cdemp_v = ?"_s,
                  {agora, e.nrven, e.empven});
    tx.commit();
    return numero;
}

} // namespace vx::sales::expedicao
