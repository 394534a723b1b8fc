#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/products/ConsultasDoCadastroDeProdutos.h"
#include "tests/stock/products/ProductFixture.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::CodigoEDescricao;
using stock::TaxaDaTabelaDePreco;

// The readings of the product filter and the price table consultation over
// the three stores of ProductDbTest, with groups, subgroups, price tables,
// users' stores and suppliers of their own.
class ProductRegisterQueriesTest : public ProductDbTest
{
protected:
    void semear() override
    {
        ProductDbTest::semear();
        Session &s = db();
        s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'PADARIA'), (2, 'ACOUGUE'), (3, 'BEBIDAS')"_s);
        s.command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (2, 1, 'PAES'), (1, 1, 'BOLOS'), (3, 3, 'SUCOS')"_s);
        s.command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (3, 'PROMOCAO', 10, 'D'), "
                  "(1, 'ATACADO', 2.5, 'A ')"_s);
        s.command(u"INSERT INTO T_USERE (CODUSU, CODEMP) VALUES ('CAIXA1', 3), ('CAIXA1', 1), ('CAIXA2', 2)"_s);
        s.command(u"UPDATE T_EMP SET DEEMP = '  ' WHERE CDEMP = 3"_s);
        s.command(u"UPDATE T_EMP SET APELIDO = ' CENTRO ' WHERE CDEMP = 1"_s);
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CDFOR) VALUES (30, 1, 'TORTA', 'UN', 8), "
                  "(40, 2, 'PAO', 'UN', 7), (50, 1, 'SUCO', 'UN', 8)"_s);
        s.command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (4, 1, ' ')"_s);
        s.command(u"INSERT INTO T_FAMILIAIT (CDFAMIT, DEFAMIT, CDSBGRUIT) VALUES (9, 'INTEGRAL', 2), (8, 'FRANCES', 2), "
                  "(7, '  ', 2), (6, 'UVA', 3)"_s);
        s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'MOINHO'), (8, 1, 'ATACADAO')"_s);
        s.command(u"UPDATE T_EMP SET FANTEMP = 'PADARIA DOIS' WHERE CDEMP = 2"_s);
        s.command(u"UPDATE T_EMP SET FANTEMP = '  ' WHERE CDEMP = 1"_s);
        s.command(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED) VALUES ('UN', 'UNIDADE'), ('KG', 'QUILO'), ('CX', 'CAIXA')"_s);
        s.command(u"INSERT INTO T_CST (CODCST, DECST, ICMS_L) VALUES ('  ', 'SEM CODIGO', 0), ('040', 'ISENTA', 0)"_s);
        s.command(u"UPDATE T_GRITENS SET ATIVO = CASE WHEN CDGRU = 2 THEN 'N' ELSE 'S' END"_s);
        s.command(u"UPDATE T_EMP SET CNPJEMP = '12.345.678/0001-95', IEEMP = '04.123.456-7' WHERE CDEMP = 2"_s);
    }
};

TEST_P(ProductRegisterQueriesTest, TheCompaniesAUserMayUse)
{
    struct Caso
    {
        const char *regra;
        QString usuario;
        QStringList esperado;
    };
    stock::ConsultasDoCadastroDeProdutos c(db());
    for (const Caso &k : {
             Caso{"a company without a name is left out; trimmed", u"CAIXA1"_s, {u"CENTRO"_s}},
             Caso{"another user's companies", u"CAIXA2"_s, {u"CENTRO SUL"_s}},
             Caso{"a user without companies", u"NINGUEM"_s, {}},
         })
        EXPECT_EQ(c.ApelidosDasEmpresasDoUsuario(k.usuario), k.esperado) << k.regra;
}

