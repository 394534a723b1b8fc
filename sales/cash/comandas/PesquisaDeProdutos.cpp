/*
 * Runs the product search as one query whose SQL text and bound values grow side by side, then
 * copies the rows into ProdutoDaPesquisa by column position. Values must be appended in the order
 * their question marks stand in the finished text: city, company, then search text.
 */
#include "sales/cash/comandas/PesquisaDeProdutos.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx::sales {

QList<ProdutoDaPesquisa> PesquisarProdutos(Session &s, const QString &texto, bool primeira, int empresa,
                                           int ibgeDaEmpresa, int ibgeDaMatriz)
{
    const bool outraCidade = ibgeDaEmpresa != ibgeDaMatriz;
    QString sql = QStringLiteral(
        "SELECT I.CDEMP, I.DEITEM, I.CDITEM, I.BARCODEIT, %1, "
        "(SELECT SUM(S.SALDO) FROM T_SALDOIT S WHERE S.CDITEM = I.CDITEM AND S.EMPITEM = I.CDEMP) "
        "FROM T_ITENS I %2 WHERE (COALESCE(I.EMPIT, 0) = 0 OR I.EMPIT = ?)");
    // In the same city the join is left out altogether, and with it the question mark for the
    // city, so that value is bound only when outraCidade is true.
    sql = sql.arg(outraCidade ? QStringLiteral("P.PRECO") : QStringLiteral("I.PRECO"),
                  outraCidade ? QStringLiteral("JOIN T_CUSTOCID P ON P.CDITEM = I.CDITEM AND P.EMPITEM = I.CDEMP "
                                               "AND P.CODIBGE = ?")
                              : QString());
    QVariantList valores;
    if (outraCidade)
        valores << ibgeDaEmpresa;
    valores << empresa;
    // The leading blank stays in the pattern: " cola" becomes "% cola%", which finds "COCA COLA".
    if (primeira && texto.startsWith(u' ')) {
        sql += QStringLiteral(" AND (UPPER(I.DEITEM) LIKE UPPER(?) OR UPPER(I.COD_DO_FAB) LIKE UPPER(?) OR "
                              "UPPER(I.OBSITEM) LIKE UPPER(?)) ORDER BY I.DEITEM, I.CDITEM");
        const QString padrao = u'%' + texto + u'%';
        // An empty text on opening also comes here, with "%" as its pattern.
        valores << padrao << padrao << padrao;
    } else if (primeira || !texto.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(I.DEITEM) LIKE UPPER(?)");
        sql += primeira ? QStringLiteral(" ORDER BY I.DEITEM, I.CDITEM") : QStringLiteral(" ORDER BY I.CDEMP, I.CDITEM");
        valores << texto + u'%';
    } else {
        sql += QStringLiteral(" ORDER BY I.CDEMP, I.CDITEM");
    }
    QSqlQuery q = s.exec(sql, valores);
    QList<ProdutoDaPesquisa> out;
    while (q.next()) {
        ProdutoDaPesquisa p;
        p.cdemp = q.value(0).toInt();
        p.deitem = q.value(1).toString().trimmed();
        p.cditem = q.value(2).toInt();
        p.barcodeit = q.value(3).toString().trimmed();
        p.preco = Currency::fromVariant(q.value(4));
        // SUM gives null when there are no rows and 0 when the rows cancel out; temSaldo keeps the
        // two apart.
        p.temSaldo = !q.value(5).isNull();
        p.saldo = Currency::fromVariant(q.value(5));
        out << p;
    }
    return out;
}

} // namespace vx::sales
