/*
 * Runs the product register's lookups against a seeded database and compares the results with rows
 * written out by hand. ProductDbTest brings the stores, the flour (product 10), the cake (product
 * 20) and some tax situations; semear adds the rows shared by the tests here, and a test that
 * needs more writes them through db() before it reads. The lookups use that same session, so they
 * see those writes. Many tests are tables of cases whose regra text is printed on a mismatch. An
 * expected value may thus depend on the base seed, on semear and on the updates at the top of its
 * test.
 */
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
    // Adds rows whose codes, blanks and insertion order are picked so that a wrong filter, sort or
    // trim changes a result. The tests quote these values literally, so a row changed here has to
    // be followed through the expected lists below.
    void semear() override
    {
        // The base rows have to exist first: the T_EMP updates below change stores 1 to 3, and
        // would match nothing without them.
        ProductDbTest::semear();
        Session &s = db();
        // Code order (1, 2, 3) and description order (2, 3, 1) differ, so the two group lists
        // cannot be mistaken for each other.
        s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'PADARIA'), (2, 'ACOUGUE'), (3, 'BEBIDAS')"_s);
        // Inserted out of code order, with none for group 2, so that both the sort and the empty
        // result are put to the test.
        s.command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (2, 1, 'PAES'), (1, 1, 'BOLOS'), (3, 3, 'SUCOS')"_s);
        // The blank after the A is there for the trimming of the rate's kind, and table 3 goes in
        // before table 1 to show that the list is sorted.
        s.command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (3, 'PROMOCAO', 10, 'D'), "
                  "(1, 'ATACADO', 2.5, 'A ')"_s);
        // CAIXA1 is linked to stores 3 and 1, yet gets one name back, because store 3 loses its
        // name in the next statement.
        s.command(u"INSERT INTO T_USERE (CODUSU, CODEMP) VALUES ('CAIXA1', 3), ('CAIXA1', 1), ('CAIXA2', 2)"_s);
        // Two blanks count as no name for the user's list of stores, while the list by trade name
        // still returns store 3 with the blanks as they are.
        s.command(u"UPDATE T_EMP SET DEEMP = '  ' WHERE CDEMP = 3"_s);
        s.command(u"UPDATE T_EMP SET APELIDO = ' CENTRO ' WHERE CDEMP = 1"_s);
        // Supplier 8 appears on two products, which is what makes the supplier list prove that it
        // returns each code once.
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CDFOR) VALUES (30, 1, 'TORTA', 'UN', 8), "
                  "(40, 2, 'PAO', 'UN', 7), (50, 1, 'SUCO', 'UN', 8)"_s);
        // A description of one blank separates the two kinds of subgroup list: the ones by code
        // keep subgroup 4, the one of subgroups with a description drops it.
        s.command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (4, 1, ' ')"_s);
        // Family 7 is blank and plays the same part for the families; family 6 hangs on subgroup 3
        // and must not show up among those of subgroup 2.
        s.command(u"INSERT INTO T_FAMILIAIT (CDFAMIT, DEFAMIT, CDSBGRUIT) VALUES (9, 'INTEGRAL', 2), (8, 'FRANCES', 2), "
                  "(7, '  ', 2), (6, 'UVA', 3)"_s);
        s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'MOINHO'), (8, 1, 'ATACADAO')"_s);
        s.command(u"UPDATE T_EMP SET FANTEMP = 'PADARIA DOIS' WHERE CDEMP = 2"_s);
        // A blank trade name, not a null one, must also make the list fall back to the store's
        // name, so store 1 is expected as LOJA MATRIZ.
        s.command(u"UPDATE T_EMP SET FANTEMP = '  ' WHERE CDEMP = 1"_s);
        s.command(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED) VALUES ('UN', 'UNIDADE'), ('KG', 'QUILO'), ('CX', 'CAIXA')"_s);
        // The row with a blank code must vanish from the list of tax situations, and 040 must land
        // between the 000 and 060 of the base seed.
        s.command(u"INSERT INTO T_CST (CODCST, DECST, ICMS_L) VALUES ('  ', 'SEM CODIGO', 0), ('040', 'ISENTA', 0)"_s);
        // Group 2 is the inactive one. The lists by code and by description still return it;
        // GruposAtivos does not.
        s.command(u"UPDATE T_GRITENS SET ATIVO = CASE WHEN CDGRU = 2 THEN 'N' ELSE 'S' END"_s);
        // Store 2 alone gets registration numbers here, leaving store 3 as the case of a store
        // that exists without them.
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
        // Holds the result itself rather than an argument, since each case calls a different
        // lookup.
        QList<CodigoEDescricao> lido, esperado;
    };
    stock::ConsultasDoCadastroDeProdutos c(db());
    // The lookups run while this list is being built, so all of them have finished before the
    // first comparison. A lookup that throws ends the test without comparing any case.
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
    // Products 30 and 50 both name supplier 8 and product 40 names 7, so three products give two
    // codes.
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
    // Currency keeps four decimals, so the raw 25000 is the 2.5 recorded for table 1. The rate of
    // table 3 stays a positive 10 although it is taken off: the direction is carried by the kind,
    // D, and not by the sign. An unknown table gives nullopt, not a rate of zero.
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
    // Unlike FamiliasComDescricao, which drops family 7, this list keeps it with its two blanks
    // untrimmed.
    EXPECT_EQ(c.FamiliasDoSubgrupo(2),
              (QList<CodigoEDescricao>{{7, u"  "_s}, {8, u"FRANCES"_s}, {9, u"INTEGRAL"_s}}))
        << "a blank family too";
    EXPECT_TRUE(c.FamiliasDoSubgrupo(1).isEmpty());
}

