/*
 * Runs the database maintenance through TDM and checks its dialogs, its effects and its refusal.
 * The call first asks a question, then on "Sim" runs the steps, either on its own connection or
 * through a callback that receives them as a job, and last shows the success text. The dialog sink
 * records the texts and also supplies the answers, so a test sets its answers before the call. An
 * open transaction stops everything before the question.
 */
#include "core/db/ConnectionFile.h"
#include "core/dm/ManutencaoDoBanco.h"
#include "core/dm/TDM.h"
#include "core/db/Session.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/DbFixture.h"
#include "tests/support/LinhasDoPlano.h"
#include "tests/support/DialogSink.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QThread>

using namespace vx;

namespace {

class MaintenanceTest : public test::ArquivoNoBancoTest
{
protected:
    void apontado() override
    {
        dm.AutorizarConexaoPorLogin();
        // One known row, read again after the maintenance to show that the data came through.
        dm.Conexao().command(QStringLiteral("CREATE TABLE t_manut (a INTEGER)"));
        dm.Conexao().command(QStringLiteral("INSERT INTO t_manut VALUES (1)"));
    }
    test::DialogSink avisos;
    TDM dm{TDM::Migracao::Nenhuma};
};

TEST_P(MaintenanceTest, SuccessIsShownOnlyAfterEveryStep)
{
    // The first answer serves the question, and the default serves the success box that follows
    // it.
    avisos.answer(QStringLiteral("Sim"));
    avisos.setDefaultAnswer(QStringLiteral("OK"));
    dm.ManutencaoDoBanco();
    // The whole list is compared, so a further dialog or another order fails.
    EXPECT_EQ(avisos.texts(), (QStringList{TManutencaoDoBanco::Pergunta(dm.Conexao().dialect()),
                                           QStringLiteral("Processo finalizado com sucesso!")}));
    EXPECT_EQ(dm.Conexao().scalar(QStringLiteral("SELECT a FROM t_manut")).toInt(), 1);
}

// The run is asked first, saying what runs on the engine in use; "Não"
// runs nothing and says nothing more.
TEST_P(MaintenanceTest, AskedFirstAndNothingRunsOnNao)
{
    const QString pergunta = TManutencaoDoBanco::Pergunta(dm.Conexao().dialect());
    EXPECT_TRUE(pergunta.endsWith(QStringLiteral("Deseja executar a manutenção do banco de dados agora?")));
    EXPECT_TRUE(pergunta.contains(isPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("(VACUUM)")))
        << pergunta.toStdString();
    // Both sides are booleans: the text must mention all stations on PostgreSQL and must not on
    // SQLite.
    EXPECT_EQ(pergunta.contains(QStringLiteral("todas as estações")), isPostgres()) << pergunta.toStdString();
    int executados = 0;
    avisos.answer(QStringLiteral("Não"));
    // The callback only counts and never runs its job, so 0 means that it was not called at all.
    dm.ManutencaoDoBanco([&](const TDM::TrabalhoNoBanco &) { ++executados; });
    EXPECT_EQ(avisos.texts(), QStringList{pergunta});
    EXPECT_EQ(executados, 0);
    // ANALYZE creates sqlite_stat1, so the missing table shows that the step did not run.
    if (!isPostgres())
        EXPECT_FALSE(dm.Conexao().scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'"))
                         .isValid())
            << "no ANALYZE ran";
}

// The menu runs the steps on a connection of its own, off the screen's
// thread; they run there whole and the success comes after them.
TEST_P(MaintenanceTest, TheStepsRunOnTheConnectionTheCallerHandsThem)
{
    // Taken before the thread starts. A Qt database connection may be used only in the thread that
    // created it, so the thread opens its own session from this copy and leaves dm's alone.
    const TVendrixDbConnectionInfo info = dm.Conexao().info();
    avisos.answer(QStringLiteral("Sim"));
    avisos.setDefaultAnswer(QStringLiteral("OK"));
    bool rodou = false;
    dm.ManutencaoDoBanco([&](const TDM::TrabalhoNoBanco &trabalho) {
        QThread *t = QThread::create([&] {
            Session s(info);
            s.open();
            trabalho(s);
            // Reached only once the job has returned.
            rodou = true;
        });
        t->start();
        // Waiting inside the callback keeps the locals captured by reference alive and makes rodou
        // readable afterwards without a lock. It also holds back the success text until the steps
        // are done.
        t->wait();
        // QThread::create hands ownership to the caller, and the thread must have finished before
        // it is deleted.
        delete t;
    });
    EXPECT_TRUE(rodou);
    EXPECT_EQ(avisos.texts().last(), QStringLiteral("Processo finalizado com sucesso!"));
    if (!isPostgres())
        EXPECT_TRUE(dm.Conexao().scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'"))
                        .isValid())
            << "ANALYZE ran";
    EXPECT_EQ(dm.Conexao().scalar(QStringLiteral("SELECT a FROM t_manut")).toInt(), 1);
}

// The statistics the analysis leaves must not make FTS5 walk a segment
// table to delete a merged segment's pages.
TEST_P(MaintenanceTest, AFullTextTablesSegmentsAreStillDeletedByKey)
{
    if (isPostgres())
        GTEST_SKIP() << "SQLite's full-text tables only";
    // As new: only its structure rows, which the analysis counts.
    dm.Conexao().command(QStringLiteral("CREATE VIRTUAL TABLE t_manut_busca USING fts5(a, tokenize = 'trigram')"));
    avisos.answer(QStringLiteral("Sim"));
    avisos.setDefaultAnswer(QStringLiteral("OK"));
    dm.ManutencaoDoBanco();
    // Inserted after the maintenance, so the index is written and searched with the new statistics
    // in place.
    dm.Conexao().command(QStringLiteral("INSERT INTO t_manut_busca (rowid, a) VALUES (1, 'MANUTENCAO')"));
    // Asks for the plan of a key-range delete on the table where FTS5 keeps its segments. A search
    // by primary key touches only that range, where a scan would read the whole table.
    const QString plano = test::LinhasDoPlano(dm.Conexao(), QStringLiteral("DELETE FROM t_manut_busca_data WHERE id >= ? AND id <= ?"),
                                              {1, 2})
                              .join(u"; ");
    EXPECT_TRUE(plano.contains(QStringLiteral("USING INTEGER PRIMARY KEY"))) << plano.toStdString();
    // The trigram tokenizer matches inside words from three characters up, so TENC finds
    // MANUTENCAO.
    EXPECT_EQ(dm.Conexao().scalar(QStringLiteral("SELECT rowid FROM t_manut_busca WHERE t_manut_busca MATCH 'TENC'")).toInt(), 1);
}

TEST_P(MaintenanceTest, FailureIsReportedAsFailure)
{
    // Stays open to the end of the test. VACUUM cannot run inside a transaction on either engine,
    // so the call has to refuse.
    Transaction tx(dm.Conexao());
    try {
        dm.ManutencaoDoBanco();
        // Not fatal, so the check on the dialogs below still runs.
        ADD_FAILURE() << "the maintenance ran inside a transaction";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A manutenção do banco de dados não pode ser feita durante uma gravação. "
                                              "Conclua a operação em andamento e tente novamente."));
    }
    // Neither the question nor a success text was shown: the refusal comes first.
    EXPECT_TRUE(avisos.shown().isEmpty());
}

VX_DB_TEST_SUITE(MaintenanceTest);

} // namespace
