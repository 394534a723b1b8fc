#pragma once

#include <QString>

namespace vx {

// On PostgreSQL, the setting of a trigger function whose statements each
// read or write the rows of one key. PL/pgSQL keeps a statement's plan for
// the session; planned while the tables were empty (a new database being
// filled), a scan of the whole table is the cheapest plan and stays the
// plan as the table grows, so a load of n rows costs n². The key's index is
// the right plan at every size, so the planner is held to it.
inline constexpr const char *PlanosPorChave = "SET enable_seqscan = off";

// Gives an existing function that setting when it lacks it; nothing when
// the function does not exist or has it already (so no catalogue write at
// every login). `assinatura` is the function's name with its argument types.
inline QString PlanosPorChaveNaFuncao(const QString &assinatura)
{
    return QStringLiteral("DO $$ BEGIN IF EXISTS (SELECT 1 FROM pg_proc WHERE oid = to_regprocedure('%1') AND NOT "
                          "coalesce('enable_seqscan=off' = ANY (proconfig), false)) THEN ALTER FUNCTION %1 %2; END IF; "
                          "END $$")
        .arg(assinatura, QLatin1String(PlanosPorChave));
}

} // namespace vx
