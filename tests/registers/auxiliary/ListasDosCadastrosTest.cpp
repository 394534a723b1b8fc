/*
 * Reads small lookup tables through ListasDosCadastros and compares the lists and names it returns
 * with rows seeded for the purpose. The seeded texts carry spaces at either end, repeated names
 * and NULLs, since trimming, ordering and the difference between a blank name and no name are what
 * is being checked. semear writes the rows shared by the tests, and a test needing another table
 * fills it before reading. An absent row reads as nullopt, whereas a NULL text reads as blank or
 * as nullopt depending on the lookup.
 */
#include "core/db/Session.h"
#include "registers/auxiliary/ListasDosCadastros.h"
#include "tests/support/BancoAtualizadoTest.h"

#include "core/util/Error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The readings of the register screens' boxes: only the rows written here.
class ListasDosCadastrosTest : public BancoAtualizadoTest
{
protected:
    // The tables read as whole lists are emptied first, districts before cities and cities before
    // states, so that rows already in the database cannot enter the expected lists. The others are
    // read by key and just gain rows.
    void semear() override
    {
        db().command(u"DELETE FROM t_bai"_s);
        db().command(u"DELETE FROM t_cid"_s);
        db().command(u"DELETE FROM t_uf"_s);
        db().command(u"INSERT INTO t_uf (uf, deuf) VALUES ('SP', 'SAO PAULO'), ('AM', 'AMAZONAS')"_s);
        db().command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (1, 'MANAUS ', 'AM'), (2, 'CAMPINAS', 'SP'), "
                     "(3, 'MANAUS', 'AM')"_s);
        db().command(u"INSERT INTO t_bai (autocod, debai, codcid) VALUES (1, 'CENTRO', 1), (2, ' ALEIXO', 1)"_s);
        db().command(u"INSERT INTO t_placon (codred, decta) VALUES (11, 'CAIXA GERAL  '), (12, NULL)"_s);
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (7, 2, ' ANA '), (8, 2, NULL)"_s);
    }
};

TEST_P(ListasDosCadastrosTest, StatesCitiesAndDistrictsInOrderAndTrimmed)
{
    registers::ListasDosCadastros l(db());
    EXPECT_EQ(l.Ufs(), (QStringList{u"AM"_s, u"SP"_s}));
    EXPECT_EQ(l.Cidades(), (QStringList{u"CAMPINAS"_s, u"MANAUS"_s, u"MANAUS"_s})) << "each row, as the table holds them";
    // Stored with a leading space, ALEIXO must come first on its trimmed text and not by an
    // accident of the space.
    EXPECT_EQ(l.Bairros(), (QStringList{u"ALEIXO"_s, u"CENTRO"_s}));
}

TEST_P(ListasDosCadastrosTest, ZonesByDescription)
{
    db().command(u"DELETE FROM t_zona"_s);
    db().command(u"INSERT INTO t_zona (codzona, desczona) VALUES (1, 'NORTE '), (2, 'LESTE')"_s);
    // LESTE has the higher code and still comes first, so an order by code would fail here.
    EXPECT_EQ(registers::ListasDosCadastros(db()).Zonas(),
              (QList<QPair<int, QString>>{{2, u"LESTE"_s}, {1, u"NORTE"_s}}));
}

TEST_P(ListasDosCadastrosTest, AnAccountsNameByCode)
{
    struct Caso
    {
        const char *regra;
        int codred;
        // Empty means that the lookup has no name to give.
        std::optional<QString> esperado;
    };
    registers::ListasDosCadastros l(db());
    for (const Caso &k : {Caso{"the account's description, trimmed", 11, u"CAIXA GERAL"_s},
                          Caso{"a NULL description is no name", 12, std::nullopt},
                          Caso{"no such account", 13, std::nullopt}})
        EXPECT_EQ(l.NomeDaConta(k.codred), k.esperado) << k.regra;
}

TEST_P(ListasDosCadastrosTest, ACustomersNameByCode)
{
    registers::ListasDosCadastros l(db());
    EXPECT_EQ(l.NomeDoCliente(7), u"ANA"_s) << "trimmed";
    // Unlike an account, a customer with a NULL name is found and gives a blank; nullopt is kept
    // for a code without a row.
    EXPECT_EQ(l.NomeDoCliente(8), QString()) << "a customer without a name is blank";
    EXPECT_EQ(l.NomeDoCliente(9), std::nullopt);
}

