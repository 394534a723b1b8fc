/*
 * Checks how a timed-out statement is recovered: the tables it names are collected and resolved,
 * their indexes are rebuilt, and the statement runs again with no time limit. On PostgreSQL the
 * cases provoke a real time-out with a statement that sleeps only while a limit is set, so the
 * first run fails and the second returns at once. A rebuild is detected by comparing an index's
 * file number before and after the call. On SQLite the cases that need a time-out are skipped,
 * while name cleaning and table collection are still checked.
 */
#include "core/db/RecuperacaoDeTimeout.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

namespace Constants {
// The statement time-out the recovery cases run under. Every statement of
// theirs but the slow one takes milliseconds, also on a loaded machine.
constexpr const char *Limite = "1s";
// The slow part of the statement: longer than any time-out can wait, and
// nothing once the recovery's retry runs without one.
constexpr const char *Demora = "pg_sleep(CASE current_setting('statement_timeout') WHEN '0' THEN 0 ELSE 60 END)";
} // namespace Constants

TEST(TableNameCleaning, TrailingPunctuationGoesAndTemporariesAreSkipped)
{
    // Closing parentheses, commas and semicolons go from the end in any mix, so "t_cli),;" becomes
    // "t_cli". A token that starts with #, @ or an opening parenthesis gives an empty name, as
    // does one with nothing left after the cut. Brackets stay, since they are part of the name.
    const struct
    {
        const char *token;
        const char *limpo;
    } casos[] = {
        {"t_vendas", "t_vendas"},     {" t_vendas) ", "t_vendas"}, {"t_itsven,", "t_itsven"},
        {"t_cli;", "t_cli"},          {"t_cli),;", "t_cli"},       {"#temporaria", ""},
        {"@variavel", ""},            {"(select", ""},             {")", ""},
        {"[dbo].[t_cli]", "[dbo].[t_cli]"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LimparNomeDeTabela(QString::fromLatin1(c.token)), QString::fromLatin1(c.limpo)) << c.token;
}

class TimeoutRecoveryTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(QStringLiteral("CREATE TABLE t_um (id INTEGER PRIMARY KEY, nome VARCHAR(20))"));
        db().command(QStringLiteral("CREATE INDEX idx_um_nome ON t_um (nome)"));
        db().command(QStringLiteral("CREATE TABLE t_dois (id INTEGER PRIMARY KEY, um INTEGER)"));
        db().command(QStringLiteral("CREATE INDEX idx_dois_um ON t_dois (um)"));
        // Has no index at all, so a rebuild meets a table with nothing to rebuild.
        db().command(QStringLiteral("CREATE TABLE t_sem_indice (x INTEGER)"));
        db().command(QStringLiteral("INSERT INTO t_um VALUES (1, 'A'), (2, 'B')"));
        db().command(QStringLiteral("INSERT INTO t_dois VALUES (10, 1), (20, 2)"));
    }
    QString resolvido(const char *tabela)
    {
        return ResolverNomeDoObjeto(db(), QString::fromLatin1(tabela), QStringLiteral("U"));
    }
    // PostgreSQL only. REINDEX writes the index to a new file, so a changed number proves a
    // rebuild and an equal one proves there was none. An unknown index gives NULL, read here as 0,
    // so a misspelt name would make two readings look equal.
    qint64 arquivoDoIndice(const char *indice)
    {
        return db().scalar(QStringLiteral("SELECT pg_relation_filenode(to_regclass(?))"), {QString::fromLatin1(indice)})
            .toLongLong();
    }
    // The text needs a %1 where the delay goes; the delay is an expression, so it fits in a select
    // list or after PERFORM.
    static QString lento(const char *sql) { return QString::fromLatin1(sql).arg(QLatin1String(Constants::Demora)); }
    void tempoLimite(const char *valor)
    {
        // SET takes no bound parameters, set_config does. The false makes the value last for the
        // session rather than for the current transaction; "0" means no limit.
        db().command(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"), {QString::fromLatin1(valor)});
    }
};