TEST_P(ProductRegisterQueriesTest, ProductsOfADescriptionAndTheIcmsOfATaxSituation)
{
    // Gives product 50 the pie's description with blanks around it, so that it counts together
    // with product 30 and the answer becomes 2.
    db().command(u"UPDATE T_ITENS SET DEITEM = ' TORTA ' WHERE CDITEM = 50"_s);
    stock::ConsultasDoCadastroDeProdutos c(db());
    EXPECT_EQ(c.ProdutosComDescricao(u"TORTA"_s), 2) << "blanks around a description left aside";
    EXPECT_EQ(c.ProdutosComDescricao(u"FARINHA"_s), 1);
    // The whole description has to match: TOR begins TORTA but counts nothing.
    EXPECT_EQ(c.ProdutosComDescricao(u"TOR"_s), 0);
    EXPECT_EQ(c.AliquotaDoIcms(u"000"_s), Currency::fromInt(18));
    // A situation whose rate is zero and a code that does not exist both give zero, so a caller
    // cannot tell them apart by this result.
    EXPECT_EQ(c.AliquotaDoIcms(u"060"_s), Currency());
    EXPECT_EQ(c.AliquotaDoIcms(u"999"_s), Currency()) << "no tax situation";
}

TEST_P(ProductRegisterQueriesTest, ACompanysRegistrationNumbers)
{
    stock::ConsultasDoCadastroDeProdutos c(db());
    EXPECT_EQ(c.DocumentosDe(2), (stock::DocumentosDaEmpresa{u"12.345.678/0001-95"_s, u"04.123.456-7"_s}));
    // An existing store without numbers gives an empty value, while an unknown store gives
    // nullopt. Callers can rely on the difference.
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
        // When given, the company narrows the search to its own rows; nullopt searches by the code
        // alone, as for groups, which are looked up here without one.
        std::optional<qint64> empresa;
        // The outer optional says whether the row was found. A row found with no name is an empty
        // string inside a filled optional, as the last case checks.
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
    // Table and column names cannot be bound as SQL parameters, so each of the three places is
    // tried with text that is more than a name, and the table also with an empty one. All must
    // throw Error.
    for (const auto &[tabela, nome, chave] : {
             std::tuple{u"T_GRITENS; DELETE FROM T_ITENS"_s, u"DEGRU"_s, u"CDGRU"_s},
             std::tuple{u"T_GRITENS"_s, u"(SELECT SENHA FROM T_USERS)"_s, u"CDGRU"_s},
             std::tuple{u"T_GRITENS"_s, u"DEGRU"_s, u"CDGRU = 1 OR 1"_s},
             std::tuple{QString(), u"DEGRU"_s, u"CDGRU"_s},
         })
        EXPECT_THROW(c.NomeDoCodigo(tabela, nome, chave, 1), Error) << tabela.toStdString() << nome.toStdString();
    // The five are products 10 and 20 of the base seed and the 30, 40 and 50 added in semear. The
    // first case carries a DELETE on this table, which would show here had it run.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS"_s), 5) << "nothing ran";
}

