#include "core/db/EstatisticasDoSQLite.h"

#include "core/db/Session.h"

namespace vx {

namespace {

// SQLite's own guess for a table it has no statistics of.
constexpr const char *LinhasPresumidas = "1000000";


// The rowid tables FTS5 keeps beside each of its virtual tables, recorded
// as smaller than the guess; a row without an index name holds the table's
// row count alone. LIKE ignores the case of ASCII letters itself: the
// schema's text is not copied in lower case for it.
const QString EstatisticasPequenasDasBuscas = QStringLiteral(
    "idx IS NULL AND CAST(stat AS INTEGER) < ? AND tbl IN "
    "(SELECT v.name || s.sufixo FROM sqlite_master v, (SELECT '_data' AS sufixo UNION ALL SELECT '_content' "
    "UNION ALL SELECT '_docsize') s WHERE v.type = 'table' AND v.sql LIKE 'create virtual table%using "
    "fts5%')");

bool TemEstatisticas(Session &session)
{
    return session.dialect().isSQLite()
           && session
                      .scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_stat1'"))
                      .toInt()
                  != 0;
}

} // namespace

bool CorrigirEstatisticasDasBuscas(Session &session)
{
    if (!TemEstatisticas(session))
        return false;
    const int corrigidas = session.command(QStringLiteral("UPDATE sqlite_stat1 SET stat = ? WHERE ") + EstatisticasPequenasDasBuscas,
                                           {QString::fromLatin1(LinhasPresumidas),
                                            QString::fromLatin1(LinhasPresumidas).toLongLong()});
    if (corrigidas == 0)
        return false;
    // The planner keeps the statistics it read until they are loaded again.
    session.command(QStringLiteral("ANALYZE sqlite_master"));
    return true;
}

bool EstatisticasDasBuscasACorrigir(Session &session)
{
    return TemEstatisticas(session)
           && session
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE ") + EstatisticasPequenasDasBuscas,
                              {QString::fromLatin1(LinhasPresumidas).toLongLong()})
                      .toLongLong()
                  > 0;
}

void AnalisarSQLite(Session &session)
{
    if (!session.dialect().isSQLite())
        return;
    session.command(QStringLiteral("ANALYZE"));
    CorrigirEstatisticasDasBuscas(session);
}

} // namespace vx
