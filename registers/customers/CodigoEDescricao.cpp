/*
 * Runs a query whose first column is a code and second a description, and lists the rows in the
 * order the SQL returns them.
 */
#include "registers/customers/CodigoEDescricao.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx::registers {

QList<CodigoEDescricao> LerCodigosEDescricoes(Session &session, const QString &sql, const QVariantList &valores)
{
    QList<CodigoEDescricao> linhas;
    QSqlQuery q = session.exec(sql, valores);
    while (q.next())
        linhas.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return linhas;
}

} // namespace vx::registers
