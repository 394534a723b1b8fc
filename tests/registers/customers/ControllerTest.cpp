/*
 * Checks registers::TController, which hands out one object per table, on T_CEP and T_CLI. Set
 * fills columns in memory and Get reads them back, Atualizar writes them, and the service obtained
 * from Build lists and deletes rows. Each test starts with two postal codes and one customer.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "registers/customers/Controller.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class ControllerTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO T_CEP (CEP, ENDERECO, BAIRRO, CIDADE, UF) VALUES ('80010-000', 'PRACA TIRADENTES', "
                     "'CENTRO', 'CURITIBA', 'PR'), ('80420-000', 'RUA XV', 'BATEL', 'CURITIBA', 'PR')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FANTCLI, ENDCLI, LMTCREDCLI) VALUES "
                     "(5, 1, 'MARIA', 'MARIA LANCHES', 'RUA A', 300)"_s);
    }
};

TEST_P(ControllerTest, OneObjectPerTableAndListingsReplaceTheResult)
{
    registers::TController c(db());
    c.T_CEP().Set(u"CEP"_s, u"80010-000"_s);
    EXPECT_EQ(c.T_CEP().Get(u"CEP"_s).toString(), u"80010-000"_s) << "a second request gives the same object";
    EXPECT_EQ(&c.conexao(), &c.conexao());
    orm::TService<TT_CEP> &s = c.T_CEP().Build();
    EXPECT_EQ(&s, &c.T_CEP().Build());
    EXPECT_EQ(s.Listar().size(), 2u);
    EXPECT_EQ(s.ListarPorFiltro(u"cep"_s, u"80420-000"_s).size(), 1u);
    // resultado holds the rows of the latest listing: after the filter its first row is 80420-000,
    // and nothing is left of the two rows from Listar.
    EXPECT_EQ(s.resultado().front()->BAIRRO(), u"BATEL"_s);
    EXPECT_TRUE(s.ListarPorFiltro(u"cep"_s, u"00000-000"_s).empty());
    // A column name cannot be bound like a value, so text that is not a column name must end in an
    // Error.
    EXPECT_THROW(s.ListarPorFiltro(u"cep = '' OR 1=1 --"_s, 1), Error);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CEP"_s).toInt(), 2) << "setters never write";
}

TEST_P(ControllerTest, AnUpdateWritesOnlyTheColumnsSet)
{
    registers::TController c(db());
    orm::TDto<TT_CLI> &cli = c.T_Cli();
    // CDCLI tells which row to update. FANTCLI and LMTCREDCLI are not set, so they must keep their
    // stored values instead of being emptied.
    cli.Set(u"CDCLI"_s, 5).Set(u"ENDCLI"_s, u"RUA NOVA"_s);
    cli.Atualizar();
    EXPECT_EQ(db().scalar(u"SELECT ENDCLI FROM T_CLI WHERE CDCLI = 5"_s).toString(), u"RUA NOVA"_s);
    EXPECT_EQ(db().scalar(u"SELECT FANTCLI FROM T_CLI WHERE CDCLI = 5"_s).toString(), u"MARIA LANCHES"_s);
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT LMTCREDCLI FROM T_CLI WHERE CDCLI = 5"_s).toDouble(), 300);
    EXPECT_THROW(cli.Set(u"NAO_EXISTE"_s, 1), Error);
    cli.Build().Excluir(u"CDCLI"_s, 5);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CLI"_s).toInt(), 0);
}

VX_DB_TEST_SUITE(ControllerTest);

} // namespace
} // namespace vx::test