TEST_P(ProductRegisterQueriesTest, ASupplierOfTheRegisterCompany)
{
    db().command(u"UPDATE T_FOR SET FANT = 'MOINHO ESTRELA DO NORTE LTDA' WHERE CDFOR = 7"_s);
    // Belongs to company 2 and has no trade name, so it serves three checks: the trimmed name, the
    // empty trade name, and the refusal when company 1 asks for it.
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (9, 2, ' MOINHO NORTE ')"_s);
    struct Caso
    {
        const char *regra;
        qint64 fornecedor, empresa;
        std::optional<stock::FornecedorDoProduto> esperado;
    };
    stock::ConsultasDoCadastroDeProdutos c(db());
    // A code alone does not identify the supplier: 9 is found for company 2 and gives nullopt for
    // company 1, just as the unknown code 6 does.
    for (const Caso &k : {
             Caso{"its name and trade name", 7, 1,
                  stock::FornecedorDoProduto{u"MOINHO"_s, u"MOINHO ESTRELA DO NORTE LTDA"_s, 1}},
             Caso{"another company's, its name trimmed", 9, 2,
                  stock::FornecedorDoProduto{u"MOINHO NORTE"_s, QString(), 2}},
             Caso{"a supplier of another company", 9, 1, std::nullopt},
             Caso{"no supplier", 6, 1, std::nullopt},
         })
        EXPECT_EQ(c.FornecedorDaEmpresa(k.fornecedor, k.empresa), k.esperado) << k.regra;
}

TEST_P(ProductRegisterQueriesTest, TheLastPagesRightAndAWayOfPaymentsDescription)
{
    // The second right of CAIXA2 holds the same words after a prefix, so a search anywhere in the
    // name, instead of at its beginning, would wrongly answer true.
    db().command(u"INSERT INTO T_USERSN (CODUSU, CODROT) VALUES ('CAIXA1', 'ExibirGuiaFinal'), ('CAIXA2', 'Vendas1'), "
                 "('CAIXA2', 'NaoExibirGuia')"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, ' A VISTA '), (2, NULL)"_s);
    stock::ConsultasDoCadastroDeProdutos c(db());
    struct Guia
    {
        const char *regra;
        QString usuario;
        bool exibe;
    };
    for (const Guia &k : {
             Guia{"a right whose name begins so", u"CAIXA1"_s, true},
             Guia{"only rights that do not begin so", u"CAIXA2"_s, false},
             Guia{"no rights", u"NINGUEM"_s, false},
         })
        EXPECT_EQ(c.ExibeGuias(k.usuario), k.exibe) << k.regra;
    struct Forma
    {
        const char *regra;
        qint64 codigo;
        QString descricao;
    };
    // A null description and a missing code both come out as an empty string. Qt treats a null and
    // an empty QString as equal, so this comparison does not tell which of the two was returned.
    for (const Forma &k : {
             Forma{"trimmed", 1, u"A VISTA"_s},
             Forma{"without a description", 2, QString()},
             Forma{"no such way", 9, QString()},
         })
        EXPECT_EQ(c.DescricaoDaFormaDePagamento(k.codigo), k.descricao) << k.regra;
}

