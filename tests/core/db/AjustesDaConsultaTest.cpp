/*
 * Tests server settings that hold for a few statements and then end: AjustesEmVigor keeps them for
 * its own scope, PlanejarPelosValoresAteOFim until the transaction ends. The statements under test
 * go through s(), whose round trips m_proxy counts, while db() is a second connection that sees
 * just what s() has committed. The tests read the settings back from the server before, during and
 * after, and compare the lists. Where SQLite runs too, the checks on settings are kept to
 * PostgreSQL and the rest must hold on both.
 */
#include "core/db/AjustesDaConsulta.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"
#include "tests/support/RoundTripProxy.h"

using namespace vx;

namespace {

class AjustesDaConsultaTest : public test::CountedDbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(QStringLiteral("CREATE TABLE T_AJUSTE (ID INTEGER NOT NULL PRIMARY KEY)"));
        openCounted();
    }
    // The settings as the server reports them to this session.
    QStringList atuais()
    {
        QStringList l;
        // The order matters: tests pick values by position, such as [1] for work_mem and [2] for
        // plan_cache_mode. Each name is a statement of its own, so calling this between a reset of
        // the proxy and a check of its count would change the count.
        for (const char *nome : {"max_parallel_workers_per_gather", "work_mem", "plan_cache_mode", "jit",
                                 "parallel_setup_cost", "parallel_tuple_cost"})
            l << s().scalar(QStringLiteral("SELECT current_setting(?)"), {QString::fromLatin1(nome)}).toString();
        return l;
    }

};

// Adds nothing to its base. A separate fixture name lets these tests be instantiated for
// PostgreSQL alone, as they read current_setting directly.
class PostgresAjustesDaConsultaTest : public AjustesDaConsultaTest
{
};

TEST_P(PostgresAjustesDaConsultaTest, EachSettingHoldsForTheStatementsUnderItAndEndsWithIt)
{
    const QStringList antes = atuais();
    struct Caso
    {
        const char *nome;
        AjustesDaConsulta ajustes;
        QStringList esperado; // empty: the server's own
    };
    // -1 workers and 0 megabytes mean "leave as it is", while 0 workers is a real value. So {-1,
    // 48, false} changes work_mem alone, to 48MB, and {0, 0, false} sets the workers to 0. The
    // last flag sets both parallel costs to zero.
    const QList<Caso> casos{
        {"trabalhadores", {5, 0, false}, {QStringLiteral("5"), antes[1], antes[2], antes[3], antes[4], antes[5]}},
        {"nenhum trabalhador", {0, 0, false}, {QStringLiteral("0"), antes[1], antes[2], antes[3], antes[4], antes[5]}},
        {"memória", {-1, 48, false}, {antes[0], QStringLiteral("48MB"), antes[2], antes[3], antes[4], antes[5]}},
        {"plano", {-1, 0, true},
         {antes[0], antes[1], QStringLiteral("force_custom_plan"), antes[3], antes[4], antes[5]}},
        {"sem compilação", {-1, 0, false, true},
         {antes[0], antes[1], antes[2], QStringLiteral("off"), antes[4], antes[5]}},
        {"paralelo sem custo", {-1, 0, false, false, true},
         {antes[0], antes[1], antes[2], antes[3], QStringLiteral("0"), QStringLiteral("0")}},
        {"todos", {6, 64, true, true, true},
         {QStringLiteral("6"), QStringLiteral("64MB"), QStringLiteral("force_custom_plan"), QStringLiteral("off"),
          QStringLiteral("0"), QStringLiteral("0")}},
        {"nenhum", {}, antes},
    };
    for (const Caso &c : casos) {
        {
            // The inner braces are the test: the settings end when this object is destroyed,
            // before the checks that follow.
            const AjustesEmVigor emVigor(s(), c.ajustes);
            EXPECT_EQ(atuais(), c.esperado) << c.nome;
        }
        EXPECT_EQ(atuais(), antes) << c.nome;
        EXPECT_EQ(s().transactionDepth(), 0) << c.nome;
    }
}

TEST_P(PostgresAjustesDaConsultaTest, TheSettingsRideWithTheStatementAndNothingIsSentWhenNothingRuns)
{
    const QStringList antes = atuais();
    m_proxy->reset();
    {
        const AjustesEmVigor emVigor(s(), {4, 32, true});
        EXPECT_EQ(s().scalar(QStringLiteral("SELECT current_setting('work_mem')")).toString(), QStringLiteral("32MB"));
        // The level's start, the settings and the statement went together.
        EXPECT_EQ(m_proxy->roundTrips(), 1);
    }
    // Then its end.
    EXPECT_EQ(m_proxy->roundTrips(), 2);

    m_proxy->reset();
    {
        const AjustesEmVigor emVigor(s(), {4, 32, true});
    }
    // The level is opened lazily, along with the first statement. With no statement, neither its
    // start nor its end reaches the server.
    EXPECT_EQ(m_proxy->roundTrips(), 0);
    // Nothing of the unused level waits for the next statement.
    EXPECT_EQ(atuais(), antes);
    // Nor a transaction left open: another connection sees what it writes.
    s().command(QStringLiteral("INSERT INTO T_AJUSTE (ID) VALUES (5)"));
    // The insert committed by itself. Had the unused level left a transaction open on s(), this
    // connection would count 0.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_AJUSTE")).toInt(), 1);
}

