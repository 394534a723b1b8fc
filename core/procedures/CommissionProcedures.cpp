/*
 * Recomputes the commission stored on sales with a single UPDATE per call, so no sale is loaded
 * into memory. Both procedures share one SQL expression, evaluated for each sale row being
 * updated; they differ in which rows they select and in the extra condition they put into that
 * expression.
 */
#include "core/procedures/CommissionProcedures.h"

#include "core/db/Session.h"

namespace vx::procedures {

namespace {

constexpr ParamDecl RecalcCom[] = {pInt("ven"), pInt("venda")};

// The commission of the T_VENDAS row being updated (decimal divisions: SQLite
// divides whole numbers as integers); `otherTypes` (an SQL condition over
// that row) decides whether types "V" and "G" count.
QString saleCommission(const QString &otherTypes)
{
    // Two units at 50.00 with 10 % discount and a percentage of 5 give 100 × 0.9 × 0.05 = 4.50.
    // Rounding happens once, on the sale's sum. A sale without counting items, or whose
    // salesperson has no row, gets 0 and not null.
    return QStringLiteral(
               "ROUND(COALESCE((SELECT SUM(I.PRECPRA_IV * I.QTDESOL_IV * (1 - COALESCE(I.PERDES_IV, 0) / 100.0) * "
               "(CASE WHEN VE.TPCOMVEN = 'I' THEN COALESCE((SELECT MAX(IT.PERCOM) FROM T_ITENS IT WHERE IT.CDITEM = "
               "I.CDITEM_IV AND IT.CDEMP = I.EMPITEM), 0) "
               "WHEN VE.TPCOMVEN = 'V' %1 THEN COALESCE(VE.PCOMVEN, 0) "
               "WHEN VE.TPCOMVEN = 'G' %1 THEN COALESCE((SELECT MAX(G.PERCCOMGRU) FROM T_GRITENS G WHERE G.CDGRU = "
               "I.CDGRU_IV), 0) ELSE 0 END) / 100.0) FROM T_ITSVEN I JOIN T_VENDE VE ON VE.CDVEN = T_VENDAS.CDVEN_V "
               "WHERE I.NRVEN_IV = T_VENDAS.NRVEN_V AND I.EMPVEN = T_VENDAS.CDEMP_V AND COALESCE(I.MP, 'N') <> 'S'), 0), 2)")
        .arg(otherTypes);
}

} // namespace

int recalculateCommissionsSince(Session &s, const QDateTime &start)
{
    RequireTransaction(s, "CalculaComissao");
    return s.command(QStringLiteral("UPDATE T_VENDAS SET COMVEN_V = %1 WHERE DTEFETIV >= ? AND COALESCE(STATUS_V, '') "
                                    "<> 'C' AND CDVEN_V IN (SELECT CDVEN FROM T_VENDE WHERE ATIVOSN = 'S')")
                         .arg(saleCommission(QString())),
                     {start});
}

int stp_RecalcCom(Session &s, const Parameters &in)
{
    RequireTransaction(s, "stp_RecalcCom");
    const Arguments a("stp_RecalcCom", RecalcCom, in);
    // A company without a row, or with a null flag, is read as 'N', so types "V" and "G" still
    // count.
    const QString byMarkUp = QStringLiteral(
        "AND COALESCE((SELECT MAX(E.COMISSAOPORMARKUP) FROM T_EMP E WHERE E.CDEMP = T_VENDAS.CDEMP_V), 'N') <> 'S'");
    // The values follow the placeholders, sale first, which is the reverse of the declared
    // parameters.
    return s.command(QStringLiteral("UPDATE T_VENDAS SET COMVEN_V = %1 WHERE NRVEN_V = ? AND CDVEN_V = ?")
                         .arg(saleCommission(byMarkUp)),
                     {a.toInt("venda"), a.toInt("ven")});
}

} // namespace vx::procedures
