#include "core/procedures/Maintenance.h"

#include "core/db/EstatisticasDoSQLite.h"
#include "core/db/Session.h"

namespace vx::procedures {

QStringList stp_ReindexBD(Session &s)
{
    QStringList tables;
    {
        const QString list = s.dialect().isSQLite()
                                 ? QStringLiteral("SELECT 'main', name FROM sqlite_master WHERE type = 'table' AND "
                                                  "name NOT LIKE 'sqlite_%' ORDER BY name")
                                 : QStringLiteral("SELECT table_schema, table_name FROM information_schema.tables "
                                                  "WHERE table_type = 'BASE TABLE' AND table_schema = current_schema() "
                                                  "ORDER BY table_name");
        QSqlQuery q = s.exec(list);
        while (q.next())
            tables << q.value(0).toString() + u'\x1f' + q.value(1).toString();
        q.finish();
    }
    QStringList messages;
    QStringList quotedNames;
    for (const QString &entry : tables) {
        const QString schema = entry.section(u'\x1f', 0, 0);
        const QString table = entry.section(u'\x1f', 1);
        messages << QStringLiteral("Rebuilding Indexes: [%1].[%2]").arg(schema, table);
        // Names come from the catalogue; quoted as identifiers all the same.
        QString quoted = table;
        quoted.replace(u'"', QStringLiteral("\"\""));
        quoted = u'"' + quoted + u'"';
        quotedNames << quoted;
        s.command(QStringLiteral("REINDEX %1%2").arg(s.dialect().isSQLite() ? QString() : QStringLiteral("TABLE "), quoted));
    }
    if (s.dialect().isSQLite())
        AnalisarSQLite(s);
    else if (!quotedNames.isEmpty())
        // The shop's own tables only: a bare ANALYZE walks every table of the
        // database the role can read, and fails when another schema drops one
        // while it runs.
        s.command(QStringLiteral("ANALYZE ") + quotedNames.join(QStringLiteral(", ")));
    messages << QStringLiteral("Índices reconstruídos e estatísticas atualizadas em %1 tabelas.").arg(tables.size());
    return messages;
}

} // namespace vx::procedures
