/*
 * Reads a grouped order together with the orders merged into it, and undoes the grouping. The
 * source rows in t_vendas point at the grouped order through newnrven and empnewven, and both the
 * reading and the undoing follow that link. LerAgrupamento only reads, and applies the checks on
 * invoice and date; DesagruparPedido receives number and company again and tests the state for
 * itself inside its transaction. Refusals leave both as a thrown Error whose text is meant for the
 * user.
 */
#include "sales/orders/expedition/DesagrupamentoDePedidos.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

namespace {

// An invoice of the order stands unless it is cancelled; one without a
// state stands.
const QString NotaAtiva = u"EXISTS (SELECT 1 FROM t_nfs n WHERE n.nrven = v.nrven_v AND n.empven = v.cdemp_v AND "
                          "(n.st IS NULL OR n.st <> 'C'))"_s;

// linha reads these columns by position, so a column added or moved here must be matched there.
// The alias v is required of each query that uses the list.
const QString Colunas = u"v.nrven_v, v.cdemp_v, v.emisven_v, v.cdcli_v, v.totpro_v, v.pdesc_v, v.vdesc_v, v.totven_v, "
                        "v.comven_v, v.status_v"_s;

// Converts the row the query stands on; the caller must have had a successful next() first.
PedidoDoAgrupamento linha(const QSqlQuery &q)
{
    PedidoDoAgrupamento p;
    p.nrven = q.value(0).toLongLong();
    p.cdemp = q.value(1).toInt();
    p.emissao = sql::dateTime(q.value(2));
    p.cdcli = q.value(3).toInt();
    p.totpro = sql::money(q.value(4));
    p.pdesc = sql::money(q.value(5));
    p.vdesc = sql::money(q.value(6));
    p.totven = sql::money(q.value(7));
    p.comven = sql::money(q.value(8));
    p.status = q.value(9).toString().trimmed();
    return p;
}

// An empty list means that nothing was grouped into this order. State is not filtered, and
// DesagruparPedido leaves the link in place, so the sources are still found after an ungrouping.
QList<PedidoDoAgrupamento> originais(Session &s, qint64 nrven, int cdemp)
{
    QSqlQuery q = s.exec(u"SELECT %1 FROM t_vendas v WHERE v.newnrven = ? AND v.empnewven = ? ORDER BY v.nrven_v, "
                         "v.cdemp_v"_s.arg(Colunas),
                         {nrven, cdemp});
    QList<PedidoDoAgrupamento> r;
    while (q.next())
        r << linha(q);
    return r;
}

} // namespace

QString MensagemDeNaoAgrupado()
{
    return QStringList{QString(55, u'='), u"Pedido não pode ser desagrupado por um dos seguintes motivos "_s,
                       u"1º - Não é um pedido Agrupado"_s, u"2º - É um pedido agrupado, mas já foi cancelado"_s,
                       QString(56, u'=')}
        .join(u'\r');
}

AgrupamentoLido LerAgrupamento(Session &s, qint64 nrven, int cdemp, const QDate &hoje, bool podeDataAnterior)
{
    // A missing order and one with a standing invoice both give no row, hence the single message
    // below.
    QSqlQuery q = s.exec(u"SELECT %1 FROM t_vendas v WHERE v.nrven_v = ? AND v.cdemp_v = ? AND NOT %2"_s.arg(Colunas,
                                                                                                            NotaAtiva),
                         {nrven, cdemp});
    if (!q.next())
        throw Error(u"Pedido já cancelado ou Nota Fiscal Emitida!"_s);
    AgrupamentoLido r;
    r.agrupado = linha(q);
    q.finish();
    // Only the dates are compared: an order issued at 08:00 today passes at 17:00 without the
    // right.
    if (r.agrupado.emissao.date() < hoje && !podeDataAnterior)
        throw Error(u"Caro usuário, você só está autorizado a cancelar pedidos de hoje!!! "_s);
    r.originais = originais(s, nrven, cdemp);
    // The totals add every company's order of that number.
    QSqlQuery t = s.exec(u"SELECT COALESCE(SUM(totven_v), 0), COALESCE(SUM(totpro_v), 0), COALESCE(SUM(vdesc_v), 0), "
                         "COALESCE(SUM(comven_v), 0) FROM t_vendas WHERE nrven_v = ?"_s,
                         {nrven});
    if (t.next()) {
        r.total = sql::money(t.value(0));
        r.itens = sql::money(t.value(1));
        r.desconto = sql::money(t.value(2));
        r.comissao = sql::money(t.value(3));
    }
    return r;
}

void DesagruparPedido(Session &s, qint64 nrven, int cdemp, const QDateTime &agora)
{
    Transaction tx(s);
    // A null state is read as 'A', so an empty status after next() can stand for a missing row
    // without being confused with an order that has no state.
    QSqlQuery q = s.exec(u"SELECT COALESCE(status_v, 'A') FROM t_vendas WHERE nrven_v = ? AND cdemp_v = ?"_s
                             + sql::forUpdate(s),
                         {nrven, cdemp});
    const QString status = q.next() ? q.value(0).toString().trimmed() : QString();
    q.finish();
    const QList<PedidoDoAgrupamento> fontes = originais(s, nrven, cdemp);
    if (status.isEmpty() || status == u"C" || fontes.isEmpty())
        throw Error(MensagemDeNaoAgrupado());

    const QVariant momento = sql::bind(agora);
    // Must equal, character for character, the text held in obstit: for order 1500 it is "VENDA
    // AGRUPADA NO PEDIDO NR. 1500". The text lacks the company, which the EXISTS on the source
    // orders supplies.
    const QString motivo = u"VENDA AGRUPADA NO PEDIDO NR. %1"_s.arg(nrven);
    // Only what the grouping cancelled comes back: a title cancelled for
    // another reason stays cancelled.
    s.command(u"UPDATE t_rec SET dtsta = ?, statit = 'A' WHERE statit = 'C' AND obstit = ? AND EXISTS (SELECT 1 FROM "
              "t_vendas v WHERE v.newnrven = ? AND v.empnewven = ? AND v.nrven_v = t_rec.nrven AND "
              "v.cdemp_v = t_rec.empven)"_s,
              {momento, motivo, nrven, cdemp});
    // newnrven and empnewven keep their values, so a second attempt is refused by the 'C' set on
    // the grouped order just below, not by a lack of sources.
    s.command(u"UPDATE t_vendas SET dtstat_v = ?, status_v = 'A' WHERE newnrven = ? AND empnewven = ?"_s,
              {momento, nrven, cdemp});
    s.command(u"UPDATE t_vendas SET dtstat_v = ?, status_v = 'C' WHERE nrven_v = ? AND cdemp_v = ?"_s,
              {momento, nrven, cdemp});
    const bool faturado = s.scalar(u"SELECT COUNT(*) FROM t_nfs WHERE nrven = ? AND empven = ? AND (st IS NULL OR "
                                   "st <> 'C')"_s,
                                   {nrven, cdemp})
                              .toInt()
                          > 0;
    // Titles in a state other than 'A' are left as they are.
    if (!faturado)
        s.command(u"UPDATE t_rec SET dtsta = ?, statit = 'C', obstit = 'CANCELAMENTO DO AGRUPAMENTO' WHERE nrven = ? "
                  "AND empven = ? AND statit = 'A'"_s,
                  {momento, nrven, cdemp});
    tx.commit();
}

} // namespace vx::sales::expedicao
