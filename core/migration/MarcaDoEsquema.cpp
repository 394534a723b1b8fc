#include "core/migration/MarcaDoEsquema.h"

#include "core/db/Session.h"
#include <QSqlQuery>

namespace vx::MarcaDoEsquema {

namespace {

bool temTabela(Session &session)
{
    if (session.dialect().isSQLite())
        return session.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                              {QLatin1String(Tabela)})
                   .toInt()
               > 0;
    return session
        .scalar(QStringLiteral("SELECT to_regclass(quote_ident(current_schema()) || '.t_marca_do_esquema') IS NOT NULL"))
        .toBool();
}

// Every catalog row that describes an object of the schema, by its id and
// the transaction that wrote it: any change of a table, column, default,
// key, index, view, trigger or function writes a new version of its row (or
// takes it away), and what the statistics and VACUUM write in place keeps it.
// The extensions (the trigram search's) are the database's. Summed as
// 64-bit hashes, in no order: a sort of every column's row would cost more
// than the rest of the connect.
const QString CatalogoDoPostgreSQL = QStringLiteral(
    "WITH ns AS (SELECT oid FROM pg_namespace WHERE nspname = current_schema()), "
    "rel AS (SELECT c.oid, c.xmin FROM pg_class c WHERE c.relnamespace = (SELECT oid FROM ns)) "
    "SELECT count(*) || '/' || sum(hashtextextended(x, 0)) FROM ("
    "SELECT 'c' || oid || ':' || xmin AS x FROM rel "
    "UNION ALL SELECT 'a' || a.attrelid || '.' || a.attnum || ':' || a.xmin FROM pg_attribute a "
    "JOIN rel ON rel.oid = a.attrelid WHERE a.attnum > 0 "
    "UNION ALL SELECT 'd' || d.oid || ':' || d.xmin FROM pg_attrdef d JOIN rel ON rel.oid = d.adrelid "
    "UNION ALL SELECT 't' || t.oid || ':' || t.xmin FROM pg_trigger t JOIN rel ON rel.oid = t.tgrelid "
    "UNION ALL SELECT 'r' || r.oid || ':' || r.xmin FROM pg_rewrite r JOIN rel ON rel.oid = r.ev_class "
    "UNION ALL SELECT 'i' || i.indexrelid || ':' || i.xmin FROM pg_index i JOIN rel ON rel.oid = i.indrelid "
    "UNION ALL SELECT 'k' || k.oid || ':' || k.xmin FROM pg_constraint k WHERE k.connamespace = (SELECT oid FROM ns) "
    "UNION ALL SELECT 'p' || p.oid || ':' || p.xmin FROM pg_proc p WHERE p.pronamespace = (SELECT oid FROM ns) "
    "UNION ALL SELECT 'e' || e.oid || ':' || e.xmin FROM pg_extension e) s");

} // namespace

QString DoPrograma(const QString &versao)
{
    return versao.trimmed() + u'/' + QLatin1String(ResumoDasFontes());
}

QString DoBanco(Session &session)
{
    if (session.dialect().isSQLite())
        return DoSQLite(session.scalar(QStringLiteral("PRAGMA schema_version")));
    return QStringLiteral("pg:") + session.scalar(CatalogoDoPostgreSQL).toString();
}

QString DoSQLite(const QVariant &versaoDoEsquema)
{
    return QStringLiteral("sqlite:") + versaoDoEsquema.toString();
}

bool ConfereLida(qint64 linhas, const QString &programa, const QString &banco, const QString &versao,
                 const QString &doBanco)
{
    return linhas == 1 && programa == DoPrograma(versao) && banco == doBanco;
}

bool Confere(Session &session, const QString &versao)
{
    if (!temTabela(session))
        return false;
    QSqlQuery q = session.exec(QStringLiteral("SELECT PROGRAMA, BANCO FROM %1").arg(QLatin1String(Tabela)));
    if (!q.next())
        return false;
    const QString programa = q.value(0).toString();
    const QString banco = q.value(1).toString();
    const qint64 linhas = q.next() ? 2 : 1; // more than one row is no mark
    q.finish();
    return ConfereLida(linhas, programa, banco, versao, DoBanco(session));
}

void Gravar(Session &session, const QString &versao)
{
    RequireTransaction(session, "A marca do esquema");
    // IF NOT EXISTS: another terminal checking at the same moment may
    // have made it since.
    if (!temTabela(session))
        session.command(
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (PROGRAMA VARCHAR(200) NOT NULL, BANCO VARCHAR(200) NOT NULL)")
                .arg(QLatin1String(Tabela)));
    // Read after the table's own creation, the last change of the schema.
    const QString banco = DoBanco(session);
    session.command(QStringLiteral("DELETE FROM %1").arg(QLatin1String(Tabela)));
    session.command(QStringLiteral("INSERT INTO %1 (PROGRAMA, BANCO) VALUES (?, ?)").arg(QLatin1String(Tabela)),
                    {DoPrograma(versao), banco});
}

void Apagar(Session &session)
{
    if (temTabela(session))
        session.command(QStringLiteral("DELETE FROM %1").arg(QLatin1String(Tabela)));
}

} // namespace vx::MarcaDoEsquema
