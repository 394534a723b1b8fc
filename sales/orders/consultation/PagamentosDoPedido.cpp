/*
 * Reads the cash payments of one order from t_pgcaixa, as rows for display or as a yes or no on
 * whether the payment was mixed. Each method runs a single query by order number and company and
 * keeps nothing for the next call.
 */
#include "sales/orders/consultation/PagamentosDoPedido.h"

#include "core/db/Session.h"
#include "sales/orders/consultation/FiltroDaConsulta.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::consulta {

PagamentosDoPedido::PagamentosDoPedido(Session &session) : m_session(session) {}

// The inner join leaves out a payment whose type is not in t_tpgto; Parciais keeps such a payment.
QList<PagamentoDetalhado> PagamentosDoPedido::Detalhe(qint64 nrven, qint64 empresa)
{
    QSqlQuery q = m_session.exec(u"SELECT t.detpg, a.valor, a.parcelas FROM t_pgcaixa a "
                                 "INNER JOIN t_tpgto t ON t.cdtpg = a.cdtpg WHERE a.nrven = ? AND a.empven = ? "
                                 "ORDER BY t.detpg, a.registro"_s,
                                 {nrven, empresa});
    QList<PagamentoDetalhado> l;
    while (q.next())
        l << PagamentoDetalhado{q.value(0).toString(), Currency::fromVariant(q.value(1)), q.value(2).toInt()};
    return l;
}

// Left joins keep a payment whose cash register or type has no row; its user or type is then empty
// text. A null date gives an invalid QDate.
QList<PagamentoParcial> PagamentosDoPedido::Parciais(qint64 nrven, qint64 empresa)
{
    QSqlQuery q = m_session.exec(u"SELECT a.nrven, a.valor, t.detpg, a.data, c.codusu FROM t_pgcaixa a "
                                 "LEFT JOIN t_cxabe c ON a.nrcx = c.codabe "
                                 "LEFT JOIN t_tpgto t ON t.cdtpg = a.cdtpg WHERE a.nrven = ? AND a.empven = ? "
                                 "ORDER BY a.cdtpg, a.registro"_s,
                                 {nrven, empresa});
    QList<PagamentoParcial> l;
    while (q.next())
        l << PagamentoParcial{q.value(0).toLongLong(), Currency::fromVariant(q.value(1)), q.value(2).toString(),
                              MomentoDoBanco(q.value(3)).date(), q.value(4).toString()};
    return l;
}

bool PagamentosDoPedido::Misto(qint64 nrven, qint64 empresa, qint64 tipoDoPedido)
{
    // The aggregate returns one row even without payments: the count is 0 and the null sum reads
    // as 0, so the answer is false. One payment of type 3 on an order of type 1 gives 1 and 1,
    // hence true.
    QSqlQuery q = m_session.exec(u"SELECT COUNT(*), SUM(CASE WHEN cdtpg <> ? THEN 1 ELSE 0 END) FROM t_pgcaixa "
                                 "WHERE nrven = ? AND empven = ?"_s,
                                 {tipoDoPedido, nrven, empresa});
    return q.next() && (q.value(0).toLongLong() > 1 || q.value(1).toLongLong() > 0);
}

} // namespace vx::sales::consulta
