/*
 * Reads two lists for the sales reports: the orders still pending, as a database view selects
 * them, and the receipts issued, narrowed by a filter. Both run one query and copy its rows into
 * plain structs, trimming the text and converting money and dates through the SqlSupport helpers.
 * Columns are read by position, so the SELECT lists and the indexes must change together.
 */
#include "sales/reports/PedidosPendentes.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "sales/reports/PeriodoDaConsulta.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace sql = procedures::sql;

// Which orders count as pending is decided inside the view; this adds just the order by number and
// company.
QList<PedidoNaoFaturado> PedidosNaoFaturados(Session &s)
{
    QSqlQuery q = s.exec(u"SELECT cdemp_v, nrven_v, emisven_v, cdcli_v, decli, deven, totven_v, defpg, nrnfven_v, "
                         "status_v, Receber FROM viewpedidosnaofaturados ORDER BY nrven_v, cdemp_v"_s);
    QList<PedidoNaoFaturado> r;
    while (q.next()) {
        PedidoNaoFaturado p;
        p.cdemp = q.value(0).toInt();
        p.nrven = q.value(1).toLongLong();
        p.emissao = sql::dateTime(q.value(2));
        p.cdcli = q.value(3).toInt();
        p.cliente = q.value(4).toString().trimmed();
        p.vendedor = q.value(5).toString().trimmed();
        p.total = sql::money(q.value(6));
        p.condicao = q.value(7).toString().trimmed();
        p.nota = q.value(8).toString().trimmed();
        p.status = q.value(9).toString().trimmed();
        p.receber = sql::money(q.value(10));
        r << p;
    }
    return r;
}

QList<ReciboEmitido> RecibosEmitidos(Session &s, const FiltroDeRecibos &f)
{
    // Starts from a true condition so that every filter can be appended with AND, its value going
    // into the list at the same moment.
    QString w = u"1 = 1"_s;
    QVariantList v;
    LimitarPeriodo(w, v, u"data"_s, f.de, f.ate);
    // Zero, the default, means any receipt number.
    if (f.recibo > 0) {
        w += u" AND recno = ?"_s;
        v << f.recibo;
    }
    if (!f.cliente.trimmed().isEmpty()) {
        // The name is bound as a pattern, and the escape character is a single backslash in the
        // SQL; it has to agree with the one LikeContendo writes.
        w += u" AND "_s + s.dialect().ciLike(u"decli"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << LikeContendo(f.cliente);
    }
    // The sort text is picked from fixed strings because a column name cannot be a bound value.
    // The receipt number breaks ties between equal names or dates.
    const QString ordem = f.ordem == FiltroDeRecibos::Ordem::Cliente ? u"decli, recno"_s
                          : f.ordem == FiltroDeRecibos::Ordem::Recibo ? u"recno"_s
                                                                       : u"data, recno"_s;
    QSqlQuery q = s.exec(u"SELECT recno, data, decli, cnpjcpf, ref1, ref2, ref3, valor, cdusu FROM t_recibo WHERE %1 "
                         "ORDER BY %2"_s.arg(w, ordem),
                         v);
    // The values below follow the member order of ReciboEmitido, where cdusu stands before valor,
    // hence index 8 before 7.
    QList<ReciboEmitido> r;
    while (q.next())
        r << ReciboEmitido{q.value(0).toInt(),           sql::dateTime(q.value(1)),    q.value(2).toString().trimmed(),
                           q.value(3).toString().trimmed(), q.value(4).toString().trimmed(),
                           q.value(5).toString().trimmed(), q.value(6).toString().trimmed(),
                           q.value(8).toString().trimmed(), sql::money(q.value(7))};
    return r;
}

} // namespace vx::sales::relatorios
