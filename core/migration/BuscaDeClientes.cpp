#include "core/migration/BuscaDeClientes.h"

namespace vx {

namespace {

QStringList sqlite()
{
    // The trigram tokenizer folds case itself, so the table holds the
    // columns as stored and any connection (also one without the program's
    // functions) can write t_cli.
    return {
        QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS t_cli_busca USING fts5(decli, fantcli, endcli, "
                       "tokenize = 'trigram')"),
        // Filled once, before the triggers exist; afterwards they keep it.
        QStringLiteral("INSERT INTO t_cli_busca (rowid, decli, fantcli, endcli) SELECT cdcli, decli, fantcli, endcli "
                       "FROM t_cli WHERE NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND "
                       "name = 'tg_cli_busca_ins')"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS tg_cli_busca_ins AFTER INSERT ON t_cli BEGIN "
                       "INSERT INTO t_cli_busca (rowid, decli, fantcli, endcli) "
                       "VALUES (NEW.cdcli, NEW.decli, NEW.fantcli, NEW.endcli); END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS tg_cli_busca_upd AFTER UPDATE OF cdcli, decli, fantcli, endcli "
                       "ON t_cli BEGIN DELETE FROM t_cli_busca WHERE rowid = OLD.cdcli; "
                       "INSERT INTO t_cli_busca (rowid, decli, fantcli, endcli) "
                       "VALUES (NEW.cdcli, NEW.decli, NEW.fantcli, NEW.endcli); END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS tg_cli_busca_del AFTER DELETE ON t_cli BEGIN "
                       "DELETE FROM t_cli_busca WHERE rowid = OLD.cdcli; END"),
    };
}

QStringList postgresql()
{
    // pg_trgm is a trusted extension: the database's owner may install it.
    // It goes into "public" so that every schema of the database finds its
    // operator class by one name; where it already lives elsewhere, that
    // schema is used.
    return {
        QStringLiteral("DO $$ BEGIN CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public; "
                       "EXCEPTION WHEN OTHERS THEN NULL; END $$"),
        QStringLiteral("DO $$ DECLARE esquema text; coluna text; BEGIN "
                       "SELECT n.nspname INTO esquema FROM pg_extension x JOIN pg_namespace n ON n.oid = x.extnamespace "
                       "WHERE x.extname = 'pg_trgm'; "
                       "IF esquema IS NULL THEN RETURN; END IF; "
                       // Only a missing index is built: even IF NOT EXISTS
                       // would lock the table against writers at every login.
                       "FOREACH coluna IN ARRAY ARRAY['decli', 'fantcli', 'endcli'] LOOP "
                       "IF to_regclass('ix_t_cli_trgm_' || coluna) IS NULL THEN "
                       "EXECUTE format('CREATE INDEX %I ON t_cli USING gin (%I %I.gin_trgm_ops)', "
                       "'ix_t_cli_trgm_' || coluna, coluna, esquema); END IF; END LOOP; END $$"),
    };
}

} // namespace

QStringList CriarBuscaDeClientes(const Dialect &dialect)
{
    return dialect.isSQLite() ? sqlite() : postgresql();
}

} // namespace vx