TEST_P(ListasDosCadastrosTest, ACitysADistrictsAndACustomerGroupsNameByKey)
{
    db().command(u"INSERT INTO t_gruc (grc_cod, grc_nom) VALUES (4, 'ATACADO ')"_s);
    registers::ListasDosCadastros l(db());
    EXPECT_EQ(l.NomeDaCidade(1), u"MANAUS"_s);
    EXPECT_EQ(l.NomeDaCidade(9), std::nullopt);
    EXPECT_EQ(l.NomeDoBairro(2), u"ALEIXO"_s);
    EXPECT_EQ(l.NomeDoBairro(9), std::nullopt);
    EXPECT_EQ(l.NomeDoGrupoDeClientes(4), u"ATACADO"_s);
    EXPECT_EQ(l.NomeDoGrupoDeClientes(5), std::nullopt);
}

TEST_P(ListasDosCadastrosTest, ABanksNameAndAccountAndALookupsNameByCode)
{
    // The bank code is stored as text and asked for as a number, so 341 has to match '341'.
    db().command(u"INSERT INTO t_bco (cdban, deban, conta) VALUES ('341', ' ITAU ', ' 1234-5 '), ('1', 'BB', NULL)"_s);
    registers::ListasDosCadastros l(db());
    EXPECT_EQ(l.NomeDoBanco(341), u"ITAU"_s);
    EXPECT_EQ(l.ContaDoBanco(341), u"1234-5"_s);
    EXPECT_EQ(l.ContaDoBanco(1), QString()) << "a bank without an account is blank";
    EXPECT_EQ(l.NomeDoBanco(2), std::nullopt);
    // The general lookup takes table, text column and key column by name and gives the same
    // trimmed answer as the dedicated method.
    EXPECT_EQ(l.NomeNaTabela(u"t_cli"_s, u"decli"_s, u"cdcli"_s, 7), u"ANA"_s);
    EXPECT_EQ(l.NomeNaTabela(u"t_bai"_s, u"debai"_s, u"autocod"_s, 9), std::nullopt);
    // Table and column names cannot be bound as query values, so they are checked against the
    // known lookups. The column alone is enough for a refusal, even with a known table.
    EXPECT_THROW(l.NomeNaTabela(u"t_cli"_s, u"senha"_s, u"cdcli"_s, 7), Error) << "only the known lookups";
    EXPECT_THROW(l.NomeNaTabela(u"t_cli; DROP TABLE t_cli"_s, u"decli"_s, u"cdcli"_s, 7), Error);
}

TEST_P(ListasDosCadastrosTest, ACompanysAndAPositionsNameByKey)
{
    db().command(u"INSERT INTO t_emp (cdemp, fantemp, deemp, matriz) VALUES (4, 'LOJA', ' LOJA DO CENTRO ', 'S')"_s);
    db().command(u"INSERT INTO t_cargo (autocod, descCargo) VALUES (3, 'CAIXA '), (5, NULL)"_s);
    registers::ListasDosCadastros l(db());
    // The readings are taken while the array is being built, which is why both inserts come before
    // it; the loop below merely compares.
    const struct
    {
        const char *regra;
        std::optional<QString> lido, esperado;
    } casos[] = {
        {"a company, trimmed", l.NomeDaEmpresa(4), u"LOJA DO CENTRO"_s},
        {"no such company", l.NomeDaEmpresa(99), std::nullopt},
        {"a position, trimmed", l.NomeDoCargo(3), u"CAIXA"_s},
        {"a position without a name is blank", l.NomeDoCargo(5), QString()},
        {"no such position", l.NomeDoCargo(4), std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.lido, c.esperado) << c.regra;
}

TEST_P(ListasDosCadastrosTest, TheServersClockReadsAsADateAndTime)
{
    const QDateTime agora = registers::ListasDosCadastros(db()).AgoraNoServidor();
    // Needed before the next check: the distance from an invalid date is 0 days, which would pass.
    ASSERT_TRUE(agora.isValid());
    // The server runs beside the tests: its day is this one, give or take a zone.
    EXPECT_LE(qAbs(agora.daysTo(QDateTime::currentDateTime())), 1);
}

VX_DB_TEST_SUITE(ListasDosCadastrosTest);

} // namespace
} // namespace vx::test
