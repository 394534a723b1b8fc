/*
 * Checks the readings that fill the boxes of the stock screens: lists of codes with descriptions,
 * single names and flags, and small records such as a supplier's data or a transfer's lines. The
 * fixture seeds the stores and products it inherits, then adds rows chosen for their edge cases:
 * blank, missing, padded and repeated texts. A test may change more rows through the same session,
 * then asks a ListasDoEstoque built over that session and compares the answer whole, so the order
 * of a list counts as much as its content. The suite is parameterized and gets its parameters from
 * the macro that closes it.
 */
#include "core/db/Session.h"
#include "stock/products/ListasDoEstoque.h"
#include "tests/stock/products/ProductFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::CodigoEDescricao;

// The readings of the stock screens' boxes over the three stores of
// ProductDbTest, with groups, subgroups, makers and suppliers of their own.
class StockListsTest : public ProductDbTest
{
protected:
    void semear() override
    {
        // The inherited seed has to come first: the updates below change its companies 2 and 3 and
        // its product 10, and an UPDATE that finds no row would change nothing without failing.
        ProductDbTest::semear();
        Session &s = db();
        // Code order and description order differ on purpose: BEBIDAS has code 3 and PADARIA code
        // 1, so a list sorted by the wrong column fails. Group 2 holds only blanks, which is not
        // the same as NULL, and must still count as having no description.
        s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'PADARIA'), (2, '  '), (3, 'BEBIDAS')"_s);
        // Group 2 gets no subgroup, which gives the empty answer its case.
        s.command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (1, 1, 'PAES'), (2, 1, 'BOLOS'), (3, 3, 'SUCOS')"_s);
        s.command(u"UPDATE T_ITENS SET MRCITEM = 'MOINHO' WHERE CDITEM = 10"_s);
        // Products 10 and 30 share a maker across two companies, and 40 has a maker of blanks
        // only: the list of makers must merge the first two and drop the third.
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM) VALUES (30, 2, 'TORTA', 'UN', 'MOINHO'), "
                  "(40, 1, 'PAO', 'UN', '   '), (50, 2, 'SUCO', 'UN', 'ACME'), (60, 1, 'NECTAR', 'UN', 'ACME')"_s);
        s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'DISTRIBUIDORA'), (8, 1, ' ')"_s);
        // A missing name (NULL) here, beside the blank name of supplier 8, covers both ways of
        // having none.
        s.command(u"UPDATE T_EMP SET DEEMP = NULL WHERE CDEMP = 3"_s);
        s.command(u"UPDATE T_EMP SET ATACADISTA = 'S' WHERE CDEMP = 2"_s);
        // Product 60 now differs from product 50 only by trailing blanks, so the two makers are
        // distinct as stored and the same once trimmed.
        s.command(u"UPDATE T_ITENS SET MRCITEM = 'ACME  ' WHERE CDITEM = 60"_s);
    }
};

TEST_P(StockListsTest, CompaniesInCodeOrder)
{
    stock::ListasDoEstoque l(db());
    // Company 3 has no name but still has its place in the list of codes.
    EXPECT_EQ(l.CodigosDasEmpresas(), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(l.EmpresasComNome(), (QList<CodigoEDescricao>{{1, u"LOJA MATRIZ"_s}, {2, u"LOJA DOIS"_s}, {3, QString()}}))
        << "a company without a name is listed with a blank one";
    EXPECT_EQ(l.EmpresasComApelido(),
              (QList<CodigoEDescricao>{{1, u"CENTRO"_s}, {2, u"CENTRO SUL"_s}, {3, u"INTERIOR"_s}}));
}

TEST_P(StockListsTest, GroupsWithADescriptionAndTheSubgroupsOfOne)
{
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.GruposComDescricao(), (QList<CodigoEDescricao>{{3, u"BEBIDAS"_s}, {1, u"PADARIA"_s}}))
        << "a blank group is left out; description order";
    EXPECT_EQ(l.SubgruposDoGrupo(1), (QList<CodigoEDescricao>{{2, u"BOLOS"_s}, {1, u"PAES"_s}}));
    // The group exists and has no subgroups; the answer is an empty list.
    EXPECT_TRUE(l.SubgruposDoGrupo(2).isEmpty());
}

