#include "core/db/ChaveExplicita.h"

#include "core/db/Session.h"

namespace vx {

void AvancarIdentidade(Session &session, const QString &tabela, const QString &coluna)
{
    if (!session.dialect().isPostgreSQL())
        return;
    // The table name is read as an identifier (folded to lower case), the
    // column name as it is written: both as the catalogue keeps them. The
    // sequence's own last value counts too, so a key handed out meanwhile
    // is never given again.
    session.scalar(QStringLiteral("SELECT setval(s.seq, GREATEST(k.maior, COALESCE(pg_sequence_last_value(s.seq), 0))) "
                                  "FROM (SELECT CAST(pg_get_serial_sequence(?, ?) AS regclass) AS seq) s, "
                                  "(SELECT MAX(%2) AS maior FROM %1) k WHERE k.maior IS NOT NULL")
                       .arg(session.dialect().quoteIdentifier(tabela.toLower()),
                            session.dialect().quoteIdentifier(coluna.toLower())),
                   {tabela.toLower(), coluna.toLower()});
}

} // namespace vx
