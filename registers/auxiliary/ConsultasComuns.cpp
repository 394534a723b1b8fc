/*
 * Helpers that put SQL text together for the registers and read back a plain list of strings.
 */
#include "registers/auxiliary/ConsultasComuns.h"

#include "core/db/Session.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

QString Onde(const QStringList &condicoes)
{
    return condicoes.isEmpty() ? QString() : u" WHERE "_s + condicoes.join(u" AND "_s);
}

QStringList TextosDistintos(Session &session, const QString &tabela, const QString &coluna)
{
    QStringList r;
    // Names cannot be bound as parameters, so arg() writes them in; NULL counts as blank.
    QSqlQuery q = session.exec(
        u"SELECT DISTINCT TRIM(%2) FROM %1 WHERE COALESCE(TRIM(%2), '') <> '' ORDER BY 1"_s.arg(tabela, coluna));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace vx::registers
