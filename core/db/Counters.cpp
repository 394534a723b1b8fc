/*
 * Hands out sequential numbers from one table row per counter. Both functions demand a transaction
 * first, then advance the row and read the new value in a single UPDATE with RETURNING, so no
 * other writer can slip in between the two. They differ in how a missing row starts and in whether
 * a floor can push the value up.
 */
#include "core/db/Counters.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"

namespace vx::Counters {

QString createTableSql(const Dialect &dialect)
{
    Q_UNUSED(dialect);
    // The primary key on NOME is what the ON CONFLICT (NOME) clauses below rely on.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (NOME VARCHAR(60) NOT NULL PRIMARY KEY, VALOR BIGINT NOT NULL)")
        .arg(QLatin1String(Table));
}

qint64 next(Session &session, const QString &name, const QString &seedSql)
{
    RequireTransaction(session, "A numeração sequencial");
    const QString advance =
        QStringLiteral("UPDATE %1 SET VALOR = VALOR + 1 WHERE NOME = ? RETURNING VALOR").arg(QLatin1String(Table));
    // The second pass serves a counter's first use: with a seed of 41 the first UPDATE finds no
    // row, the INSERT stores 41 and the second UPDATE returns 42.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlQuery q = session.exec(advance, {name});
        if (q.next()) {
            const qint64 value = q.value(0).toLongLong();
            q.finish();
            return value;
        }
        q.finish();
        qint64 seed = 0;
        if (!seedSql.isEmpty())
            seed = session.scalar(seedSql).toLongLong();
        // A concurrent first use may insert the row first; the UPDATE that
        // follows then waits for it and continues from its value.
        session.command(QStringLiteral("INSERT INTO %1 (NOME, VALOR) VALUES (?, ?) ON CONFLICT (NOME) DO NOTHING")
                            .arg(QLatin1String(Table)),
                        {name, seed});
    }
    throw DbError(QStringLiteral("Não foi possível obter o próximo número de %1.").arg(name));
}

qint64 nextAbove(Session &session, const QString &name, qint64 floor)
{
    RequireTransaction(session, "A numeração sequencial");
    const QString table = QLatin1String(Table);
    // An existing row is left alone here. With floor 50, the UPDATE below turns a stored 47 into
    // 51 and a stored 60 into 61.
    session.command(QStringLiteral("INSERT INTO %1 (NOME, VALOR) VALUES (?, ?) ON CONFLICT (NOME) DO NOTHING").arg(table),
                    {name, floor});
    // The row lock orders concurrent writers: the second waits and then
    // goes on from the first one's number.
    QSqlQuery q = session.exec(
        QStringLiteral("UPDATE %1 SET VALOR = (CASE WHEN VALOR < ? THEN ? ELSE VALOR END) + 1 WHERE NOME = ? "
                       "RETURNING VALOR")
            .arg(table),
        {floor, floor, name});
    if (!q.next())
        throw DbError(QStringLiteral("Não foi possível obter o próximo número de %1.").arg(name));
    const qint64 value = q.value(0).toLongLong();
    q.finish();
    return value;
}

} // namespace vx::Counters