TEST_P(StockListsTest, MakersOnceEachWithoutBlanks)
{
    stock::ListasDoEstoque l(db());
    // A comparison that ignores trailing blanks would merge the two ACME entries and return two
    // makers instead of three.
    EXPECT_EQ(l.Fabricantes(), (QStringList{u"ACME"_s, u"ACME  "_s, u"MOINHO"_s})) << "as written";
    EXPECT_EQ(l.FabricantesAparados(), (QStringList{u"ACME"_s, u"MOINHO"_s})) << "trimmed, once each";
}

TEST_P(StockListsTest, TheWholesaleFlagOfACompany)
{
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.AtacadistaDaEmpresa(2), u"S"_s);
    // An existing company without a flag and a company that does not exist both read as an empty
    // string, so a caller cannot tell them apart here. QString's == also holds a null string equal
    // to an empty one.
    EXPECT_EQ(l.AtacadistaDaEmpresa(3), QString()) << "no flag";
    EXPECT_EQ(l.AtacadistaDaEmpresa(9), QString()) << "no company";
}

TEST_P(StockListsTest, NamesByCode)
{
    // Both values are optional so that a missing row (nullopt) differs from a row with a blank
    // text (a value that is empty). The readings treat blanks differently: supplier 8, without a
    // name, gives nullopt, while company 3, without a name, gives an empty string.
    struct Caso
    {
        const char *regra;
        std::optional<QString> lido, esperado;
    };
    stock::ListasDoEstoque l(db());
    // All the readings run while this list is built, before the first comparison; a mismatch is
    // then told from the others by its regra.
    for (const Caso &k : {
             Caso{"a product's description", l.DescricaoDoProduto(10), u"FARINHA"_s},
             Caso{"a product of another company", l.DescricaoDoProduto(50), u"SUCO"_s},
             Caso{"no product", l.DescricaoDoProduto(99), std::nullopt},
             Caso{"a supplier's name", l.NomeDoFornecedor(7), u"DISTRIBUIDORA"_s},
             Caso{"a supplier without a name is none", l.NomeDoFornecedor(8), std::nullopt},
             Caso{"no supplier", l.NomeDoFornecedor(9), std::nullopt},
             Caso{"a company's name", l.NomeDaEmpresa(2), u"LOJA DOIS"_s},
             Caso{"a company without a name is blank", l.NomeDaEmpresa(3), QString()},
             Caso{"no company", l.NomeDaEmpresa(4), std::nullopt},
             Caso{"a company's short name", l.ApelidoDaEmpresa(3), u"INTERIOR"_s},
             Caso{"no company's short name", l.ApelidoDaEmpresa(0), std::nullopt},
         })
        EXPECT_EQ(k.lido, k.esperado) << k.regra;
}

TEST_P(StockListsTest, TheOtherCompanies)
{
    stock::ListasDoEstoque l(db());
    // Changed after the object was built and still read as ALFA below, so the constructor must not
    // keep the names it might read. ALFA also sorts before CENTRO SUL, which makes the order by
    // code (2, 3) differ from the order by short name (3, 2).
    db().command(u"UPDATE T_EMP SET APELIDO = 'ALFA' WHERE CDEMP = 3"_s);
    EXPECT_EQ(l.CodigosDasOutrasEmpresas(2), (QList<qint64>{1, 3}));
    EXPECT_EQ(l.CodigosDasOutrasEmpresas(9), (QList<qint64>{1, 2, 3})) << "no such company: all of them";
    EXPECT_EQ(l.OutrasEmpresasPorCodigo(1), (QList<CodigoEDescricao>{{2, u"CENTRO SUL"_s}, {3, u"ALFA"_s}}));
    EXPECT_EQ(l.OutrasEmpresasPorApelido(1), (QList<CodigoEDescricao>{{3, u"ALFA"_s}, {2, u"CENTRO SUL"_s}}));
}

