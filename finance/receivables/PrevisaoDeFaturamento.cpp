/*
 * Forecasts, for each instalment of a payment condition, the invoice amount due and the cash
 * position up to that date. The instalments are read first, then one query per instalment sums
 * open receivables, cheques and payables. The windows all start today and are cumulative, so a
 * later row includes what the earlier ones counted.
 */
#include "finance/receivables/PrevisaoDeFaturamento.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

QList<LinhaDaPrevisao> PrevisaoDeFaturamento(Session &session, int fpgto, Currency valor, const QDate &hoje)
{
    QList<LinhaDaPrevisao> out;
    QSqlQuery q = session.exec(u"SELECT DIASVENCTO, PERCPARC FROM T_FPGTO2 WHERE CDFPGTO = ? ORDER BY DIASVENCTO, "
                               "SEQPARC"_s,
                               {fpgto});
    struct Parcela
    {
        int dias;
        Currency percentual;
    };
    QList<Parcela> parcelas;
    // The instalments are gathered in full and the cursor closed before the per-instalment queries
    // run.
    while (q.next())
        parcelas << Parcela{q.value(0).toInt(), sql::money(q.value(1))};
    q.finish();
    const QVariant inicio = sql::bind(hoje.startOfDay());
    for (const Parcela &p : parcelas) {
        LinhaDaPrevisao l;
        l.pagarAte = hoje.addDays(p.dias);
        // Each row is rounded on its own: three instalments of 33.33% on 100.00 give 33.33 each,
        // 99.99 in all.
        l.valorFatura = (p.percentual * valor / 100).roundedHalfAwayFromZero(2);
        // The upper bound is the start of the next day and is exclusive, so a title stored with a
        // time on the due day still counts. With today 10 March and 30 days, the window runs up
        // to, but not including, 10 April.
        const QVariant fim = sql::bind(l.pagarAte.addDays(1).startOfDay());
        QSqlQuery s = session.exec(
            u"SELECT (SELECT SUM(VALTIT - COALESCE(PCTIT, 0)) FROM T_REC WHERE STATIT = 'A' AND VENTIT >= ? AND "
            "VENTIT < ?), (SELECT SUM(VALOR) FROM T_CHEQUES WHERE COALESCE(STATUS, 'A') IN ('A', '') AND VENCTO >= ? "
            "AND VENCTO < ?), (SELECT SUM(VALTIT - COALESCE(PCTIT, 0)) FROM T_PAG WHERE STATIT = 'A' AND VENTIT >= ? "
            "AND VENTIT < ?)"_s,
            {inicio, fim, inicio, fim, inicio, fim});
        if (s.next()) {
            l.prReceber = sql::money(s.value(0));
            l.cheques = sql::money(s.value(1));
            l.prPagar = sql::money(s.value(2));
        }
        l.saldo = l.prReceber + l.cheques - l.prPagar;
        out << l;
    }
    return out;
}

} // namespace vx::finance
