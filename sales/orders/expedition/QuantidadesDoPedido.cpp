#include "sales/orders/expedition/QuantidadesDoPedido.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

QString SeparadoDaLinha(const QString &i)
{
    return u"(SELECT COALESCE(SUM(sp.qtdesep), 0) FROM t_itsep sp WHERE sp.nrven = %1.nrven_iv AND sp.empven = %1.empven "
           "AND sp.cditem = %1.cditem_iv AND sp.empitem = %1.empitem AND sp.seqitsven = %1.registro "
           "AND COALESCE(sp.stsep, 'A') <> 'C')"_s
        .arg(i);
}

QHash<int, LinhaDoPedido> TravarLinhasDoPedido(Session &s, qint64 nrven, int empven)
{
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

QString TextoDaQuantidade(Currency q)
{
    return q.toString(2);
}

} // namespace vx::sales::expedicao
