/*
 * Checks how links between a product and the customers' own item codes are saved, listed and
 * removed. Salvar takes the links to write, the links to remove and the logged company, which ends
 * up in T_ITCLI.CDEMP and decides who may change a link afterwards. Listar returns the links of
 * other companies too, so a saved list can hold rows that the caller does not own.
 */
#include "core/util/Error.h"
#include "stock/products/IntegracaoItemCliente.h"
#include "tests/stock/products/ProductFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::IntegracaoItemCliente;
using stock::VinculoItemCliente;

class ItemCustomerTest : public ProductDbTest
{
protected:
    void SetUp() override
    {
        ProductDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The two customers belong to different companies, which the lookup by code and company at
        // the end of the first test depends on.
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (7, 1, 'MERCADO BOA VISTA'), (8, 2, 'PADARIA SOL')"_s);
    }
    // decli stays unset here; Listar fills it with the customer's name.
    static VinculoItemCliente vinculo(int cdcli, int empcli, int cditcli, const QString &deitcli)
    {
        VinculoItemCliente v;
        v.cdcli = cdcli;
        v.empcli = empcli;
        v.cditcli = cditcli;
        v.deitcli = deitcli;
        return v;
    }
};

TEST_P(ItemCustomerTest, UpsertsPerCustomerAndKeepsOtherCompaniesLinks)
{
    IntegracaoItemCliente i(db());
    i.Salvar(10, 1, {vinculo(7, 1, 501, u"FARINHA ESPECIAL "_s)}, {}, 2);
    // Same customer and product with a new code: 502 replaces 501 in the existing row.
    i.Salvar(10, 1, {vinculo(7, 1, 502, u"FARINHA ESPECIAL"_s)}, {}, 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITCLI"_s), 1) << "the same customer and product: one link";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITCLI WHERE CDITCLI = 502 AND DEITCLI = 'FARINHA ESPECIAL' AND CDEMP = 2"_s),
              1);
    // Store 3 sees the link of store 2 but cannot change it; it adds its own for another customer.
    QList<VinculoItemCliente> lista = i.Listar(10, 1);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].decli, u"MERCADO BOA VISTA"_s);
    lista[0].cditcli = 999;
    lista << vinculo(8, 2, 77, u"TRIGO"_s);
    // The foreign link, edited to 999, is passed over without an exception, and the new one in the
    // same list is still written.
    i.Salvar(10, 1, lista, {}, 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITCLI WHERE CDCLI = 7 AND CDITCLI = 502"_s), 1) << "another company's link";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITCLI WHERE CDCLI = 8 AND CDEMP = 3"_s), 1);
    // "-": a link of the logged company goes; another company's stays.
    lista = i.Listar(10, 1);
    ASSERT_EQ(lista.size(), 2);
    // Both links are handed over for removal, but only the one saved by company 3 goes.
    i.Salvar(10, 1, {}, lista, 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITCLI"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITCLI WHERE CDCLI = 7"_s), 1);
    EXPECT_TRUE(i.Cliente(8, 2).has_value());
    EXPECT_FALSE(i.Cliente(8, 1).has_value()) << "the customer is looked up in the chosen company";
}

TEST_P(ItemCustomerTest, AFailureWritesNothing)
{
    IntegracaoItemCliente i(db());
    // The second link repeats a code a key of the test forbids: the first
    // is undone with it.
    db().command(u"CREATE UNIQUE INDEX UX_TESTE_ITCLI ON T_ITCLI (CDITCLI)"_s);
    // The customers differ, so the two links are not merged into one row; the index alone stops
    // the second.
    EXPECT_THROW(i.Salvar(10, 1, {vinculo(7, 1, 1, u"A"_s), vinculo(8, 2, 1, u"B"_s)}, {}, 1), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITCLI"_s), 0);
}

VX_DB_TEST_SUITE(ItemCustomerTest);

} // namespace
} // namespace vx::test
