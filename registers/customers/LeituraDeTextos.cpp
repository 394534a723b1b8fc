/*
 * Runs one query with its bound values and collects the first column row by row; no rows give an
 * empty list.
 */
#include "registers/customers/LeituraDeTextos.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx::registers {

QStringList LerTextos(Session &session, const QString &sql, const QVariantList &valores)
{
    QStringList textos;
    QSqlQuery q = session.exec(sql, valores);
    while (q.next())
        textos.append(q.value(0).toString().trimmed());
    return textos;
}

} // namespace vx::registers
