/*
 * Checks a supervisor's right and cancels an immediate delivery. The cancellation goes from the
 * delivery through its items to the separation rows, and from those to the order lines, changing
 * all three in one transaction. It does not check the right itself, so the caller has to ask
 * AutorizarNaEntrega beforehand.
 */
#include "sales/orders/expedition/CancelamentoDaEntrega.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

bool AutorizarNaEntrega(shell::TDMLiberaDesconto &liberacao, const QString &usuario, const QString &senha,
                        const QString &direito)
{
    constexpr int ModoDaRotina = 13;
    return liberacao.Conferir(ModoDaRotina, usuario, senha, direito).ok;
}

void CancelarEntregaImediata(Session &s, int codent)
{
    Transaction tx(s);
    QSqlQuery e = s.exec(u"SELECT COALESCE(st, 'E') FROM t_entimed WHERE autocod = ?"_s + sql::forUpdate(s), {codent});
    if (!e.next())
        throw Error(u"A entrega %1 não foi encontrada."_s.arg(codent));
    // A null state was read as "E", so such a delivery can still be cancelled.
    const QString st = e.value(0).toString().trimmed();
    e.finish();
    if (st == u"C")
        throw Error(u"A entrega %1 já está cancelada."_s.arg(codent));

    // The order lines whose goods this delivery handed over become pending
    // again: their separation rows stop counting and the lines are no longer
    // delivered.
    s.command(u"UPDATE t_itsven SET entregue = 'N', entimed_sn = 'S' WHERE EXISTS (SELECT 1 FROM t_entimedit d JOIN "
              "t_itsep p ON p.nrlan = d.nrsep WHERE d.codent = ? AND p.seqitsven = t_itsven.registro AND "
              "p.empven = t_itsven.empven AND p.nrven = t_itsven.nrven_iv)"_s,
              {codent});
    // The rows are marked, not deleted, so the delivery's items still find them through nrsep.
    s.command(u"UPDATE t_itsep SET stsep = 'C' WHERE nrlan IN (SELECT d.nrsep FROM t_entimedit d WHERE d.codent = ?)"_s,
              {codent});
    s.command(u"UPDATE t_entimed SET st = 'C' WHERE autocod = ?"_s, {codent});
    tx.commit();
}

} // namespace vx::sales::expedicao