TEST_P(ProductRegisterQueriesTest, GroupsSubgroupsFamiliesSuppliersAndCompanies)
{
    struct Caso
    {
        const char *regra;
        QList<CodigoEDescricao> lido, esperado;
    };
    stock::ConsultasDoCadastroDeProdutos c(db());
    for (const Caso &k : {
             Caso{"groups by description", c.GruposPorDescricao(),
                  {{2, u"ACOUGUE"_s}, {3, u"BEBIDAS"_s}, {1, u"PADARIA"_s}}},
             Caso{"groups by code", c.GruposPorCodigo(), {{1, u"PADARIA"_s}, {2, u"ACOUGUE"_s}, {3, u"BEBIDAS"_s}}},
             Caso{"a group's subgroups by code, a blank one too", c.SubgruposPorCodigo(1),
                  {{1, u"BOLOS"_s}, {2, u"PAES"_s}, {4, u" "_s}}},
             Caso{"a group without subgroups", c.SubgruposPorCodigo(2), {}},
             Caso{"every subgroup by code", c.SubgruposPorCodigo(std::nullopt),
                  {{1, u"BOLOS"_s}, {2, u"PAES"_s}, {3, u"SUCOS"_s}, {4, u" "_s}}},
             Caso{"a group's subgroups with a description", c.SubgruposComDescricao(1), {{1, u"BOLOS"_s}, {2, u"PAES"_s}}},
             Caso{"a subgroup's families with a description", c.FamiliasComDescricao(2),
                  {{8, u"FRANCES"_s}, {9, u"INTEGRAL"_s}}},
             Caso{"a subgroup without families", c.FamiliasComDescricao(1), {}},
             Caso{"suppliers by name", c.FornecedoresPorNome(), {{8, u"ATACADAO"_s}, {7, u"MOINHO"_s}}},
             Caso{"companies by trade name, else by name", c.EmpresasPorNomeFantasia(),
                  {{1, u"LOJA MATRIZ"_s}, {2, u"PADARIA DOIS"_s}, {3, u"  "_s}}},
         })
        EXPECT_EQ(k.lido, k.esperado) << k.regra;
}

TEST_P(ProductRegisterQueriesTest, TheSuppliersProductsName)
{
    stock::ConsultasDoCadastroDeProdutos c(db());
    EXPECT_EQ(c.FornecedoresDosProdutos(), (QList<qint64>{7, 8})) << "once each, products without one left out";
}

TEST_P(ProductRegisterQueriesTest, PriceTablesAndTheirRates)
{
    stock::ConsultasDoCadastroDeProdutos c(db());
    EXPECT_EQ(c.TabelasDePreco(), (QList<CodigoEDescricao>{{1, u"ATACADO"_s}, {3, u"PROMOCAO"_s}}));
    struct Caso
    {
        const char *regra;
        qint64 tabela;
        std::optional<TaxaDaTabelaDePreco> esperado;
    };
    for (const Caso &k : {
             Caso{"a rate added, its kind trimmed", 1, TaxaDaTabelaDePreco{Currency::fromRaw(25000), u"A"_s}},
             Caso{"a rate taken off", 3, TaxaDaTabelaDePreco{Currency::fromInt(10), u"D"_s}},
             Caso{"no table", 9, std::nullopt},
         })
        EXPECT_EQ(c.TaxaDaTabela(k.tabela), k.esperado) << k.regra;
}

TEST_P(ProductRegisterQueriesTest, TheProductRegistersLists)
{
    stock::ConsultasDoCadastroDeProdutos c(db());
    EXPECT_EQ(c.UnidadesDeMedida(), (QList<stock::TextoEDescricao>{{u"CX"_s, u"CAIXA"_s}, {u"KG"_s, u"QUILO"_s},
                                                                  {u"UN"_s, u"UNIDADE"_s}}))
        << "description order";
    EXPECT_EQ(c.SituacoesTributarias(), (QList<stock::TextoEDescricao>{{u"000"_s, u"TRIBUTADA"_s},
                                                                      {u"040"_s, u"ISENTA"_s},
                                                                      {u"060"_s, u"ST"_s}}))
        << "one without a code is left out; code order";
    EXPECT_EQ(c.GruposAtivos(), (QList<CodigoEDescricao>{{3, u"BEBIDAS"_s}, {1, u"PADARIA"_s}})) << "inactive left out";
    EXPECT_EQ(c.FamiliasDoSubgrupo(2),
              (QList<CodigoEDescricao>{{7, u"  "_s}, {8, u"FRANCES"_s}, {9, u"INTEGRAL"_s}}))
        << "a blank family too";
    EXPECT_TRUE(c.FamiliasDoSubgrupo(1).isEmpty());
}

