/*
 * Types into the order entry row and checks that a text in the description or manufacturer field
 * turns the grid into a list of matching items. Enter carries the chosen item to the code field,
 * while Esc brings the order's rows back. The steps of the test build on each other: the item
 * added first is the single row seen after Esc.
 */
#include "tests/orders/OrderScreenFixture.h"

#include <QTableView>

namespace vx::test {
namespace {

// The description and manufacturer searches of the entry row, by keys.
class OrderSearchScreenTest : public OrderScreenFixture
{
protected:
    void SetUp() override
    {
        OrderScreenFixture::SetUp();
        // A skip or fatal failure only leaves the base SetUp, so it is checked here before the
        // database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Gives item 14 a manufacturer that the search for "cam" can find.
        db().command(u"UPDATE T_ITENS SET MRCITEM = 'CAMIL' WHERE CDITEM = 14"_s);
    }
};

TEST_P(OrderSearchScreenTest, ASearchFillsTheGridAndEnterTakesTheItem)
{
    sales::TForm_Vendas &t = abrir();
    t.DBEdit187->setFocus();
    digitar(u"feij"_s);
    ASSERT_TRUE(t.EmPesquisa());
    EXPECT_EQ(focado(), u"dbgven"_s);
    ASSERT_EQ(t.dbgven->model()->rowCount(), 1);
    EXPECT_EQ(t.dbgven->model()->index(0, 1).data().toString(), u"FEIJAO"_s);
    EXPECT_EQ(t.dbgven->model()->index(0, 5).data().toString(), u"10"_s) << "the logged company's free balance";

    QTest::keyClick(t.dbgven, Qt::Key_Return);
    EXPECT_FALSE(t.EmPesquisa());
    EXPECT_EQ(t.DBEdit1->text(), u"14"_s);
    EXPECT_EQ(focado(), u"DBEdit190"_s);
    // These two entries complete the row, and the order then holds one item.
    digitar(u"2"_s);
    digitar(u"7"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).cditem_iv, 14);

    // The manufacturer field, and Enter on the empty field repeats it.
    t.Edit2->setFocus();
    digitar(u"cam"_s);
    ASSERT_TRUE(t.EmPesquisa());
    EXPECT_TRUE(t.Edit2->text().isEmpty());
    QTest::keyClick(t.dbgven, Qt::Key_Escape);
    EXPECT_FALSE(t.EmPesquisa()) << "Esc goes back to the order's rows";
    EXPECT_EQ(t.dbgven->model()->rowCount(), 1);
    t.Edit2->setFocus();
    digitar(QString());
    EXPECT_TRUE(t.EmPesquisa());
    EXPECT_EQ(t.dbgven->model()->index(0, 0).data().toInt(), 14);

    // Nothing found: the message, and the code field for a new row.
    QTest::keyClick(t.dbgven, Qt::Key_Escape);
    t.DBEdit187->setFocus();
    digitar(u"nada assim"_s);
    EXPECT_FALSE(t.EmPesquisa());
    EXPECT_EQ(caixas.texts().last(),
              u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\rVerifique o Cadastro!"_s);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
}

VX_DB_TEST_SUITE(OrderSearchScreenTest);

} // namespace
} // namespace vx::test
