/*
 * Runs the sales ranking and the commission update through stored-procedure calls that are
 * repeated after a database timeout. The ranking only reads; the balance first commits the update
 * and then sums the account entries in a separate query.
 */
#include "sales/reports/DesempenhoDeVendas.h"

#include "core/db/Dialect.h"
#include "core/db/RecuperacaoDeTimeout.h"
#include "core/db/Session.h"
#include "sales/reports/FaturamentoERanking.h"

#include <QDateTime>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios::DesempenhoDeVendas {

QList<procedures::VendasDoVendedorLinha> DoDia(Session &sessao, int empresa, const QDate &dia, int tipo)
{
    // A server that gives up on the ranking gets its indexes rebuilt and is asked once more.
    QList<procedures::VendasDoVendedorLinha> linhas;
    // The block may run twice, so it assigns the list instead of appending to it; a repeat
    // replaces the first result.
    ExecutarComRecuperacaoDeTimeout(sessao, {u"t_vendas"_s, u"t_itsven"_s, u"t_vende"_s}, [&] {
        linhas = procedures::stpConsVendasVendedor(sessao, {{"emp", empresa},
                                                            {"ini", dia.startOfDay()},
                                                            {"fin", QDateTime(dia, QTime(23, 59, 59))},
                                                            {"tipo", tipo}});
    });
    return linhas;
}

Currency AtualizarSaldo(Session &sessao, int empresa, int cdven)
{
    Transaction t(sessao);
    ExecutarComRecuperacaoDeTimeout(sessao, {u"t_comven"_s, u"t_vendas"_s, u"t_vende"_s, u"t_rec"_s},
                                    [&] { procedures::stp_comven(sessao, {{"cdemp", empresa}}); });
    // Committing first means the balance read below includes the new entries, and a timeout during
    // that read no longer touches the update.
    t.commit();
    // Summed exactly, so the balance is what the entries add up to.
    QSqlQuery q = AbrirQueryComRecuperacaoDeTimeout(
        sessao,
        u"SELECT %1 FROM t_comven WHERE cdven = ?"_s.arg(
            SomaExata(sessao.dialect(), u"CASE WHEN st = 'C' THEN valor WHEN st = 'P' THEN -valor ELSE 0 END"_s)),
        {cdven});
    // The sum arrives as a whole number of Currency's raw units, hence fromRaw. A salesperson
    // without entries gives a null sum, read as 0.
    const qint64 saldo = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return Currency::fromRaw(saldo);
}

} // namespace vx::sales::relatorios::DesempenhoDeVendas
