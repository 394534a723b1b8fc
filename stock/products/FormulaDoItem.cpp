/*
 * Reads the raw materials of a composite item from the formula stored with a sale or a proposal,
 * in AUTOCOD order. The caller's choice picks one of three fixed statements. They agree in the
 * order of their marks and of their seven columns, so one bind and one reading loop serve them
 * all.
 */
#include "stock/products/FormulaDoItem.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx::stock {

using namespace Qt::StringLiterals;

QList<MateriaPrimaDoItem> FormulaDoItem(Session &session, ConsultaDaFormula consulta, int cdorc, int emporc,
                                        const QString &deitem, int empitem)
{
    QString sql;
    switch (consulta) {
    case ConsultaDaFormula::ControleDeProducao:
        // The left join keeps a raw material that has no sale line of its own; its location is
        // then NULL and reads as 0.
        sql = u"SELECT f.MATPRIMA, it.DEITEM, f.UNDMP, f.QTDEMP, f.PRECPRA, s.CDEMP_IV, f.EMPITEMMP "
              "FROM T_FORMULA_PEDIDO f JOIN T_ITENS it ON it.CDITEM = f.MATPRIMA AND it.CDEMP = f.EMPITEMMP "
              "LEFT JOIN T_ITSVEN s ON s.NRVEN_IV = f.NRVEN AND s.EMPVEN = f.EMPVEN AND s.CDITEM_IV = f.MATPRIMA "
              "AND s.EMPITEM = f.EMPITEMMP "
              "WHERE f.NRVEN = ? AND f.EMPVEN = ? AND f.DEITEM_IV = ? AND f.EMPITEM_IV = ? ORDER BY f.AUTOCOD"_s;
        break;
    case ConsultaDaFormula::ItensDaVenda:
        // The location comes from the composite item's own sale line, so a formula row whose line
        // is missing drops out.
        sql = u"SELECT f.MATPRIMA, it.DEITEM, f.UNDMP, f.QTDEMP, f.PRECPRA, s.CDEMP_IV, f.EMPITEMMP "
              "FROM T_FORMULA_PEDIDO f JOIN T_ITENS it ON it.CDITEM = f.MATPRIMA AND it.CDEMP = f.EMPITEMMP "
              "JOIN T_ITSVEN s ON s.REGISTRO = f.ID_ITSVEN AND s.CDITEM_IV = f.CDITEM_IV "
              "WHERE f.NRVEN = ? AND f.EMPVEN = ? AND f.DEITEM_IV = ? AND f.EMPITEM_IV = ? ORDER BY f.AUTOCOD"_s;
        break;
    case ConsultaDaFormula::Proposta:
        sql = u"SELECT f.MATPRIMA, it.DEITEM, f.UNDMP, f.QTDEMP, f.PRECPRA, f.CDEMP, f.EMPITEMMP "
              "FROM T_FORMULA_ORC f JOIN T_ITENS it ON it.CDITEM = f.MATPRIMA AND it.CDEMP = f.EMPITEMMP "
              "WHERE f.CDORC = ? AND f.EMPORC = ? AND f.DEITEM_IV = ? AND f.EMPITEM_IV = ? ORDER BY f.AUTOCOD"_s;
        break;
    }
    QSqlQuery q = session.exec(sql, {cdorc, emporc, deitem, empitem});
    QList<MateriaPrimaDoItem> r;
    // Quantity and price are brought to four places, halves away from zero: 1.00005 becomes
    // 1.0001.
    while (q.next())
        r << MateriaPrimaDoItem{q.value(0).toInt(),
                                q.value(1).toString().trimmed(),
                                q.value(2).toString().trimmed(),
                                Currency::fromVariant(q.value(3)).roundedHalfAwayFromZero(4),
                                Currency::fromVariant(q.value(4)).roundedHalfAwayFromZero(4),
                                q.value(5).toInt(),
                                q.value(6).toInt()};
    return r;
}

} // namespace vx::stock