TEST_P(TimeoutRecoveryTest, TablesOfAStatementAreResolvedOnceEach)
{
    EXPECT_FALSE(resolvido("t_um").isEmpty());
    EXPECT_TRUE(resolvido("nao_existe").isEmpty());
    // A name in three parts resolves to nothing, just like an unknown one.
    EXPECT_TRUE(resolvido("a.b.c").isEmpty());
    EXPECT_EQ(resolvido("T_UM"), resolvido("t_um"));
    EXPECT_EQ(resolvido("[t_um]"), resolvido("t_um"));

    QStringList lista;
    // The text names t_um twice and t_dois three times, once with a comma stuck to it, and also
    // has a temporary table and a table variable, which must not reach the list.
    ColetarTabelasDoSql(db(),
                        QStringLiteral("SELECT * FROM t_um a JOIN t_dois b ON b.um = a.id "
                                       "WHERE a.id IN (SELECT um FROM t_dois) AND EXISTS (SELECT 1 FROM #temp) "
                                       "AND a.id NOT IN (SELECT x FROM @lista); DELETE FROM t_um; "
                                       "INSERT INTO fora_do_banco(x) SELECT 1 FROM t_dois,"),
                        lista);
    QStringList esperado{resolvido("t_um"), resolvido("t_dois"), QStringLiteral("fora_do_banco")};
    // A name the database does not know is kept as written (less the
    // trailing punctuation): rebuilding skips it.
    esperado.sort();
    // The comparison includes order, so the list must come back sorted and with each table once.
    EXPECT_EQ(lista, esperado);
    EXPECT_NO_THROW(ReindexarTabelas(db(), lista + QStringList{QStringLiteral("t_sem_indice")}));
}

TEST_P(TimeoutRecoveryTest, ATimedOutQueryRebuildsItsIndexesAndRunsAgainWithoutTimeLimit)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite has no statement time-out";
    // Taken before the limit is set and the slow query runs, as the values to compare with
    // afterwards.
    const qint64 um = arquivoDoIndice("idx_um_nome"), dois = arquivoDoIndice("idx_dois_um");
    tempoLimite(Constants::Limite);
    // The first run would sleep 60 s and is stopped after 1 s; the retry sees a limit of '0',
    // sleeps 0 s and returns the row. The bound 1 must reach the retry too, or the row for id 1
    // would not come back.
    QSqlQuery q = AbrirQueryComRecuperacaoDeTimeout(
        db(), lento("SELECT a.nome, b.id, %1 FROM t_um a JOIN t_dois b ON b.um = a.id WHERE a.id = ?"), {1});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"A");
    EXPECT_EQ(q.value(1).toInt(), 10);
    q.finish();
    // Both indexes were rebuilt (a rebuild gives the index a new file), and
    // the session has its time limit back.
    EXPECT_NE(arquivoDoIndice("idx_um_nome"), um);
    EXPECT_NE(arquivoDoIndice("idx_dois_um"), dois);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT current_setting('statement_timeout')")).toString(),
              QString::fromLatin1(Constants::Limite));

    // Any other failure is the caller's, unchanged, and rebuilds nothing.
    const qint64 depois = arquivoDoIndice("idx_um_nome");
    // A missing column fails at once with PostgreSQL's code 42703, which is not the time-out's
    // code, so the error must come out as it was raised.
    try {
        AbrirQueryComRecuperacaoDeTimeout(db(), QStringLiteral("SELECT * FROM t_um WHERE coluna_que_nao_existe = 1"));
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        EXPECT_FALSE(EhTimeoutDeConsulta(e));
        EXPECT_EQ(e.nativeCode(), u"42703");
    }
    EXPECT_EQ(arquivoDoIndice("idx_um_nome"), depois);
}

// A statement stopped on request (a cancelled consultation) fails with the
// code of a time-out; on a session without a time-out it is no time-out:
// the stop reaches the caller once, nothing is rebuilt or run again.
TEST_P(TimeoutRecoveryTest, AStatementStoppedOnRequestIsNotTakenForATimeOut)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite has no statement time-out";
    tempoLimite("0");
    const qint64 um = arquivoDoIndice("idx_um_nome");
    int vezes = 0;
    QString codigo;
    try {
        // The text names t_um, a table with an index that could be rebuilt, while the lambda is
        // what really runs; its counter shows whether it was run a second time.
        ExecutarSqlComRecuperacaoDeTimeout(db(), QStringLiteral("SELECT nome FROM t_um"), [&] {
            ++vezes;
            // The session stops its own statement, as a cancel request does.
            db().scalar(QStringLiteral("SELECT pg_cancel_backend(pg_backend_pid()), pg_sleep(30), nome FROM t_um"));
        });
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        codigo = e.nativeCode();
    }
    // 57014 is PostgreSQL's code for a cancelled statement, shared by time-outs and cancel
    // requests, so the code alone cannot tell the two apart.
    EXPECT_EQ(codigo, u"57014");
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(arquivoDoIndice("idx_um_nome"), um);
}

