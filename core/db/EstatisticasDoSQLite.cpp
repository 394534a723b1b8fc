#include "core/db/EstatisticasDoSQLite.h"

#include "core/db/Session.h"

namespace vx {

namespace {

// SQLite's own guess for a table it has no statistics of.
constexpr const char *LinhasPresumidas = "1000000";


// The rowid tables FTS5 keeps beside each of its virtual tables, recorded
// as smaller than the guess; a row without an index name holds the table's
// row count alone. The row's own name is tested first (GLOB, as IN, takes
// the names as stored) and the schema's table is read only for a row so
// named: a LIKE over every object's SQL at each check was most of its cost.
// A second start has no such row (the counts corrected are not small), so
// the check costs it a pass over the statistics alone. LIKE ignores the
// case of ASCII letters itself: the schema's text is not copied in lower
// case for it.
const QString EstatisticasPequenasDasBuscas =
    QStringLiteral("idx IS NULL AND CAST(stat AS INTEGER) < %1 AND (tbl GLOB '*_data' OR tbl GLOB '*_content' OR "
                   "tbl GLOB '*_docsize') AND EXISTS (SELECT 1 FROM sqlite_master v WHERE v.type = 'table' AND "
                   "sqlite_stat1.tbl IN (v.name || '_data', v.name || '_content', v.name || '_docsize') AND v.sql LIKE "
                   "'create virtual table%using fts5%')")
        .arg(QLatin1String(LinhasPresumidas));

const QString ContarEstatisticasPequenasDasBuscas =
    QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE ") + EstatisticasPequenasDasBuscas;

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
                                           {QString::fromLatin1(LinhasPresumidas)});
    if (corrigidas == 0)
        return false;
    // The planner keeps the statistics it read until they are loaded again.
    session.command(QStringLiteral("ANALYZE sqlite_master"));
    return true;
}

bool EstatisticasDasBuscasACorrigir(Session &session)
{
    return TemEstatisticas(session) && session.scalar(ContarEstatisticasPequenasDasBuscas).toLongLong() > 0;
}

const QString &ContagemDasEstatisticasDasBuscasACorrigir()
{
    return ContarEstatisticasPequenasDasBuscas;
}

void AnalisarSQLite(Session &session)
{
    if (!session.dialect().isSQLite())
        return;
    session.command(QStringLiteral("ANALYZE"));
    CorrigirEstatisticasDasBuscas(session);
}

} // namespace vx
