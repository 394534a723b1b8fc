/*
 * Checks the report of items in promotion: its sums, its drill-downs and the change of validity.
 * semear puts one item in two promotions and sells it on several orders, so joining promotion rows
 * directly with sale lines would multiply both sums. The tests on the report and the drill-downs
 * start from the period of maio and change single fields of it.
 */
#include "core/util/Error.h"
#include "stock/products/ItensEmPromocao.h"
#include "tests/stock/products/ProductFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::DetalheDaPromocao;
using stock::FiltroDosItensEmPromocao;
using stock::ItensEmPromocao;

// The flour in two promotions (target 5 each) and sold on two orders of one
// customer in May (3 at 8,00 and 2 at 9,00), plus an old sale in January.
class PromotedItemsTest : public ProductDbTest
{
protected:
    void semear() override
    {
        // The base seed has to run first: the rows below refer to item 10, which is not inserted
        // here.
        ProductDbTest::semear();
        Session &s = db();
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (7, 1, 'MERCADO BOA VISTA')"_s);
        s.command(u"INSERT INTO T_PROMO (AUTOCOD, CDEMP, DESCRICAO, DTVAL, ST, DTCRIACAO) VALUES "
                  "(1, 1, 'OFERTA DE ABRIL', '2026-04-30 00:00:00', 'A', '2026-04-01 08:00:00'), "
                  "(2, 1, 'OFERTA DE MAIO', '2026-05-31 00:00:00', 'A', '2026-04-10 08:00:00')"_s);
        s.command(u"INSERT INTO T_ITPROMO (CDPROMO, EMPROMO, CDITEM, EMPITEM, PRECO, PRECOMIN, PRECOPROMO, META) VALUES "
                  "(1, 1, 10, 1, 10, 9, 8.5, 5), (2, 1, 10, 1, 10, 9, 8, 5)"_s);
        // Concluded sales ("E"), as the billing view counts them.
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, EMISVEN_V, STATUS_V) VALUES "
                  "(101, 1, 7, 1, '2026-05-02 10:00:00', 'E'), (102, 1, 7, 1, '2026-05-03 11:00:00', 'E'), "
                  "(90, 1, 7, 1, '2026-01-05 09:00:00', 'E')"_s);
        // Order 90 was issued in January, so its 4 units count just when the period is open.
        s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, PERDES_IV, ST) "
                  "VALUES (101, 1, 10, 1, 3, 8, 0, 'S'), (102, 1, 10, 1, 2, 9, 0, 'S'), (90, 1, 10, 1, 4, 10, 0, 'S')"_s);
    }
    static FiltroDosItensEmPromocao maio()
    {
        FiltroDosItensEmPromocao f;
        f.inicio = QDate(2026, 5, 1);
        f.fim = QDate(2026, 5, 31);
        return f;
    }
};

TEST_P(PromotedItemsTest, TargetsAndSalesAreSummedOnceEach)
{
    const QList<stock::ItemEmPromocao> r = ItensEmPromocao(db()).Consultar(maio());
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].cditem, 10);
    // 5 + 5 = 10. A direct join with the two May lines would give 20, and the 3 + 2 units sold
    // would become 10.
    EXPECT_EQ(r[0].meta, c("10")) << "two promotion rows, not multiplied by the sale lines";
    EXPECT_EQ(r[0].qtdeVendida, c("5")) << "two sale lines, not multiplied by the promotion rows";
    ASSERT_TRUE(r[0].precoMed.has_value());
    // Weighted by quantity: (3 x 8 + 2 x 9) / 5 = 42 / 5 = 8.4, where the plain mean of the two
    // prices would be 8.5.
    EXPECT_EQ(*r[0].precoMed, c("8.4"));
    // The price of the May promotion, not the 8.5 of April's.
    EXPECT_EQ(r[0].promocional, c("8"));

    FiltroDosItensEmPromocao f;
    EXPECT_EQ(ItensEmPromocao(db()).Consultar(f).at(0).qtdeVendida, c("9")) << "no dates: every sale";
    f = maio();
    f.abaixoDaPromocao = true;
    EXPECT_TRUE(ItensEmPromocao(db()).Consultar(f).isEmpty()) << "8,40 is above the promotional 8,00";
    f = maio();
    f.descricao = u"ari"_s;
    EXPECT_TRUE(ItensEmPromocao(db()).Consultar(f).isEmpty()) << "the beginning of the description only";
    f.descricao = u"far"_s;
    EXPECT_EQ(ItensEmPromocao(db()).Consultar(f).size(), 1);
}

TEST_P(PromotedItemsTest, DrillDowns)
{
    ItensEmPromocao i(db());
    stock::TabelaDeDetalhe t = i.Detalhar(DetalheDaPromocao::Clientes, 10, 1, maio());
    ASSERT_EQ(t.linhas.size(), 1);
    EXPECT_EQ(t.linhas[0].at(1).toString().trimmed(), u"MERCADO BOA VISTA"_s);
    EXPECT_EQ(t.linhas[0].at(2).toString(), u"5,00"_s) << "each sale line once";
    // The number of orders, 101 and 102; the next column is the weighted average price again.
    EXPECT_EQ(t.linhas[0].at(3).toInt(), 2);
    EXPECT_EQ(t.linhas[0].at(4).toString(), u"8,40"_s);
    EXPECT_EQ(t.total, u"5,00"_s);

    t = i.Detalhar(DetalheDaPromocao::Pedidos, 10, 1, maio());
    ASSERT_EQ(t.linhas.size(), 2);
    EXPECT_EQ(t.linhas[0].at(0).toInt(), 101) << "by quantity, the largest first";
    t = i.Detalhar(DetalheDaPromocao::Vendedores, 10, 1, maio());
    // The orders were inserted without a salesperson, and their sales still have to appear, in one
    // row.
    ASSERT_EQ(t.linhas.size(), 1);
    EXPECT_EQ(t.total, u"5,00"_s);
    // Promotions are picked by DTCRIACAO and not by validity, and the total is a count of them.
    // With the start moved to 5 April, promotion 2 of 10 April comes in and promotion 1 of 1 April
    // stays out.
    t = i.Detalhar(DetalheDaPromocao::Promocao, 10, 1, maio());
    EXPECT_EQ(t.total, u"0"_s) << "both headers were created before the period";
    FiltroDosItensEmPromocao f = maio();
    f.inicio = QDate(2026, 4, 5);
    t = i.Detalhar(DetalheDaPromocao::Promocao, 10, 1, f);
    ASSERT_EQ(t.total, u"1"_s);
    EXPECT_EQ(t.linhas[0].at(0).toInt(), 2);
}

TEST_P(PromotedItemsTest, NewValidityForEveryHeaderOfTheItems)
{
    // Item 10 is in both promotions, so two headers change and the result is 2. An invalid date is
    // refused with an Error.
    EXPECT_EQ(ItensEmPromocao(db()).NovaValidade({10}, QDate(2026, 6, 15)), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PROMO WHERE DTVAL = '2026-06-15 00:00:00'"_s), 2);
    EXPECT_THROW(ItensEmPromocao(db()).NovaValidade({10}, QDate()), Error);
}

VX_DB_TEST_SUITE(PromotedItemsTest);

} // namespace
} // namespace vx::test