TEST_P(PostgresAjustesDaConsultaTest, PlanningByTheValuesHoldsForTheWritesOfTheTransactionAndEndsWithIt)
{
    const QStringList antes = atuais();
    struct Caso
    {
        const char *nome;
        bool confirmar;
        int linhas; // T_AJUSTE's rows after the transaction
    };
    for (const Caso &c : {Caso{"confirmada", true, 2}, Caso{"desfeita", false, 0}}) {
        // Emptied through the other connection, so both cases start from no rows and the expected
        // 2 and 0 come from this round alone.
        db().command(QStringLiteral("DELETE FROM T_AJUSTE"));
        m_proxy->reset();
        {
            Transaction t(s());
            // Has to follow the start of the transaction, because its end is what takes the
            // setting away. There is no object to hold here.
            PlanejarPelosValoresAteOFim(s());
            s().command(QStringLiteral("INSERT INTO T_AJUSTE (ID) VALUES (1)"));
            // The setting went with the transaction's start and the write.
            EXPECT_EQ(m_proxy->roundTrips(), 1) << c.nome;
            // A statement kept prepared, run past the count after which the
            // server would keep one plan for it, still plans for its values.
            for (int i = 0; i < 8; ++i)
                s().scalar(QStringLiteral("SELECT COUNT(*) FROM T_AJUSTE WHERE ID = ?"), {i});
            EXPECT_EQ(atuais()[2], QStringLiteral("force_custom_plan")) << c.nome;
            s().command(QStringLiteral("INSERT INTO T_AJUSTE (ID) VALUES (2)"));
            EXPECT_EQ(atuais()[2], QStringLiteral("force_custom_plan")) << c.nome;
            // Without the commit the Transaction's destructor rolls back, so both inserts go and
            // the count is 0. The setting must end either way.
            if (c.confirmar)
                t.commit();
        }
        EXPECT_EQ(s().transactionDepth(), 0) << c.nome;
        EXPECT_EQ(atuais(), antes) << c.nome;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_AJUSTE")).toInt(), c.linhas) << c.nome;
    }
}

TEST_P(AjustesDaConsultaTest, InsideTheCallersTransactionTheSettingsEndAndItsWritesStay)
{
    const QStringList antes = isPostgres() ? atuais() : QStringList();
    {
        Transaction t(s());
        s().command(QStringLiteral("INSERT INTO T_AJUSTE (ID) VALUES (1)"));
        {
            // Opened inside the caller's transaction, so its end may undo the settings but not the
            // row already inserted, nor close the transaction.
            const AjustesEmVigor emVigor(s(), {3, 40, true});
            EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM T_AJUSTE")).toInt(), 1);
            if (isPostgres()) {
                EXPECT_EQ(atuais()[1], QStringLiteral("40MB"));
            }
        }
        // Still 1: the caller's transaction remains open and goes on to take the second insert and
        // the commit.
        EXPECT_EQ(s().transactionDepth(), 1);
        if (isPostgres()) {
            EXPECT_EQ(atuais(), antes);
        }
        s().command(QStringLiteral("INSERT INTO T_AJUSTE (ID) VALUES (2)"));
        t.commit();
    }
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM T_AJUSTE")).toInt(), 2);
}

TEST_P(AjustesDaConsultaTest, OnSQLiteNothingChangesAndAFailedStatementUnderItLeavesTheSessionUsable)
{
    {
        const AjustesEmVigor emVigor(s(), {4, 64, true});
        if (!isPostgres()) {
            EXPECT_EQ(s().transactionDepth(), 0);
        }
        // The column does not exist. In PostgreSQL a failed statement blocks the rest of its
        // transaction until a rollback, so the insert after this scope works only if the level was
        // properly undone.
        EXPECT_THROW(s().scalar(QStringLiteral("SELECT nada FROM T_AJUSTE")), DbError);
    }
    EXPECT_EQ(s().transactionDepth(), 0);
    EXPECT_EQ(s().command(QStringLiteral("INSERT INTO T_AJUSTE (ID) VALUES (7)")), 1);
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM T_AJUSTE")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, PostgresAjustesDaConsultaTest, ::testing::Values(Dialect::Engine::PostgreSQL),
                         test::engineName);
VX_DB_TEST_SUITE(AjustesDaConsultaTest);

} // namespace
