/*
 * Loads and saves one row of T_CLASFIS by its AUTOCOD key. The load fills autocod from the row,
 * and the save reads that same field to choose between insert and update, so an edited record must
 * carry it unchanged.
 */
#include "stock/products/ClassificacaoFiscal.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

namespace vx::stock {

std::optional<ClassificacaoFiscal> CarregarClassificacaoFiscal(Session &session, int autocod)
{
    QSqlQuery q = session.exec(QStringLiteral("SELECT AUTOCOD, CODCLA, DECLAS, REST_ICMS FROM T_CLASFIS WHERE AUTOCOD = ?"),
                               {autocod});
    if (!q.next())
        return std::nullopt;
    ClassificacaoFiscal c;
    c.autocod = q.value(0).toInt();
    c.codcla = q.value(1).toString();
    c.declas = q.value(2).toString();
    c.restIcms = Currency::fromVariant(q.value(3));
    q.finish();
    return c;
}

int SalvarClassificacaoFiscal(Session &session, const ClassificacaoFiscal &c)
{
    const QVariant reducao = c.restIcms.toVariant();
    if (c.autocod == 0)
        return session
            .scalar(QStringLiteral("INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS) VALUES (?, ?, ?) RETURNING AUTOCOD"),
                    {c.codcla, c.declas, reducao})
            .toInt();
    // The count of changed rows shows whether the key still exists. When the row was deleted after
    // loading, the count is 0 and the save throws instead of returning a dead key.
    if (session.command(QStringLiteral("UPDATE T_CLASFIS SET CODCLA = ?, DECLAS = ?, REST_ICMS = ? WHERE AUTOCOD = ?"),
                        {c.codcla, c.declas, reducao, c.autocod})
        != 1)
        throw Error(QStringLiteral("A classificação fiscal %1 não existe mais.").arg(c.codcla));
    return c.autocod;
}

} // namespace vx::stock
