/*
 * Runs the change-stamp triggers against real tables and checks when a row's stamp moves and when
 * it stays. The set-up builds small tables, installs the triggers the program generates for them
 * and adds a stock trigger that updates a balance from inside another trigger. The tests then
 * plant a very old stamp, change a row and read the stamp back: still old means not stamped, close
 * to now means stamped. Order matters in the set-up, since the nesting table and the stamped
 * tables come before the triggers.
 */
#include "core/db/Session.h"
#include "core/migration/GatilhosDeCarimbo.h"
#include "tests/support/DbFixture.h"

using namespace vx;

namespace {

// Far outside the one-day window of recente(), so an untouched row cannot pass for a stamped one.
// The text has the format carimbo() returns, which lets the two be compared directly.
const QString Antigo = QStringLiteral("2001-01-01 00:00:00");

// The stamping triggers on small tables of the same names and stamp
// columns, so each guard is seen on its own.
class StampingTriggerTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base set-up only leaves that function, so it has to be
        // asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString ts = isPostgres() ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("DATETIME");
        // The brackets let an expression, not just a constant, stand as the column default.
        const QString def = QStringLiteral(" DEFAULT (%1)").arg(dialect().now());
        for (const QString &sql : {
                 // In these statements %1 is the stamp's type and %2 its default. No keys are
                 // declared, so which row a trigger stamps depends on the trigger's own condition.
                 QStringLiteral("CREATE TABLE t_cli (cdcli INTEGER, cdemp INTEGER, decli VARCHAR(40), UpdatedAt %1%2)"),
                 QStringLiteral("CREATE TABLE t_itsven (registro INTEGER, qtde INTEGER, UpdatedAt %1%2)"),
                 QStringLiteral("CREATE TABLE t_vendas (autocod_v INTEGER, obs VARCHAR(20), UpdatedAt %1%2)"),
                 QStringLiteral("CREATE TABLE T_SALDOIT (CDSALDOIT INTEGER, CDEMP INTEGER, saldo INTEGER, UPDATEDAT %1%2)"),
                 QStringLiteral("CREATE TABLE T_IMGITENS (AUTOCOD INTEGER, URL VARCHAR(40), UPDATEDAT %1%2)"),
                 QStringLiteral("CREATE TABLE t_movest (nrlan INTEGER, cdsaldoit INTEGER, qtde INTEGER)"),
             })
            db().command(sql.arg(ts, def));
        // An engine that needs no nesting table gives an empty statement, which must not be sent.
        if (!Aninhamento::criarTabela(dialect()).isEmpty())
            db().command(Aninhamento::criarTabela(dialect()));
        // The program's list may name tables that this small schema lacks, and a trigger cannot be
        // created on a missing table. The comparison is case-sensitive, so names are spelled here
        // as the list spells them.
        for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo()) {
            if (!QStringList{"t_cli", "t_itsven", "t_vendas", "T_SALDOIT", "T_IMGITENS"}.contains(g.tabela))
                continue;
            // One trigger may take several statements, which have to run in the order given.
            for (const QString &sql : CriarGatilhoDeCarimbo(g, dialect()))
                db().command(sql);
        }
        // A stock trigger of the kind the schema has: a movement changes a
        // balance row from inside a trigger.
        if (isPostgres()) {
            // PostgreSQL keeps the trigger's body in a function, which must exist before the
            // trigger that names it. No nesting mark is set here, unlike in the other branch.
            db().command(QStringLiteral(
                "CREATE FUNCTION vx_saldo_fn() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN UPDATE T_SALDOIT SET "
                "saldo = saldo + NEW.qtde WHERE CDSALDOIT = NEW.cdsaldoit; RETURN NEW; END $$"));
            db().command(QStringLiteral(
                "CREATE TRIGGER vx_saldo AFTER INSERT ON t_movest FOR EACH ROW EXECUTE FUNCTION vx_saldo_fn()"));
        } else {
            // The entrar and sair statements enclose the balance update, so the stamping trigger
            // fired by it can tell that it runs inside another trigger. An update placed outside
            // the pair would be stamped like a direct one.
            db().command(QStringLiteral("CREATE TRIGGER vx_saldo AFTER INSERT ON t_movest FOR EACH ROW BEGIN %1 UPDATE "
                                        "T_SALDOIT SET saldo = saldo + NEW.qtde WHERE CDSALDOIT = NEW.cdsaldoit; %2 END")
                             .arg(Aninhamento::entrar(dialect()), Aninhamento::sair(dialect())));
        }
    }

    // Brings the stamp to one text form whatever type the driver returns. A NULL or unreadable
    // stamp gives an empty text, which is neither Antigo nor recent.
    QString carimbo(const QString &sql, const QVariantList &values = {})
    {
        return db().scalar(sql, values).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // A full day either way absorbs a time zone difference between the database's clock and the
    // local one, while still telling now from 2001.
    static bool recente(const QString &stamp)
    {
        const QDateTime t = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return t.isValid() && qAbs(t.secsTo(QDateTime::currentDateTime())) < 24 * 3600;
    }
};