TEST_P(StockListsTest, TheDocumentsOfACompany)
{
    db().command(u"UPDATE T_EMP SET CNPJEMP = '12345678000199', IEEMP = '0412345' WHERE CDEMP = 1"_s);
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.DocumentosDaEmpresa(1), (QStringList{u"LOJA MATRIZ"_s, u"12345678000199"_s, u"0412345"_s}));
    // A company with nothing stored still gives three places, name, CNPJ and IE, so callers can
    // rely on the positions; only a company that does not exist gives nullopt.
    EXPECT_EQ(l.DocumentosDaEmpresa(3), (QStringList{QString(), QString(), QString()})) << "none stored";
    EXPECT_EQ(l.DocumentosDaEmpresa(9), std::nullopt);
}

TEST_P(StockListsTest, WaysOfPaymentAndActiveUsers)
{
    // Sorted by description these codes come out as 2, 1, 3, which is neither code order nor its
    // reverse.
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'BOLETO'), (2, 'A VISTA'), (3, 'CARTAO')"_s);
    db().command(u"INSERT INTO T_USERS (CDUSU, ATIVO) VALUES ('JOAO', 'S'), ('ANA', 'S'), ('BETO', 'N')"_s);
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.FormasDePagamento(),
              (QList<CodigoEDescricao>{{2, u"A VISTA"_s}, {1, u"BOLETO"_s}, {3, u"CARTAO"_s}}));
    EXPECT_EQ(l.UsuariosAtivos(), (QStringList{u"ANA"_s, u"JOAO"_s})) << "the inactive one is left out";
}

TEST_P(StockListsTest, TheBanksNotMarkedInactive)
{
    // Emptied first, so that the whole list can be compared whatever banks the seed holds.
    db().command(u"DELETE FROM T_BCO"_s);
    // Codes are stored as text and read as numbers: '001' becomes 1. Only 'N' leaves a bank out;
    // NULL and the empty text both count as active.
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('341', 'ITAU', 'S'), ('001', ' BANCO DO BRASIL', NULL), "
                 "('237', 'BRADESCO', 'N'), ('104', 'CAIXA', '')"_s);
    EXPECT_EQ(stock::ListasDoEstoque(db()).BancosAtivos(),
              (QList<CodigoEDescricao>{{1, u" BANCO DO BRASIL"_s}, {104, u"CAIXA"_s}, {341, u"ITAU"_s}}))
        << "name order, as stored; an unmarked bank is active";
}

TEST_P(StockListsTest, AProductOfACompanyWithItsCost)
{
    // Stored padded and in lower case; the reading below has to give it trimmed and in capitals.
    db().command(u"UPDATE T_ITENS SET DEITEM = ' farinha fina ' WHERE CDITEM = 10"_s);
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.ProdutoDaEmpresa(10, 1), (stock::ProdutoComCusto{10, u"FARINHA FINA"_s, Currency::fromInt(5)}));
    EXPECT_EQ(l.ProdutoDaEmpresa(30, 2), (stock::ProdutoComCusto{30, u"TORTA"_s, Currency()})) << "no cost: zero";
    // ProdutoDaEmpresa needs the code and the company to match, while ExisteProduto looks at the
    // code alone.
    EXPECT_EQ(l.ProdutoDaEmpresa(10, 2), std::nullopt) << "another company's product";
    EXPECT_TRUE(l.ExisteProduto(10));
    EXPECT_TRUE(l.ExisteProduto(50)) << "in any company";
    EXPECT_FALSE(l.ExisteProduto(99));
}

