#include "core/db/ConnectionFile.h"
#include "core/dm/TDM.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/DbFixture.h"
#include "tests/support/LinhasDoPlano.h"
#include "tests/support/DialogSink.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

class MaintenanceTest : public test::ArquivoNoBancoTest
{
protected:
    void apontado() override
    {
        dm.AutorizarConexaoPorLogin();
        dm.Conexao().command(QStringLiteral("CREATE TABLE t_manut (a INTEGER)"));
        dm.Conexao().command(QStringLiteral("INSERT INTO t_manut VALUES (1)"));
    }
    test::DialogSink avisos;
    TDM dm{TDM::Migracao::Nenhuma};
};

TEST_P(MaintenanceTest, SuccessIsShownOnlyAfterEveryStep)
{
    avisos.setDefaultAnswer(QStringLiteral("OK"));
    dm.ManutencaoDoBanco();
    EXPECT_EQ(avisos.texts(), QStringList{QStringLiteral("Processo finalizado com sucesso!")});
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
    avisos.setDefaultAnswer(QStringLiteral("OK"));
    dm.ManutencaoDoBanco();
    dm.Conexao().command(QStringLiteral("INSERT INTO t_manut_busca (rowid, a) VALUES (1, 'MANUTENCAO')"));
    const QString plano = test::LinhasDoPlano(dm.Conexao(), QStringLiteral("DELETE FROM t_manut_busca_data WHERE id >= ? AND id <= ?"),
                                              {1, 2})
                              .join(u"; ");
    EXPECT_TRUE(plano.contains(QStringLiteral("USING INTEGER PRIMARY KEY"))) << plano.toStdString();
    EXPECT_EQ(dm.Conexao().scalar(QStringLiteral("SELECT rowid FROM t_manut_busca WHERE t_manut_busca MATCH 'TENC'")).toInt(), 1);
}

TEST_P(MaintenanceTest, FailureIsReportedAsFailure)
{
    Transaction tx(dm.Conexao());
    EXPECT_THROW(dm.ManutencaoDoBanco(), Error);
    EXPECT_TRUE(avisos.shown().isEmpty());
}

VX_DB_TEST_SUITE(MaintenanceTest);

} // namespace