TEST_P(ProductRegisterQueriesTest, ProductsOfADescriptionAndTheIcmsOfATaxSituation)
{
    db().command(u"UPDATE T_ITENS SET DEITEM = ' TORTA ' WHERE CDITEM = 50"_s);
    stock::ConsultasDoCadastroDeProdutos c(db());
    EXPECT_EQ(c.ProdutosComDescricao(u"TORTA"_s), 2) << "blanks around a description left aside";
    EXPECT_EQ(c.ProdutosComDescricao(u"FARINHA"_s), 1);
    EXPECT_EQ(c.ProdutosComDescricao(u"TOR"_s), 0);
    EXPECT_EQ(c.AliquotaDoIcms(u"000"_s), Currency::fromInt(18));
    EXPECT_EQ(c.AliquotaDoIcms(u"060"_s), Currency());
    EXPECT_EQ(c.AliquotaDoIcms(u"999"_s), Currency()) << "no tax situation";
}

TEST_P(ProductRegisterQueriesTest, ACompanysRegistrationNumbers)
{
    stock::ConsultasDoCadastroDeProdutos c(db());
    EXPECT_EQ(c.DocumentosDe(2), (stock::DocumentosDaEmpresa{u"12.345.678/0001-95"_s, u"04.123.456-7"_s}));
    EXPECT_EQ(c.DocumentosDe(3), stock::DocumentosDaEmpresa{}) << "a company without them";
    EXPECT_EQ(c.DocumentosDe(9), std::nullopt) << "no company";
}

TEST_P(ProductRegisterQueriesTest, TheNameOfACodeField)
{
    struct Caso
    {
        const char *regra;
        QString tabela, nome, chave;
        qint64 codigo;
        std::optional<qint64> empresa;
        std::optional<QString> esperado;
    };
    stock::ConsultasDoCadastroDeProdutos c(db());
    for (const Caso &k : {
             Caso{"a group's name", u"T_GRITENS"_s, u"DEGRU"_s, u"CDGRU"_s, 3, std::nullopt, u"BEBIDAS"_s},
             Caso{"no group", u"T_GRITENS"_s, u"DEGRU"_s, u"CDGRU"_s, 99, std::nullopt, std::nullopt},
             Caso{"a supplier of the company", u"T_FOR"_s, u"DEFOR"_s, u"CDFOR"_s, 7, 1, u"MOINHO"_s},
             Caso{"a supplier of another company", u"T_FOR"_s, u"DEFOR"_s, u"CDFOR"_s, 7, 2, std::nullopt},
             Caso{"a row without a name is blank", u"T_EMP"_s, u"FANTEMP"_s, u"CDEMP"_s, 3, std::nullopt, QString()},
         })
        EXPECT_EQ(c.NomeDoCodigo(k.tabela, k.nome, k.chave, k.codigo, k.empresa), k.esperado) << k.regra;
}

TEST_P(ProductRegisterQueriesTest, ACodeFieldRefusesAnythingButPlainNames)
{
    stock::ConsultasDoCadastroDeProdutos c(db());
    for (const auto &[tabela, nome, chave] : {
             std::tuple{u"T_GRITENS; DELETE FROM T_ITENS"_s, u"DEGRU"_s, u"CDGRU"_s},
             std::tuple{u"T_GRITENS"_s, u"(SELECT SENHA FROM T_USERS)"_s, u"CDGRU"_s},
             std::tuple{u"T_GRITENS"_s, u"DEGRU"_s, u"CDGRU = 1 OR 1"_s},
             std::tuple{QString(), u"DEGRU"_s, u"CDGRU"_s},
         })
        EXPECT_THROW(c.NomeDoCodigo(tabela, nome, chave, 1), Error) << tabela.toStdString() << nome.toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS"_s), 5) << "nothing ran";
}

VX_DB_TEST_SUITE(ProductRegisterQueriesTest);

} // namespace
} // namespace vx::test