TEST_P(StockListsTest, ASuppliersRecordTrimmed)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ENDFOR, BAIFOR, CEPFOR, CIDFOR, "
                 "ESTFOR, DDDFOR) VALUES (12, 1, ' ATACADO ', '11222333000144', '0411', 'RUA A, 1', 'CENTRO', '69000000', 'MANAUS', "
                 "'AM', '92')"_s);
    stock::ListasDoEstoque l(db());
    // The nine texts come in a fixed order, from name to area code, and callers find them by
    // position.
    EXPECT_EQ(l.FichaDoFornecedor(12), (QStringList{u"ATACADO"_s, u"11222333000144"_s, u"0411"_s, u"RUA A, 1"_s,
                                                    u"CENTRO"_s, u"69000000"_s, u"MANAUS"_s, u"AM"_s, u"92"_s}));
    EXPECT_EQ(l.FichaDoFornecedor(8).value_or(QStringList()).value(0), QString()) << "blank name";
    EXPECT_EQ(l.FichaDoFornecedor(99), std::nullopt);
}

TEST_P(StockListsTest, CompaniesCountedNamedAndOfAUser)
{
    // Together with the missing name of company 3 this leaves company 1 as the only one with a
    // name, while the count still includes all three.
    db().command(u"UPDATE T_EMP SET DEEMP = '  ' WHERE CDEMP = 2"_s);
    // Ana's companies are written as 3 then 1 and expected as 1 then 3, so the result cannot lean
    // on the order of insertion.
    db().command(u"INSERT INTO T_USERE (CODUSU, CODEMP) VALUES ('ANA', 3), ('ANA', 1), ('BETO', 2)"_s);
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.QuantidadeDeEmpresas(), 3);
    EXPECT_EQ(l.CodigosDasEmpresasComNome(), (QList<qint64>{1})) << "blank and missing names are left out";
    EXPECT_EQ(l.EmpresasDoUsuario(u"ANA"_s), (QList<CodigoEDescricao>{{1, u"CENTRO"_s}, {3, u"INTERIOR"_s}}));
    EXPECT_TRUE(l.EmpresasDoUsuario(u"CAIO"_s).isEmpty());
}

TEST_P(StockListsTest, TheAddressOfACompany)
{
    // The empty district must keep its place in the answer: dropping it would move city, state and
    // CEP one position forward.
    db().command(u"UPDATE T_EMP SET ENDEMP = ' RUA B, 2 ', BAIEMP = '', CEPEMP = '69000-000' WHERE CDEMP = 1"_s);
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.EnderecoDaEmpresa(1), (QStringList{u"LOJA MATRIZ"_s, u"RUA B, 2"_s, QString(), u"MANAUS"_s, u"AM"_s,
                                                   u"69000-000"_s}));
    EXPECT_EQ(l.EnderecoDaEmpresa(9), std::nullopt);
}

TEST_P(StockListsTest, GroupsInCodeOrderSubdepositsAndFormulas)
{
    db().command(u"UPDATE T_GRITENS SET DEGRU = ' PADARIA ' WHERE CDGRU = 1"_s);
    db().command(u"INSERT INTO T_SUBDEP (CDSBDEP, DESBDEP) VALUES (1, 'VITRINE'), (2, 'DEPOSITO')"_s);
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.GruposPorCodigo(), (QList<CodigoEDescricao>{{1, u"PADARIA"_s}, {3, u"BEBIDAS"_s}}));
    db().command(u"UPDATE T_GRITENS SET DEGRU = ' ZINCO' WHERE CDGRU = 3"_s);
    EXPECT_EQ(l.GruposAparados(), (QList<CodigoEDescricao>{{1, u"PADARIA"_s}, {3, u"ZINCO"_s}}))
        << "in the order of the trimmed descriptions";
    EXPECT_EQ(l.Subdepositos(), (QList<CodigoEDescricao>{{2, u"DEPOSITO"_s}, {1, u"VITRINE"_s}}));
    EXPECT_TRUE(l.HaFormulas());
    // The same object is asked before and after the deletion, so the answer has to come from the
    // table each time. The first expectation relies on a formula in the inherited seed.
    db().command(u"DELETE FROM T_FORMULAS"_s);
    EXPECT_FALSE(l.HaFormulas());
}

