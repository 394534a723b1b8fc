#include "core/migration/BuscaDeProdutos.h"

#include "core/migration/BuscaPorTrigramas.h"

namespace vx {

namespace {

const char *const Colunas[] = {"deitem", "mrcitem", "cod_do_fab", "barcodeit"};

// The "busca" value of a row of t_itens.
QString busca()
{
    QStringList partes;
    for (const char *c : Colunas)
        partes << QStringLiteral("chr(%1) || coalesce(lower(%2), '')")
                      .arg(int(SeparadorDaBuscaDeProdutos))
                      .arg(QLatin1String(c));
    return partes.join(QStringLiteral(" || "));
}

QStringList tabelaNoPostgreSQL()
{
    const QString linha = QStringLiteral("cditem, deitem, ativosn, busca");
    return {
        // Built, or built again, only while the trigger that keeps it is
        // missing: a login that finds it leaves the table and t_itens
        // unlocked. The lock keeps writers out between the fill and the
        // trigger; the function takes the schema it is made in, so that a
        // writer whose search path differs keeps the same table.
        // The trigger copies each code a row had and has from t_itens as the
        // statement left it (an after-row trigger sees the whole statement's
        // changes), so that an update moving codes among products, in any
        // order, leaves one row per product.
        QStringLiteral(
            "DO $do$ BEGIN "
            "IF to_regclass('t_itens_busca') IS NOT NULL AND EXISTS (SELECT 1 FROM pg_trigger "
            "WHERE tgrelid = to_regclass('t_itens') AND tgname = 'tg_itens_busca') THEN RETURN; END IF; "
            "LOCK TABLE t_itens IN SHARE ROW EXCLUSIVE MODE; "
            "CREATE TABLE IF NOT EXISTS t_itens_busca (cditem bigint PRIMARY KEY, deitem text, ativosn text, "
            "busca text NOT NULL); "
            "CREATE OR REPLACE FUNCTION tg_itens_busca() RETURNS trigger LANGUAGE plpgsql SET search_path FROM CURRENT "
            "AS $f$ DECLARE k bigint; BEGIN "
            "IF TG_OP = 'TRUNCATE' THEN TRUNCATE t_itens_busca; RETURN NULL; END IF; "
            "FOREACH k IN ARRAY CASE TG_OP WHEN 'INSERT' THEN ARRAY[NEW.cditem] WHEN 'DELETE' THEN ARRAY[OLD.cditem] "
            "WHEN 'UPDATE' THEN ARRAY(SELECT DISTINCT unnest(ARRAY[OLD.cditem, NEW.cditem])) END LOOP "
            "DELETE FROM t_itens_busca WHERE cditem = k; "
            "INSERT INTO t_itens_busca (%1) SELECT cditem, deitem, ativosn, %2 FROM t_itens WHERE cditem = k; "
            "END LOOP; RETURN NULL; END $f$; "
            "TRUNCATE t_itens_busca; "
            // Written in description order: the products of a common first
            // word, which the trigram index hands over by the tens of
            // thousands, then lie on a few pages instead of on every one.
            "INSERT INTO t_itens_busca (%1) SELECT cditem, deitem, ativosn, %2 FROM t_itens ORDER BY deitem, cditem; "
            "DROP TRIGGER IF EXISTS tg_itens_busca ON t_itens; "
            "DROP TRIGGER IF EXISTS tg_itens_busca_trunc ON t_itens; "
            "CREATE TRIGGER tg_itens_busca AFTER INSERT OR DELETE OR UPDATE OF cditem, deitem, ativosn, mrcitem, "
            "cod_do_fab, barcodeit ON t_itens FOR EACH ROW EXECUTE FUNCTION tg_itens_busca(); "
            "CREATE TRIGGER tg_itens_busca_trunc AFTER TRUNCATE ON t_itens FOR EACH STATEMENT "
            "EXECUTE FUNCTION tg_itens_busca(); "
            // The first read walks this index alone (the visibility map
            // permitting), in the search's order.
            "CREATE INDEX IF NOT EXISTS ix_t_itens_busca_ordem ON t_itens_busca (deitem, cditem) INCLUDE (ativosn, busca); "
            "ANALYZE t_itens_busca; "
            "END $do$")
            .arg(linha, busca()),
        // Its trigram index, where pg_trgm could be installed.
        QStringLiteral("DO $$ DECLARE esquema text; BEGIN "
                       "SELECT n.nspname INTO esquema FROM pg_extension x JOIN pg_namespace n ON n.oid = x.extnamespace "
                       "WHERE x.extname = 'pg_trgm'; "
                       "IF esquema IS NULL OR to_regclass('ix_t_itens_busca_trgm') IS NOT NULL THEN RETURN; END IF; "
                       "EXECUTE format('CREATE INDEX ix_t_itens_busca_trgm ON t_itens_busca USING gin (busca "
                       "%I.gin_trgm_ops)', esquema); END $$"),
    };
}

} // namespace

QStringList CriarBuscaDeProdutos(const Dialect &dialect)
{
    // The descriptions are stored without accents (the register folds them),
    // so the trigrams of the stored text serve the folded search.
    QStringList r = CriarBuscaPorTrigramas(dialect, {"t_itens", "cditem", TabelaDaBuscaDeProdutos, "tg_itens_busca",
                                                     {QStringLiteral("deitem"), QStringLiteral("mrcitem"),
                                                      QStringLiteral("cod_do_fab"), QStringLiteral("barcodeit")}});
    if (dialect.isPostgreSQL())
        r << tabelaNoPostgreSQL();
    return r;
}

} // namespace vx
