#include "core/migration/BuscaPorTrigramas.h"

namespace vx {

namespace {

QStringList sqlite(const BuscaPorTrigramas &b)
{
    const QString tabela = QLatin1String(b.tabela), chave = QLatin1String(b.chave), busca = QLatin1String(b.busca),
                  gatilho = QLatin1String(b.gatilho);
    const QString colunas = b.colunas.join(QStringLiteral(", "));
    QStringList novas, velhas;
    for (const QString &c : b.colunas) {
        novas << QStringLiteral("NEW.") + c;
        velhas << c;
    }
    const QString inserir = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (NEW.%3, %4);")
                                .arg(busca, colunas, chave, novas.join(QStringLiteral(", ")));
    // The trigram tokenizer folds case itself, so the table holds the
    // columns as stored and any connection (also one without the program's
    // functions) can write the table.
    return {
        QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(%2, tokenize = 'trigram')").arg(busca, colunas),
        // Filled once, before the triggers exist; afterwards they keep it.
        // In key order: an index holding the columns would otherwise be read
        // instead of the table, and FTS5 builds its index many times slower
        // from rowids out of order.
        QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT %3, %2 FROM %4 WHERE NOT EXISTS (SELECT 1 FROM sqlite_master "
                       "WHERE type = 'trigger' AND name = '%5_ins') ORDER BY %3")
            .arg(busca, colunas, chave, tabela, gatilho),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_ins AFTER INSERT ON %2 BEGIN %3 END").arg(gatilho, tabela, inserir),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_upd AFTER UPDATE OF %2, %3 ON %4 BEGIN DELETE FROM %5 WHERE "
                       "rowid = OLD.%2; %6 END")
            .arg(gatilho, chave, velhas.join(QStringLiteral(", ")), tabela, busca, inserir),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_del AFTER DELETE ON %2 BEGIN DELETE FROM %3 WHERE rowid = OLD.%4; "
                       "END")
            .arg(gatilho, tabela, busca, chave),
    };
}

QStringList postgresql(const BuscaPorTrigramas &b)
{
    QStringList colunas;
    for (const QString &c : b.colunas)
        colunas << QStringLiteral("'%1'").arg(c);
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
                       "FOREACH coluna IN ARRAY ARRAY[%1] LOOP "
                       "IF to_regclass('ix_%2_trgm_' || coluna) IS NULL THEN "
                       "EXECUTE format('CREATE INDEX %I ON %2 USING gin (%I %I.gin_trgm_ops)', "
                       "'ix_%2_trgm_' || coluna, coluna, esquema); END IF; END LOOP; END $$")
            .arg(colunas.join(QStringLiteral(", ")), QLatin1String(b.tabela)),
    };
}

} // namespace

QString FraseDaBuscaPorTrigramas(const QString &colunas, const QString &texto)
{
    QString t = texto;
    t.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("{%1} : \"%2\"").arg(colunas, t);
}

QStringList CriarBuscaPorTrigramas(const Dialect &dialect, const BuscaPorTrigramas &busca)
{
    return dialect.isSQLite() ? sqlite(busca) : postgresql(busca);
}

} // namespace vx
