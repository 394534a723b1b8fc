#include "core/migration/ObjetosDasVendas.h"

#include "core/db/Counters.h"
#include "core/migration/GatilhosDeCarimbo.h"
#include "core/migration/PlanosDosGatilhos.h"

namespace vx {

namespace {

// The balance trigger looks its rows up by product first, as the stock
// ledger does, so it rides the balance key (CDITEM, EMPITEM, CDEMP) and
// costs the same for the first product and the millionth.
QStringList sqlite(const Dialect &d)
{
    // SQLite has no trigger nesting level: the product trigger marks its
    // balance rows as written from inside a trigger, so that, as on
    // PostgreSQL, they keep an empty DTALTSLD until a statement of their own
    // changes them. A row is stamped unless both its stamps are now; asked
    // as "the two differ, or the change time is not now", which reads the
    // clock once instead of twice for a row that carries both (the stock
    // ledger writes them with the balance) and says the same of every row.
    const QString somenteDeFora =
        QStringLiteral(" WHEN NOT EXISTS (SELECT 1 FROM %1) AND (NEW.DTALTSLD IS NOT NEW.UPDATEDAT OR NEW.UPDATEDAT IS "
                       "NOT %2)")
            .arg(QLatin1String(Aninhamento::Tabela), d.now());
    const QString carimbar = QStringLiteral("UPDATE T_SALDOIT SET DTALTSLD = %1, UPDATEDAT = %1 WHERE CDSALDOIT = "
                                            "NEW.CDSALDOIT AND CDEMP = NEW.CDEMP;")
                                 .arg(d.now());
    return {
        Aninhamento::criarTabela(d),
        QStringLiteral("DROP TRIGGER IF EXISTS TG_INSERT_ITENS"),
        QStringLiteral("CREATE TRIGGER TG_INSERT_ITENS AFTER INSERT ON T_ITENS BEGIN %1 "
                       "INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) SELECT e.CDEMP, NEW.CDITEM, 1, 0 "
                       "FROM T_EMP e WHERE NOT EXISTS (SELECT 1 FROM T_SALDOIT s WHERE s.CDITEM = NEW.CDITEM AND "
                       "s.CDEMP = e.CDEMP); %2 END")
            .arg(Aninhamento::entrar(d), Aninhamento::sair(d)),
        QStringLiteral("DROP TRIGGER IF EXISTS tgsaldoit"),
        QStringLiteral("DROP TRIGGER IF EXISTS tgsaldoit_upd"),
        // Triggers do not fire again from their own statements here, so the
        // stamp cannot loop. The row's change time goes with its balance
        // stamp in the same UPDATE: left to the change-time trigger, that
        // UPDATE would fire it, and its own UPDATE this one again. A row
        // that already carries both stamps (the stock ledger writes them
        // with the balance) is left alone: "now" is one value for the whole
        // statement, its triggers included, so the UPDATE would change
        // nothing.
        QStringLiteral("CREATE TRIGGER tgsaldoit AFTER INSERT ON T_SALDOIT%1 BEGIN %2 END").arg(somenteDeFora, carimbar),
        QStringLiteral("CREATE TRIGGER tgsaldoit_upd AFTER UPDATE ON T_SALDOIT%1 BEGIN %2 END").arg(somenteDeFora, carimbar),
    };
}

QStringList postgresql()
{
    const QString agora = Dialect::postgresql().now();
    return {
        QStringLiteral("CREATE OR REPLACE FUNCTION TiraZerosAEsq(field VARCHAR) RETURNS VARCHAR "
                       "LANGUAGE sql IMMUTABLE AS $$ SELECT ltrim(left(field, 100), '0') $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION NumberOnly(field VARCHAR) RETURNS VARCHAR "
                       "LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_replace(field, '[^0-9]', '', 'g') $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION tg_insert_itens_fn() RETURNS trigger LANGUAGE plpgsql %1 AS $$ "
                       "BEGIN INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) SELECT e.CDEMP, NEW.CDITEM, 1, 0 "
                       "FROM T_EMP e WHERE NOT EXISTS (SELECT 1 FROM T_SALDOIT s WHERE s.CDITEM = NEW.CDITEM AND "
                       "s.CDEMP = e.CDEMP); RETURN NULL; END $$")
            .arg(QLatin1String(PlanosPorChave)),
        // Replaced in place: dropping a trigger would lock its table against
        // readers too, and this runs at every login.
        QStringLiteral("CREATE OR REPLACE TRIGGER TG_INSERT_ITENS AFTER INSERT ON T_ITENS FOR EACH ROW "
                       "EXECUTE FUNCTION tg_insert_itens_fn()"),
        // The stamp goes on the row being written; from inside another
        // trigger it is left alone, as before. The condition spares the
        // call where the function would change nothing (a nested write, or
        // a row that already carries the stamp, as the stock ledger's own
        // balance update writes it).
        QStringLiteral("CREATE OR REPLACE FUNCTION tgsaldoit_fn() RETURNS trigger LANGUAGE plpgsql AS $$ "
                       "BEGIN IF pg_trigger_depth() <= 1 THEN NEW.DTALTSLD := %1; END IF; "
                       "RETURN NEW; END $$")
            .arg(agora),
        QStringLiteral("CREATE OR REPLACE TRIGGER tgsaldoit BEFORE INSERT OR UPDATE ON T_SALDOIT FOR EACH ROW "
                       "WHEN (pg_trigger_depth() = 0 AND NEW.DTALTSLD IS DISTINCT FROM %1) "
                       "EXECUTE FUNCTION tgsaldoit_fn()")
            .arg(agora),
    };
}

} // namespace

QStringList CriarObjetosDasVendas(const Dialect &dialect)
{
    QStringList sql{Counters::createTableSql(dialect)};
    sql << (dialect.isSQLite() ? sqlite(dialect) : postgresql());
    return sql;
}

} // namespace vx