TEST_P(StampingTriggerTest, UpdateStampsOnlyTheUpdatedRowAndInsertKeepsTheDefault)
{
    // Both rows share cdcli 7 and differ in cdemp. A trigger matching on cdcli alone would stamp
    // company 2's row too, which the last check of this test would catch.
    db().command(QStringLiteral("INSERT INTO t_cli (cdcli, cdemp, decli, UpdatedAt) VALUES (7, 1, 'a', ?), (7, 2, 'b', ?)"),
                 {Antigo, Antigo});
    db().command(QStringLiteral("INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (8, 1, 'c')"));
    // The insert names no stamp, so the value can only come from the column's default or a
    // trigger, not from the test.
    EXPECT_TRUE(recente(carimbo(QStringLiteral("SELECT UpdatedAt FROM t_cli WHERE cdcli = 8"))));

    db().command(QStringLiteral("UPDATE t_cli SET decli = 'novo' WHERE cdcli = 7 AND cdemp = 1"));
    const QString stamp1 = carimbo(QStringLiteral("SELECT UpdatedAt FROM t_cli WHERE cdcli = 7 AND cdemp = 1"));
    EXPECT_NE(stamp1, Antigo);
    EXPECT_TRUE(recente(stamp1)) << stamp1.toStdString();
    EXPECT_EQ(carimbo(QStringLiteral("SELECT UpdatedAt FROM t_cli WHERE cdcli = 7 AND cdemp = 2")), Antigo);
}

TEST_P(StampingTriggerTest, ColumnGuardKeepsAnAssignedStamp)
{
    // Row 1 is given its own stamp in the update and keeps it; row 2 is changed without one and
    // gets the current time.
    db().command(QStringLiteral("INSERT INTO t_itsven (registro, qtde, UpdatedAt) VALUES (1, 1, ?), (2, 1, ?)"),
                 {Antigo, Antigo});
    db().command(QStringLiteral("UPDATE t_itsven SET qtde = 2, UpdatedAt = '2002-02-02 02:02:02' WHERE registro = 1"));
    db().command(QStringLiteral("UPDATE t_itsven SET qtde = 3 WHERE registro = 2"));
    EXPECT_EQ(carimbo(QStringLiteral("SELECT UpdatedAt FROM t_itsven WHERE registro = 1")),
              QStringLiteral("2002-02-02 02:02:02"));
    EXPECT_TRUE(recente(carimbo(QStringLiteral("SELECT UpdatedAt FROM t_itsven WHERE registro = 2"))));
}

