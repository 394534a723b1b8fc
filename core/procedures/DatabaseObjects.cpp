/*
 * Installs the indexes, triggers and functions that the procedures count on, all within one
 * transaction. The common statements run first, then a list for the engine in use, strictly in its
 * order: old triggers are dropped before they are created, and PostgreSQL functions exist before
 * the triggers that call them. Dropping or replacing, rather than skipping what exists, lets a
 * changed trigger body take effect on the next run.
 */
#include "core/procedures/DatabaseObjects.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

namespace vx::procedures {

namespace {

// SQLite triggers cannot assign to the row being written, so the stamp is a second UPDATE after
// the write. Each trigger also covers a single event, hence one for insert and one for update.
QStringList sqliteObjects()
{
    return {
        QStringLiteral("DROP TRIGGER IF EXISTS TG_INSERT_ITENS"),
        QStringLiteral("CREATE TRIGGER TG_INSERT_ITENS AFTER INSERT ON T_ITENS BEGIN "
                       "INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) SELECT e.CDEMP, NEW.CDITEM, 1, 0 "
                       "FROM T_EMP e WHERE NOT EXISTS (SELECT 1 FROM T_SALDOIT s WHERE s.CDEMP = e.CDEMP AND "
                       "s.CDITEM = NEW.CDITEM); END"),
        QStringLiteral("DROP TRIGGER IF EXISTS tgsaldoit"),
        QStringLiteral("DROP TRIGGER IF EXISTS tgsaldoit_upd"),
        // Triggers do not fire again from their own statements here, so the
        // stamp cannot loop.
        QStringLiteral("CREATE TRIGGER tgsaldoit AFTER INSERT ON T_SALDOIT BEGIN "
                       "UPDATE T_SALDOIT SET DTALTSLD = datetime('now','localtime') "
                       "WHERE CDSALDOIT = NEW.CDSALDOIT AND CDEMP = NEW.CDEMP; END"),
        QStringLiteral("CREATE TRIGGER tgsaldoit_upd AFTER UPDATE ON T_SALDOIT BEGIN "
                       "UPDATE T_SALDOIT SET DTALTSLD = datetime('now','localtime') "
                       "WHERE CDSALDOIT = NEW.CDSALDOIT AND CDEMP = NEW.CDEMP; END"),
    };
}

// The AFTER trigger may return null because its result is ignored; the BEFORE trigger must return
// NEW, or the row would not be written. Its depth is 1 when a statement writes the balance
// directly and 2 when the new-product trigger does, so those first zero balances get no stamp from
// it.
QStringList postgresObjects()
{
    return {
        QStringLiteral("CREATE OR REPLACE FUNCTION TiraZerosAEsq(field VARCHAR) RETURNS VARCHAR "
                       "LANGUAGE sql IMMUTABLE AS $$ SELECT ltrim(left(field, 100), '0') $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION tg_insert_itens_fn() RETURNS trigger LANGUAGE plpgsql AS $$ "
                       "BEGIN INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) SELECT e.CDEMP, NEW.CDITEM, 1, 0 "
                       "FROM T_EMP e WHERE NOT EXISTS (SELECT 1 FROM T_SALDOIT s WHERE s.CDEMP = e.CDEMP AND "
                       "s.CDITEM = NEW.CDITEM); RETURN NULL; END $$"),
        QStringLiteral("DROP TRIGGER IF EXISTS TG_INSERT_ITENS ON T_ITENS"),
        QStringLiteral("CREATE TRIGGER TG_INSERT_ITENS AFTER INSERT ON T_ITENS FOR EACH ROW "
                       "EXECUTE FUNCTION tg_insert_itens_fn()"),
        // The stamp goes on the row being written; from inside another
        // trigger it is left alone, as before.
        QStringLiteral("CREATE OR REPLACE FUNCTION tgsaldoit_fn() RETURNS trigger LANGUAGE plpgsql AS $$ "
                       "BEGIN IF pg_trigger_depth() <= 1 THEN NEW.DTALTSLD := LOCALTIMESTAMP(0); END IF; "
                       "RETURN NEW; END $$"),
        QStringLiteral("DROP TRIGGER IF EXISTS tgsaldoit ON T_SALDOIT"),
        QStringLiteral("CREATE TRIGGER tgsaldoit BEFORE INSERT OR UPDATE ON T_SALDOIT FOR EACH ROW "
                       "EXECUTE FUNCTION tgsaldoit_fn()"),
    };
}

} // namespace

void InstalarObjetosDosProcedimentos(Session &s)
{
    Transaction tx(s);
    s.command(Counters::createTableSql(s.dialect()));
    // The number alone is the key, so two companies cannot hold the same sale number. Creating a
    // unique index fails if the table already contains duplicates, and then the commit below is
    // not reached.
    s.command(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UQ_T_VENDAS_NRVEN_V ON T_VENDAS (NRVEN_V)"));
    s.command(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UQ_T_REC_NRTIT_SEQTIT ON T_REC (NRTIT, SEQTIT)"));
    s.command(QStringLiteral(
        "CREATE UNIQUE INDEX IF NOT EXISTS UQ_T_SALDOIT_EMP_ITEM ON T_SALDOIT (CDEMP, CDITEM, EMPITEM)"));
    // Not unique, since one sale can have several lines.
    s.command(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_T_ITSRQV_VENDA ON T_ITSRQV (NRVEN_V, EMPVEN)"));
    for (const QString &sql : s.dialect().isSQLite() ? sqliteObjects() : postgresObjects())
        s.command(sql);
    tx.commit();
}

} // namespace vx::procedures
