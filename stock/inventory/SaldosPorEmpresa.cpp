/*
 * Lists a product's stock company by company and saves the two settings kept on its balance row,
 * the picking address and the minimum stock. Both functions work on T_SALDOIT: the list copes with
 * a company that has no row there, and the save creates one.
 */
#include "stock/inventory/SaldosPorEmpresa.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"

using namespace Qt::StringLiterals;

namespace vx::stock {

// The first two bindings feed the reservation subselect, which comes before the join in the SQL
// text; the last two feed the join. The product tests sit in the ON clause because in a WHERE they
// would drop the companies without a row.
QList<SaldoDaEmpresa> SaldosPorEmpresa(Session &s, qint64 cditem, qint64 empitem)
{
    // What is reserved in a company's row is what that company asked for
    // (`empsolic`), whichever store's stock holds it.
    QSqlQuery q = s.exec(u"SELECT E.CDEMP, E.APELIDO, COUNT(S.CDSALDOIT), COALESCE(SUM(S.SALDO), 0), "
                         "COALESCE(SUM(S.SALDO * I.PESOBR), 0), MAX(S.ENDEST), MAX(S.ESTMIN), "
                         "(SELECT COALESCE(SUM(R.QTDE), 0) FROM T_ITRESERV R WHERE R.CDITEM = ? AND R.EMPITEM = ? "
                         "AND R.ST = 'A' AND R.EMPSOLIC = E.CDEMP) "
                         "FROM T_EMP E LEFT JOIN T_SALDOIT S ON S.CDEMP = E.CDEMP AND S.CDITEM = ? AND "
                         "S.EMPITEM = ? LEFT JOIN T_ITENS I ON I.CDITEM = S.CDITEM AND I.CDEMP = S.EMPITEM "
                         "GROUP BY E.CDEMP, E.APELIDO ORDER BY E.CDEMP"_s,
                         {cditem, empitem, cditem, empitem});
    QList<SaldoDaEmpresa> r;
    while (q.next()) {
        SaldoDaEmpresa e;
        e.cdemp = q.value(0).toLongLong();
        e.apelido = q.value(1).toString();
        // COUNT over a joined column skips nulls, so a company the left join found no row for
        // gives 0.
        e.temSaldo = q.value(2).toInt() > 0;
        e.qtde = ValorDaCelula(q.value(3));
        e.peso = ValorDaCelula(q.value(4));
        e.endest = q.value(5).toString();
        e.estmin = ValorDaCelula(q.value(6));
        // Reservations count only where the company holds a balance row of
        // the product: without one it has nothing reserved nor available.
        if (e.temSaldo)
            e.reservado = ValorDaCelula(q.value(7));
        r << e;
    }
    return r;
}

void GravarEnderecoEMinimo(Session &s, qint64 cdemp, qint64 cditem, qint64 empitem, const QString &endest,
                           Currency estmin)
{
    // Update and insert share one transaction, and the address is cut ahead of both so either path
    // stores the same text.
    Transaction tx(s);
    const QString endereco = endest.left(20);
    const int n = s.command(u"UPDATE T_SALDOIT SET ESTMIN = ?, ENDEST = ? WHERE CDITEM = ? AND CDEMP = ? AND EMPITEM = ?"_s,
                            {estmin.toVariant(), endereco, cditem, cdemp, empitem});
    if (n == 0)
        s.command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO, ESTMIN, ENDEST) VALUES (?, ?, ?, 0, ?, ?)"_s,
                  {cdemp, cditem, empitem, estmin.toVariant(), endereco});
    tx.commit();
}

} // namespace vx::stock
