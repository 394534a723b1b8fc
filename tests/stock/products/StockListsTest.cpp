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
        ProductDbTest::semear();
        Session &s = db();
        s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'PADARIA'), (2, '  '), (3, 'BEBIDAS')"_s);
        s.command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (1, 1, 'PAES'), (2, 1, 'BOLOS'), (3, 3, 'SUCOS')"_s);
        s.command(u"UPDATE T_ITENS SET MRCITEM = 'MOINHO' WHERE CDITEM = 10"_s);
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM) VALUES (30, 2, 'TORTA', 'UN', 'MOINHO'), "
                  "(40, 1, 'PAO', 'UN', '   '), (50, 2, 'SUCO', 'UN', 'ACME'), (60, 1, 'NECTAR', 'UN', 'ACME')"_s);
        s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'DISTRIBUIDORA'), (8, 1, ' ')"_s);
        s.command(u"UPDATE T_EMP SET DEEMP = NULL WHERE CDEMP = 3"_s);
        s.command(u"UPDATE T_EMP SET ATACADISTA = 'S' WHERE CDEMP = 2"_s);
        s.command(u"UPDATE T_ITENS SET MRCITEM = 'ACME  ' WHERE CDITEM = 60"_s);
    }
};

TEST_P(StockListsTest, CompaniesInCodeOrder)
{
    stock::ListasDoEstoque l(db());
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
    EXPECT_TRUE(l.SubgruposDoGrupo(2).isEmpty());
}

TEST_P(StockListsTest, MakersOnceEachWithoutBlanks)
{
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.Fabricantes(), (QStringList{u"ACME"_s, u"ACME  "_s, u"MOINHO"_s})) << "as written";
    EXPECT_EQ(l.FabricantesAparados(), (QStringList{u"ACME"_s, u"MOINHO"_s})) << "trimmed, once each";
}

TEST_P(StockListsTest, TheWholesaleFlagOfACompany)
{
    stock::ListasDoEstoque l(db());
    EXPECT_EQ(l.AtacadistaDaEmpresa(2), u"S"_s);
    EXPECT_EQ(l.AtacadistaDaEmpresa(3), QString()) << "no flag";
    EXPECT_EQ(l.AtacadistaDaEmpresa(9), QString()) << "no company";
}

TEST_P(StockListsTest, NamesByCode)
{
    struct Caso
    {
        const char *regra;
        std::optional<QString> lido, esperado;
    };
    stock::ListasDoEstoque l(db());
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

VX_DB_TEST_SUITE(StockListsTest);

} // namespace
} // namespace vx::test