TEST_P(ProductRegisterQueriesTest, TheRecordedFormulaOfAProduct)
{
    // The five decimals of VALCMP are there for the rounding: 1.23456 must come back as 1.2346.
    db().command(u"UPDATE T_ITENS SET DEITEM = ' TORTA ', VALCMP = 1.23456, CUSTO = 2, PRECO = 3, PRECOMIN = 2.5, "
                 "PRECOATAC = 2.75 WHERE CDITEM = 30"_s);
    // These rows join the flour row of the base seed in the cake's formula. Raw material 99 is in
    // no product row and must be dropped; 40 is recorded under company 2 and must be kept.
    db().command(u"INSERT INTO T_FORMULAS (CDEMP, CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP) VALUES "
                 "(1, 20, 1, 'UN', 30, 0.25, 'UN', 1), (1, 20, 1, 'UN', 99, 1, 'UN', 1), (2, 20, 1, 'UN', 40, 1, 'UN', 2)"_s);
    // A raw material with a balance row in company 2 only is still a row of
    // the formula in every company, or a save there would drop it.
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 40"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (2, 40, 2, 0)"_s);
    stock::ConsultasDoCadastroDeProdutos consultas(db());
    // The five amounts follow the order VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, as the pie's
    // values in the update above show.
    const stock::MateriaPrimaDaFormula farinha{{10, 1, 1, c("2"), u"KG"_s}, u"FARINHA"_s, c("4"), c("5"), c("10"),
                                               c("9"), c("8")};
    const stock::MateriaPrimaDaFormula torta{{30, 1, 1, c("0.25"), u"UN"_s}, u"TORTA"_s, c("1.2346"), c("2"), c("3"),
                                             c("2.5"), c("2.75")};
    // Product 40 was inserted without prices, so its amounts are empty both in the head office's
    // city and outside it.
    const stock::MateriaPrimaDaFormula pao{{40, 2, 2, c("1"), u"UN"_s}, u"PAO"_s, {}, {}, {}, {}, {}};
    // Outside the head office's city: the flour's city row, the pie's row of
    // that city holding a retail price only, the bread with none.
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, CDEMP, PRECO) VALUES (?, 30, 1, 3, 3.5)"_s,
                 {Manacapuru});
    const stock::MateriaPrimaDaFormula farinhaDaCidade{{10, 1, 1, c("2"), u"KG"_s}, u"FARINHA"_s, c("4.5"), c("5.5"),
                                                       c("11"), c("10"), c("9")};
    // The fallback goes price by price, not row by row: 3.5 comes from the city row, while 1.2346,
    // 2, 2.5 and 2.75 are still the product's own.
    const stock::MateriaPrimaDaFormula tortaDaCidade{{30, 1, 1, c("0.25"), u"UN"_s}, u"TORTA"_s, c("1.2346"), c("2"),
                                                     c("3.5"), c("2.5"), c("2.75")};
    // The first city is the one asking and the second the head office's. When they are equal the
    // product's own prices apply; when they differ the city's do.
    const stock::CidadesDoCadastro matriz{Manaus, Manaus}, interior{Manacapuru, Manaus};
    struct Caso
    {
        const char *regra;
        qint64 cditem;
        stock::CidadesDoCadastro cidades;
        QList<stock::MateriaPrimaDaFormula> esperado;
    };
    for (const Caso &k : {
             Caso{"in the order recorded, a raw material not registered left out, one without a balance row here "
                  "kept, in four decimals",
                  20, matriz, {farinha, torta, pao}},
             Caso{"outside the head office's city the city's prices, each the product's own where the city has none",
                  20, interior, {farinhaDaCidade, tortaDaCidade, pao}},
             Caso{"a product without a formula", 10, matriz, {}},
         })
        EXPECT_EQ(consultas.FormulaDoProduto(k.cditem, 1, k.cidades), k.esperado) << k.regra;
}