TEST_P(StockListsTest, TheFreightOfAPurchaseOrder)
{
    // Order 72 stores its freight with a trailing blank and is expected as a plain F. An order is
    // found by number and company together, so 73 exists for company 2 and not for company 1.
    db().command(u"INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, FPGTO, STAREQ, TOTNF, TPFRE) VALUES "
                 "(72, 1, 9, 1, 1, 'N', 99, 'F '), (73, 2, 9, 1, 1, 'N', 99, 'C')"_s);
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.FreteDoPedidoDeCompra(72, 1), u"F"_s);
    EXPECT_EQ(l.FreteDoPedidoDeCompra(73, 2), u"C"_s);
    EXPECT_EQ(l.FreteDoPedidoDeCompra(73, 1), QString()) << "another company's order";
    EXPECT_EQ(l.FreteDoPedidoDeCompra(74, 1), QString()) << "no order";
}

TEST_P(StockListsTest, TheLinesOfATransfer)
{
    db().command(u"INSERT INTO T_ITTRANSF (CDITEMTRANSF, CDTRANSF, CDITEM, EMPITEM, QTDITEM) VALUES "
                 "(2, 5, 10, 1, 2.5), (1, 5, 30, 2, 1), (3, 6, 20, 1, 4), (4, 5, 10, 2, 9)"_s);
    stock::ListasDoEstoque l(db());
    const QList<stock::ItemDaTransferencia> itens = l.ItensDaTransferencia(5);
    // An assertion that stops the test, since the entries at 0 and 1 are read next.
    ASSERT_EQ(itens.size(), 2) << "a line whose product is not of the company named is left out";
    EXPECT_EQ(itens.at(0), (stock::ItemDaTransferencia{30, u"TORTA"_s, u"UN"_s, Currency::fromInt(1), Currency(), 1}))
        << "in the order written";
    // The raw value counts ten-thousandths: 25000 is the 2.5 stored above.
    EXPECT_EQ(itens.at(1), (stock::ItemDaTransferencia{10, u"FARINHA"_s, u"KG"_s, Currency::fromRaw(25000),
                                                       Currency::fromInt(10), 2}));
    EXPECT_TRUE(l.ItensDaTransferencia(7).isEmpty());
}

TEST_P(StockListsTest, SalespeopleAndPaymentsWithADescriptionAndACustomersName)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (1, ' ZECA'), (2, ' '), (3, 'BIA')"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'BOLETO'), (2, ''), (3, 'A VISTA')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (4, 'PIX'), (5, 'CHEQUE')"_s);
    // Company 7 has no row in T_EMP, so an inner join with the companies would lose it.
    db().command(u"INSERT INTO T_USERE (CODUSU, CODEMP) VALUES ('ANA', 7), ('ANA', 2)"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (15, 2, 'MARIA')"_s);
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.VendedoresComNome(), (QList<CodigoEDescricao>{{3, u"BIA"_s}, {1, u"ZECA"_s}}));
    EXPECT_EQ(l.FormasDePagamentoComDescricao(), (QList<CodigoEDescricao>{{3, u"A VISTA"_s}, {1, u"BOLETO"_s}}));
    EXPECT_EQ(l.TiposDePagamentoComDescricao(), (QList<CodigoEDescricao>{{5, u"CHEQUE"_s}, {4, u"PIX"_s}}));
    EXPECT_EQ(l.CodigosDasEmpresasDoUsuario(u"ANA"_s), (QList<qint64>{2, 7})) << "as granted, even without the company";
    EXPECT_EQ(l.NomeDoCliente(15, 2), u"MARIA"_s);
    // A customer, too, is found by code and company together.
    EXPECT_EQ(l.NomeDoCliente(15, 1), std::nullopt) << "another company's customer";
}

VX_DB_TEST_SUITE(StockListsTest);

} // namespace
} // namespace vx::test
