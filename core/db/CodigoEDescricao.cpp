/*
 * Runs a query through the session and copies its first two columns into a list, trimming the text
 * on request; a query without rows gives an empty list.
 */
#include "core/db/CodigoEDescricao.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx {

QList<CodigoEDescricao> LerCodigosEDescricoes(Session &session, const QString &sql, const QVariantList &valores,
                                              DescricaoLida descricao)
{
    QList<CodigoEDescricao> linhas;
    QSqlQuery q = session.exec(sql, valores);
    while (q.next()) {
        QString texto = q.value(1).toString();
        if (descricao == DescricaoLida::Aparada)
            texto = texto.trimmed();
        linhas.append({q.value(0).toLongLong(), texto});
    }
    return linhas;
}

} // namespace vx
