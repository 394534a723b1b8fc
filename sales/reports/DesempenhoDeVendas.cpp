#include "sales/reports/DesempenhoDeVendas.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "sales/reports/FaturamentoERanking.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios::DesempenhoDeVendas {

QList<procedures::VendasDoVendedorLinha> DoDia(Session &sessao, int empresa, const QDate &dia, int tipo)
{
    return procedures::stpConsVendasVendedor(
        sessao, {{"emp", empresa}, {"ini", dia.startOfDay()}, {"fin", QDateTime(dia, QTime(23, 59, 59))}, {"tipo", tipo}});
}

Currency AtualizarSaldo(Session &sessao, int empresa, int cdven)
{
    Transaction t(sessao);
    procedures::stp_comven(sessao, {{"cdemp", empresa}});
    t.commit();
    // Summed exactly, so the balance is what the entries add up to.
    return Currency::fromRaw(
        sessao
            .scalar(u"SELECT %1 FROM t_comven WHERE cdven = ?"_s.arg(SomaExata(
                        sessao.dialect(), u"CASE WHEN st = 'C' THEN valor WHEN st = 'P' THEN -valor ELSE 0 END"_s)),
                    {cdven})
            .toLongLong());
}

} // namespace vx::sales::relatorios::DesempenhoDeVendas
