/*
 * Holds the quantity side of separating an order: locking the order and its lines, summing what
 * was already separated, telling whether raw material is still due, and writing a new separation
 * row. The locks last until the caller's transaction ends, so locking, comparing and inserting
 * belong in one transaction. One SQL expression supplies the separated sum to both the line
 * reading and the raw-material test, so the two agree on what counts.
 */
#include "sales/orders/expedition/QuantidadesDoPedido.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

// The alias is pasted into the SQL text, so it must name the T_ITSVEN row of the enclosing query
// and must not be "sp", which the subquery uses itself.
QString SeparadoDaLinha(const QString &i)
{
    return u"(SELECT COALESCE(SUM(sp.qtdesep), 0) FROM t_itsep sp WHERE sp.nrven = %1.nrven_iv AND sp.empven = %1.empven "
           "AND sp.cditem = %1.cditem_iv AND sp.empitem = %1.empitem AND sp.seqitsven = %1.registro "
           "AND COALESCE(sp.stsep, 'A') <> 'C')"_s
        .arg(i);
}

QHash<int, LinhaDoPedido> TravarLinhasDoPedido(Session &s, qint64 nrven, int empven)
{
    // Locking is a statement of its own because, at PostgreSQL's default isolation level, each
    // statement sees what was committed before it began. The sums read next thus include rows
    // committed by a terminal this one waited for. The fixed order by REGISTRO makes two terminals
    // take the locks in the same sequence instead of blocking each other.
    if (s.dialect().isPostgreSQL())
        s.exec(u"SELECT registro FROM t_itsven WHERE nrven_iv = ? AND empven = ? ORDER BY registro FOR UPDATE"_s,
               {nrven, empven})
            .finish();
    QHash<int, LinhaDoPedido> r;
    QSqlQuery q = s.exec(u"SELECT i.registro, i.cditem_iv, i.empitem, i.cdemp_iv, i.qtdesol_iv, i.qtdeate_iv, %1, "
                         "i.entregue, i.st, i.entimed_sn FROM t_itsven i WHERE i.nrven_iv = ? AND i.empven = ?"_s
                             .arg(SeparadoDaLinha()),
                         {nrven, empven});
    while (q.next()) {
        LinhaDoPedido l;
        l.registro = q.value(0).toInt();
        l.cditem = q.value(1).toInt();
        l.empitem = q.value(2).toInt();
        l.cdemp_iv = q.value(3).toInt();
        l.solicitado = sql::money(q.value(4));
        l.atendido = sql::money(q.value(5));
        l.separado = sql::money(q.value(6));
        l.entregue = q.value(7).toString().trimmed();
        l.st = q.value(8).toString().trimmed();
        l.entimed = q.value(9).toString().trimmed();
        r.insert(l.registro, l);
    }
    return r;
}

SituacaoDoPedido TravarPedido(Session &s, qint64 nrven, int empven)
{
    QSqlQuery q = s.exec(u"SELECT tpent, status_v, nrrom_v, emprom FROM t_vendas WHERE nrven_v = ? AND cdemp_v = ?%1"_s
                             .arg(sql::forUpdate(s)),
                         {nrven, empven});
    if (!q.next())
        throw Error(u"Pedido %1 não encontrado!"_s.arg(nrven));
    return {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toInt(), q.value(3).toInt()};
}

// The two EXISTS may be met by different lines. A single line with 10 ordered, 4 attended and 10
// separated meets the first but not the second, so the answer is false. A line made from a formula
// can meet only the first.
bool FaltaMateriaPrima(Session &s, qint64 nrven, int empven)
{
    const QString ativa = u"COALESCE(i.st, 'S') = 'S' AND i.mp = 'S'"_s;
    return s.scalar(u"SELECT COUNT(*) FROM t_vendas v WHERE v.nrven_v = ? AND v.cdemp_v = ? AND COALESCE(v.status_v, 'A') <> 'C' "
                    "AND EXISTS (SELECT 1 FROM t_itsven i WHERE i.nrven_iv = v.nrven_v AND i.empven = v.cdemp_v AND %1 "
                    "AND i.qtdesol_iv > COALESCE(i.qtdeate_iv, 0)) "
                    "AND EXISTS (SELECT 1 FROM t_itsven i WHERE i.nrven_iv = v.nrven_v AND i.empven = v.cdemp_v AND %1 "
                    "AND COALESCE(i.temform, 'N') <> 'S' AND i.qtdesol_iv > %2)"_s
                        .arg(ativa, SeparadoDaLinha()),
                    {nrven, empven})
               .toInt()
           > 0;
}

// The quantity is not compared here with what the line still has pending; the caller does that
// while the lines are locked.
int InserirSeparacao(Session &s, const LinhaDeSeparacao &l)
{
    sql::Columns c{{u"NRVEN"_s, l.nrven},
                   {u"CDITEM"_s, l.cditem},
                   {u"QTDESOL"_s, l.qtdesol.toVariant()},
                   {u"QTDESEP"_s, l.qtdesep.toVariant()},
                   {u"CDSEP"_s, l.cdsep},
                   {u"DATASEP"_s, sql::bind(l.dia.startOfDay())},
                   {u"DEITEM"_s, sql::fit(u"T_ITSEP"_s, u"DEITEM"_s, l.deitem)},
                   {u"SEQITSVEN"_s, l.registro},
                   {u"EMPVEN"_s, l.empven},
                   {u"EMPITEM"_s, l.empitem},
                   {u"CDEMP"_s, l.cdemp},
                   {u"OBSIT"_s, sql::fit(u"T_ITSEP"_s, u"OBSIT"_s, l.obsit.trimmed())},
                   {u"ENTREGUE"_s, u"N"_s},
                   {u"STSEP"_s, u"A"_s}};
    // Either one above zero writes both, so a lot without a box is stored with box 0.
    if (l.lote > 0 || l.caixa > 0)
        c << qMakePair(u"LOTE"_s, QVariant(l.lote)) << qMakePair(u"CAIXA"_s, QVariant(l.caixa));
    // Without a load the columns are left out rather than written as 0: ItensDaVenda finds the
    // rows on no load by a null NRROM.
    if (l.nrrom > 0)
        c << qMakePair(u"NRROM"_s, QVariant(l.nrrom)) << qMakePair(u"EMPROM"_s, QVariant(l.emprom));
    return sql::insert(s, u"T_ITSEP"_s, c, u"NRLAN"_s).toInt();
}

QString TextoDaQuantidade(Currency q)
{
    return q.toString(2);
}

} // namespace vx::sales::expedicao
