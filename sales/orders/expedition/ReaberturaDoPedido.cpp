/*
 * Turns a cancelled order back into an active one by reversing the cancellation's effects on
 * receivables, till payments, cash book, stock and requisitions. ReabrirPedido does this inside
 * one transaction: travarPedido reads the order row, two refusals follow, and the writes start
 * only when neither applies. The cancellation moment and reason read at the start steer the rest,
 * since they tell which stock entries and which titles belong to it. PedidoEstaCancelado is a
 * separate read that changes nothing.
 */
#include "sales/orders/expedition/ReaberturaDoPedido.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/procedures/StockLedger.h"
#include "core/util/Error.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

namespace {

struct PedidoCancelado
{
    QString status, motivo;
    QVariant dtstat;
    qint64 novoPedido = 0;
    int empresaDoNovo = 0;
    QVariant cliente, codcx;
};

struct EntradaDoCancelamento
{
    qint64 cdemp = 0, cditem = 0, empitem = 1;
    Currency qtde;
    QVariant valor, empfor;
};

PedidoCancelado travarPedido(Session &s, qint64 nrven, int cdemp)
{
    // The select ends with sql::forUpdate so the row stays held while the caller works. Call this
    // inside a transaction, or the status just checked could change before the writes.
    QSqlQuery q = s.exec(u"SELECT status_v, motivocanc, dtstat_v, newnrven, empnewven, cdcli_v, codcx FROM t_vendas "
                         "WHERE nrven_v = ? AND cdemp_v = ?"_s + sql::forUpdate(s),
                         {nrven, cdemp});
    if (!q.next())
        throw Error(u"O pedido %1 da empresa %2 não foi encontrado."_s.arg(nrven).arg(cdemp));
    PedidoCancelado p;
    p.status = q.value(0).toString().trimmed();
    p.motivo = q.value(1).toString().trimmed();
    p.dtstat = q.value(2);
    p.novoPedido = q.value(3).toLongLong();
    p.empresaDoNovo = q.value(4).toInt();
    p.cliente = q.value(5);
    p.codcx = q.value(6);
    return p;
}

// The stock entries the cancellation posted: the sale's movements into stock
// stamped with the moment the cancellation left on the order.
QList<EntradaDoCancelamento> entradasDoCancelamento(Session &s, qint64 nrven, int cdemp, const QVariant &dtstat)
{
    // Without a cancellation moment no entry can be recognised as the cancellation's own, so no
    // stock goes out again.
    if (dtstat.isNull())
        return {};
    // A null empitem reads as 1 here and in the requisition query of ReabrirPedido, so the two
    // sides match.
    QSqlQuery q = s.exec(u"SELECT cdemp, cditem, COALESCE(empitem, 1), qtde, valor, empfor FROM t_movest "
                         "WHERE numdoc = ? AND empven = ? AND especie = 'V' AND st = 'E' AND data = ? ORDER BY nrlan"_s,
                         {nrven, cdemp, sql::bind(QVariant(sql::dateTime(dtstat)))});
    QList<EntradaDoCancelamento> r;
    while (q.next())
        r << EntradaDoCancelamento{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                                   sql::money(q.value(3)), q.value(4), q.value(5)};
    return r;
}

} // namespace

bool PedidoEstaCancelado(Session &s, qint64 nrven, int cdemp)
{
    return s.scalar(u"SELECT status_v FROM t_vendas WHERE nrven_v = ? AND cdemp_v = ?"_s, {nrven, cdemp})
               .toString()
               .trimmed()
           == u"C";
}