TEST_P(TimeoutRecoveryTest, InsideATransactionTheRecoveryKeepsTheTransactionUsable)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite has no statement time-out";
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back, at least to a savepoint. The retry can therefore succeed here only if the failed run
    // is undone without losing the insert before it.
    Transaction t(db());
    db().command(QStringLiteral("INSERT INTO t_um VALUES (3, 'C')"));
    tempoLimite(Constants::Limite);
    QSqlQuery q = AbrirQueryComRecuperacaoDeTimeout(db(), lento("SELECT count(*), %1 FROM t_um"));
    ASSERT_TRUE(q.next());
    // Two rows from SetUp plus the uncommitted one: a count of 2 would mean the recovery had
    // dropped the caller's insert.
    EXPECT_EQ(q.value(0).toInt(), 3);
    q.finish();
    t.commit();
    tempoLimite("0");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM t_um")).toInt(), 3);
}

TEST_P(TimeoutRecoveryTest, ProceduresRebuildTheTablesTheirBodyNames)
{
    if (!isPostgres()) {
        // With no stored procedures on SQLite, the call is expected to throw.
        EXPECT_THROW(AbrirProcComRecuperacaoDeTimeout(db(), QStringLiteral("f_lenta")), Error);
        return;
    }
    db().command(lento("CREATE FUNCTION f_lenta(p INTEGER) RETURNS SETOF VARCHAR LANGUAGE plpgsql AS $$ "
                       "BEGIN PERFORM %1; RETURN QUERY SELECT nome FROM t_um WHERE id = p; END $$"));
    db().command(lento("CREATE PROCEDURE p_lenta() LANGUAGE plpgsql AS $$ "
                       "BEGIN PERFORM %1; UPDATE t_dois SET um = um; END $$"));
    QStringList lista;
    ColetarTabelasDoProcedimento(db(), QStringLiteral("f_lenta"), lista);
    EXPECT_EQ(lista, QStringList{resolvido("t_um")});
    // Emptied so that the next check sees only what the unknown procedure adds.
    lista.clear();
    ColetarTabelasDoProcedimento(db(), QStringLiteral("nao_existe"), lista);
    EXPECT_TRUE(lista.isEmpty());

    const qint64 um = arquivoDoIndice("idx_um_nome"), dois = arquivoDoIndice("idx_dois_um");
    tempoLimite(Constants::Limite);
    QSqlQuery q = AbrirProcComRecuperacaoDeTimeout(db(), QStringLiteral("f_lenta"), {2});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"B");
    q.finish();
    EXPECT_NE(arquivoDoIndice("idx_um_nome"), um);
    // The body of f_lenta names t_um alone, so the index of t_dois must keep its file. This also
    // keeps the first reading valid for the p_lenta check below.
    EXPECT_EQ(arquivoDoIndice("idx_dois_um"), dois);
    ExecutarProcComRecuperacaoDeTimeout(db(), QStringLiteral("p_lenta"));
    EXPECT_NE(arquivoDoIndice("idx_dois_um"), dois);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT current_setting('statement_timeout')")).toString(),
              QString::fromLatin1(Constants::Limite));
    // A name carrying a second statement is refused with an error, and the row count at the end
    // shows that t_um still exists with its two rows.
    EXPECT_THROW(AbrirProcComRecuperacaoDeTimeout(db(), QStringLiteral("nao_existe; DROP TABLE t_um")), Error);
    tempoLimite("0");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM t_um")).toInt(), 2);
}

VX_DB_TEST_SUITE(TimeoutRecoveryTest);

} // namespace