TEST_P(StampingTriggerTest, WithoutColumnGuardAnAssignedStampIsOverwritten)
{
    db().command(QStringLiteral("INSERT INTO t_vendas (autocod_v, obs, UpdatedAt) VALUES (1, 'x', ?)"), {Antigo});
    // The assigned 2002 stamp is replaced by the current time, the opposite of what t_itsven does
    // with the same kind of update.
    db().command(QStringLiteral("UPDATE t_vendas SET UpdatedAt = '2002-02-02 02:02:02' WHERE autocod_v = 1"));
    EXPECT_TRUE(recente(carimbo(QStringLiteral("SELECT UpdatedAt FROM t_vendas WHERE autocod_v = 1"))));

    db().command(QStringLiteral("INSERT INTO T_IMGITENS (AUTOCOD, URL, UPDATEDAT) VALUES (1, 'a', ?)"), {Antigo});
    db().command(QStringLiteral("UPDATE T_IMGITENS SET URL = 'b' WHERE AUTOCOD = 1"));
    EXPECT_TRUE(recente(carimbo(QStringLiteral("SELECT UPDATEDAT FROM T_IMGITENS WHERE AUTOCOD = 1"))));
}

TEST_P(StampingTriggerTest, NestingGuardLeavesChangesOfOtherTriggersUnstamped)
{
    db().command(QStringLiteral("INSERT INTO T_SALDOIT (CDSALDOIT, CDEMP, saldo, UPDATEDAT) VALUES (1, 1, 0, ?), (2, 1, 0, ?)"),
                 {Antigo, Antigo});
    // The movement of 5 reaches balance row 1 through vx_saldo. The balance is checked first,
    // because an old stamp proves nothing if the update never ran.
    db().command(QStringLiteral("INSERT INTO t_movest (nrlan, cdsaldoit, qtde) VALUES (1, 1, 5)"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT saldo FROM T_SALDOIT WHERE CDSALDOIT = 1")).toInt(), 5);
    EXPECT_EQ(carimbo(QStringLiteral("SELECT UPDATEDAT FROM T_SALDOIT WHERE CDSALDOIT = 1")), Antigo);

    db().command(QStringLiteral("UPDATE T_SALDOIT SET saldo = 9 WHERE CDSALDOIT = 2"));
    EXPECT_TRUE(recente(carimbo(QStringLiteral("SELECT UPDATEDAT FROM T_SALDOIT WHERE CDSALDOIT = 2"))));
    // The nesting mark is gone once the outer trigger has finished.
    db().command(QStringLiteral("UPDATE T_SALDOIT SET UPDATEDAT = ?, saldo = 1 WHERE CDSALDOIT = 1"), {Antigo});
    // The statement before this put the old stamp back and may itself have been stamped or not;
    // this one names no stamp, so the row must end up recent either way.
    db().command(QStringLiteral("UPDATE T_SALDOIT SET saldo = 2 WHERE CDSALDOIT = 1"));
    EXPECT_TRUE(recente(carimbo(QStringLiteral("SELECT UPDATEDAT FROM T_SALDOIT WHERE CDSALDOIT = 1"))));
}

TEST_P(StampingTriggerTest, CreatingTwiceReplacesTheTrigger)
{
    // The set-up has already created these triggers once, so running the same statements again has
    // to replace them without an error.
    for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo()) {
        if (g.tabela != QLatin1String("t_cli"))
            continue;
        for (const QString &sql : CriarGatilhoDeCarimbo(g, dialect()))
            EXPECT_NO_THROW(db().command(sql));
    }
    db().command(QStringLiteral("INSERT INTO t_cli (cdcli, cdemp, decli, UpdatedAt) VALUES (1, 1, 'a', ?)"), {Antigo});
    db().command(QStringLiteral("UPDATE t_cli SET decli = 'b'"));
    EXPECT_TRUE(recente(carimbo(QStringLiteral("SELECT UpdatedAt FROM t_cli"))));
}

VX_DB_TEST_SUITE(StampingTriggerTest);

} // namespace