void ReabrirPedido(Session &s, const ReaberturaParaGravar &r)
{
    Transaction tx(s);
    const PedidoCancelado p = travarPedido(s, r.nrven, r.cdemp);
    if (p.status != u"C")
        throw Error(u"Este pedido não está cancelado."_s);
    // Both signs are needed: a reason beginning with the grouping text and a new order number.
    // With the text but number 0, the order follows the ordinary cancellation path.
    const bool agrupado = p.motivo.startsWith(u"VENDA AGRUPADA"_s) && p.novoPedido > 0;
    if (agrupado) {
        // A null status of the grouped order counts as 'A' and blocks the reopening; 'C' or an
        // empty result lets it go on.
        const QString statusDoNovo = s.scalar(u"SELECT COALESCE(status_v, 'A') FROM t_vendas WHERE nrven_v = ? AND "
                                              "cdemp_v = ?"_s,
                                              {p.novoPedido, p.empresaDoNovo})
                                         .toString()
                                         .trimmed();
        if (!statusDoNovo.isEmpty() && statusDoNovo != u"C")
            throw Error(u"O pedido %1 foi agrupado no pedido %2, que continua ativo: cancele o agrupamento antes de "
                        "reativá-lo."_s.arg(r.nrven)
                            .arg(p.novoPedido));
    }

    const QVariant agora = sql::bind(r.agora);
    const QString quem = r.usuario.trimmed().toUpper();

    // Only the titles this cancellation cancelled; their value comes back
    // from VALTITORIG where the cancellation zeroed VALTIT.
    QString titulos = u"nrven = ? AND empven = ? AND statit = 'C' AND "_s;
    // The values follow the order of the question marks: the new OBSTIT belongs to the SET clause,
    // then come the keys of the WHERE, and the grouping note is last.
    QVariantList valores{sql::fit(u"T_REC"_s, u"OBSTIT"_s, u"REABERTURA DE VENDA"_s), r.nrven, r.cdemp};
    if (agrupado) {
        titulos += u"obstit = ?"_s;
        valores << u"VENDA AGRUPADA NO PEDIDO NR. %1"_s.arg(p.novoPedido);
    } else {
        titulos += u"geradopor = 'VE' AND obstit LIKE 'VENDA CANCELADA POR%'"_s;
    }
    // A title with VALTIT 0 and VALTITORIG 200 reopens at 200, one still holding 50 stays at 50,
    // and without a VALTITORIG the present value is kept.
    s.command(u"UPDATE t_rec SET statit = 'A', dtsta = NULL, obstit = ?, valtit = CASE WHEN COALESCE(valtit, 0) = 0 "
              "THEN COALESCE(valtitorig, valtit) ELSE valtit END WHERE "_s
                  + titulos,
              valores);

    const int pagamentos = s.scalar(u"SELECT COUNT(*) FROM t_pgcaixa WHERE nrven = ? AND empven = ? AND tipo = 'V'"_s,
                                    {r.nrven, r.cdemp})
                               .toInt();
    // Only zero or null values are refilled: VALOR 0 with VALORANT 150 becomes 150, while VALOR 80
    // stays 80. This must precede the till totals below, which add up VALOR.
    if (pagamentos > 0)
        s.command(u"UPDATE t_pgcaixa SET valor = valorant WHERE nrven = ? AND empven = ? AND tipo = 'V' AND "
                  "COALESCE(valor, 0) = 0 AND valorant IS NOT NULL"_s,
                  {r.nrven, r.cdemp});
    s.command(u"DELETE FROM t_fluxocx WHERE cdemp = ? AND numdoc = ? AND histo = ?"_s,
              {r.cdemp, QString::number(r.nrven), u"Cancelamento da venda Nr. %1"_s.arg(r.nrven)});

    // Each entry of the cancellation goes out again, and one cancelled
    // requisition line of that product and quantity takes stock once more.
    const QList<EntradaDoCancelamento> entradas = entradasDoCancelamento(s, r.nrven, r.cdemp, p.dtstat);
    QSet<qint64> linhasDevolvidas;
    for (const EntradaDoCancelamento &e : entradas) {
        procedures::StockMovement m;
        m.cdemp = e.cdemp;
        m.cditem = e.cditem;
        m.empitem = e.empitem;
        m.qtde = e.qtde;
        m.st = u"S"_s;
        m.especie = u"V"_s;
        m.numdoc = r.nrven;
        m.valor = e.valor;
        m.clifor = p.cliente;
        m.numof = u" "_s;
        m.obs = m.obsit = u"Reativada por: "_s + quem;
        m.empven = r.cdemp;
        m.empmov = r.cdemp;
        m.empfor = e.empfor;
        m.codusu = quem;
        m.ip = r.ip;
        m.data = m.datadoc = r.agora;
        procedures::StockLedger::post(s, m);

        QSqlQuery l = s.exec(u"SELECT registro, restringe_v FROM t_itsrqv WHERE nrven_v = ? AND empven = ? AND "
                             "status_v = 'C' AND cdemp = ? AND cditem = ? AND COALESCE(empitem, 1) = ? AND qtde = ? "
                             "ORDER BY registro"_s,
                             {r.nrven, r.cdemp, e.cdemp, e.cditem, e.empitem, e.qtde.toVariant()});
        while (l.next()) {
            const qint64 registro = l.value(0).toLongLong();
            if (linhasDevolvidas.contains(registro))
                continue;
            linhasDevolvidas.insert(registro);
            // A line with restringe_v 'S' returns to 'A'; any other value, or null, gives 'E'.
            const QString status = l.value(1).toString().trimmed() == u"S" ? u"A"_s : u"E"_s;
            l.finish();
            s.command(u"UPDATE t_itsrqv SET status_v = ? WHERE registro = ?"_s, {status, registro});
            break;
        }
    }

    const QString status = pagamentos > 0 ? u"E"_s : u"A"_s;
    // This overwrites the cancellation moment that identified the stock entries. newnrven stays
    // filled, so clearing motivocanc is what keeps the order from still looking absorbed by a
    // grouping.
    s.command(u"UPDATE t_vendas SET status_v = ?, motivocanc = NULL, dtstat_v = ? WHERE nrven_v = ? AND cdemp_v = ?"_s,
              {status, agora, r.nrven, r.cdemp});

    // The till's takings of the order's opening count the payments again.
    if (pagamentos > 0 && p.codcx.toInt() > 0) {
        // The totals are summed afresh from all payments of the opening, not increased by this
        // order's. Payments of 100 on a sale with null tpven_v and 40 on a 'BOL' sale give salfcx1
        // 100 and salfcx2 40.
        const QString soma = u"(SELECT SUM(p.valor) FROM t_pgcaixa p JOIN t_vendas v ON v.nrven_v = p.nrven AND "
                             "v.cdemp_v = p.empven WHERE p.tipo = 'V' AND p.nrcx = t_cxabe.codabe AND %1)"_s;
        s.command(u"UPDATE t_cxabe SET salfcx1 = %1, salfcx2 = %2 WHERE codemp = ? AND codabe = ?"_s.arg(
                      soma.arg(u"COALESCE(v.tpven_v, '') <> 'BOL'"_s), soma.arg(u"v.tpven_v = 'BOL'"_s)),
                  {r.cdemp, p.codcx.toInt()});
    }
    tx.commit();
}

} // namespace vx::sales::expedicao