TEST_P(ProductRegisterQueriesTest, ARawMaterialByTheCodeTyped)
{
    Session &s = db();
    s.command(u"UPDATE T_ITENS SET BARCODEIT = '7891234567895', COD_DO_FAB = 'FAB-0001', LIBERADOCOMSENHA = 'S' "
              "WHERE CDITEM = 10"_s);
    // Inactive, but with a barcode of its own: the internal code 30 must not find it, and the
    // barcode must. It has no promotion, so that price stays empty in the expected value.
    s.command(u"UPDATE T_ITENS SET MATPRIMA = 'S', ATIVOSN = 'N', BARCODEIT = '7890000000017', VALCMP = 1, CUSTO = 1, "
              "PRECO = 2, PRECOMIN = 0, PRECOATAC = 1 WHERE CDITEM = 30"_s);
    // Shares the flour's barcode, so a scan has two candidates and the lower code, 10, must win.
    // Being an active raw material, it is refused in the other city for its missing city row
    // alone.
    s.command(u"UPDATE T_ITENS SET MATPRIMA = 'S', ATIVOSN = 'S', BARCODEIT = '7891234567895' WHERE CDITEM = 50"_s);
    // The flour's promotions: the highest active one of the city counts,
    // never an expired, closed or other city's one.
    s.command(u"INSERT INTO T_PROMO (AUTOCOD, CDEMP, DESCRICAO, DTVAL, ST, DTCRIACAO, CODIBGE) VALUES "
              "(1, 1, 'OFERTA', '2026-05-10 00:00:00', 'A', '2026-04-01 08:00:00', ?), "
              "(2, 1, 'VENCIDA', '2026-05-01 00:00:00', 'A', '2026-04-01 08:00:00', ?), "
              "(3, 1, 'FECHADA', '2026-05-10 00:00:00', 'C', '2026-04-01 08:00:00', ?), "
              "(4, 1, 'INTERIOR', '2026-05-10 00:00:00', 'A', '2026-04-01 08:00:00', ?), "
              "(5, 1, 'OUTRA', '2026-05-10 00:00:00', 'A', '2026-04-01 08:00:00', ?)"_s,
              {Manaus, Manaus, Manaus, Manacapuru, Manaus});
    // The promotions that must not count carry higher prices (9.5 expired, 9.25 closed, 10.5 of
    // the other city) than the valid 8.255 and 7.5. Since the highest wins, letting one through
    // would change the result. The 8.255 is expected as 8.26, in two decimals.
    s.command(u"INSERT INTO T_ITPROMO (CDPROMO, EMPROMO, CDITEM, EMPITEM, PRECO, PRECOMIN, PRECOPROMO, META) VALUES "
              "(1, 1, 10, 1, 10, 9, 8.255, 0), (5, 1, 10, 1, 10, 9, 7.5, 0), (2, 1, 10, 1, 10, 9, 9.5, 0), "
              "(3, 1, 10, 1, 10, 9, 9.25, 0), (4, 1, 10, 1, 11, 10, 10.5, 0)"_s);
    // The moment is passed to the lookup instead of being read from the clock, so which promotions
    // have expired does not depend on the day the test runs.
    const QDateTime agora(QDate(2026, 5, 4), QTime(10, 30));
    const stock::MateriaPrimaPeloCodigo farinha{10,      1,       u"FARINHA"_s, u"KG"_s, true,    c("4"),
                                                c("5"),  c("10"), c("9"),       c("8"),  c("8.26")};
    const stock::MateriaPrimaPeloCodigo torta{30, 1, u"TORTA"_s, u"UN"_s, false, c("1"), c("1"), c("2"), {}, c("1")};
    const stock::CidadesDoCadastro matriz{Manaus, Manaus}, interior{Manacapuru, Manaus};
    struct Caso
    {
        const char *regra;
        QString codigo;
        int empresa;
        stock::CidadesDoCadastro cidades;
        std::optional<stock::MateriaPrimaPeloCodigo> esperado;
    };
    stock::ConsultasDoCadastroDeProdutos consultas(s);
    // The length of the text decides how it is read: the six characters of 000010 are the number
    // 10, while the eight of FAB-0001 and the thirteen of a barcode are matched as text. A missing
    // city row means not found here, whereas FormulaDoProduto falls back to the product's own
    // prices.
    for (const Caso &k : {
             Caso{"the internal code, its own prices at the head office's city", u"10"_s, 1, matriz, farinha},
             Caso{"the city's prices elsewhere", u"10"_s, 1, interior,
                  stock::MateriaPrimaPeloCodigo{10, 1, u"FARINHA"_s, u"KG"_s, true, c("4.5"), c("5.5"), c("11"),
                                                c("10"), c("9"), c("10.5")}},
             Caso{"elsewhere a product without the city's prices is not found", u"50"_s, 1, interior, std::nullopt},
             Caso{"a product that is no raw material", u"20"_s, 1, matriz, std::nullopt},
             Caso{"a raw material of another company", u"10"_s, 2, matriz, std::nullopt},
             Caso{"an inactive one by its code", u"30"_s, 1, matriz, std::nullopt},
             Caso{"an inactive one by its barcode", u"7890000000017"_s, 1, matriz, torta},
             Caso{"by the maker's code", u"FAB-0001"_s, 1, matriz, farinha},
             Caso{"the lowest code when a barcode repeats", u"7891234567895"_s, 1, matriz, farinha},
             Caso{"six characters are a code, not a barcode", u"000010"_s, 1, matriz, farinha},
             Caso{"a code that is no number", u"ABC"_s, 1, matriz, std::nullopt},
         })
        EXPECT_EQ(consultas.MateriaPrimaDigitada(k.codigo, k.empresa, agora, k.cidades), k.esperado) << k.regra;
}

// The TEST_P bodies above run only for the parameters their suite is instantiated with, so the
// suite has to be named here.
VX_DB_TEST_SUITE(ProductRegisterQueriesTest);

} // namespace
} // namespace vx::test
