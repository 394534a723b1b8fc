/*
 * Types keys into the TF_ConfPedCompra screen and checks where the focus lands and what text the
 * controls keep. Both tests build the screen from contexto, show it and make it the active window
 * before any key is sent. ConferirTeclas then plays one row at a time against that same screen, so
 * a later row meets whatever the earlier ones left behind. The first test walks the filters, the
 * second runs the query and moves between the two grids.
 */
#include "stock/forms/TF_ConfPedCompra.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/stock/products/PurchaseOrderFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDaConfirmacaoDoPedidoTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    // The orders and the setting have to be in place before a test builds its screen, since the
    // second test queries the orders and counts the items found.
    void conectado() override
    {
        CriarPedidosDeCompra(db());
        contexto.config.SetEstoquePorPedCMP(u"S"_s);
    }
};

// Enter moves along the filters as Tab does.
TEST_P(TeclasDaConfirmacaoDoPedidoTest, EnterMovesAlongTheFilters)
{
    stock::TF_ConfPedCompra f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // A row that names no keys of its own ends in Enter. Typing "moi" must leave "MOI", so the
    // name is held in capitals.
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "start date moves on", .controle = u"ini"_s, .foco = u"fin"_s},
        {.regra = "end date moves on", .controle = u"fin"_s, .foco = u"edtPedido"_s},
        {.regra = "order moves on", .controle = u"edtPedido"_s, .digitado = u"70"_s, .foco = u"edtFornecedor"_s,
         .texto = u"70"_s},
        {.regra = "supplier code moves on", .controle = u"edtFornecedor"_s, .foco = u"edtNome"_s},
        {.regra = "supplier name moves on", .controle = u"edtNome"_s, .digitado = u"moi"_s, .foco = u"edtProd"_s,
         .texto = u"MOI"_s},
        {.regra = "item moves on to the query", .controle = u"edtProd"_s, .foco = u"btConsultar"_s},
    };
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter passes between the grids; in "Atendido" a point typed is the
// decimal comma and Enter keeps the items grid.
TEST_P(TeclasDaConfirmacaoDoPedidoTest, TheGridsTakeEnterAndTheAttendedQuantityItsComma)
{
    stock::TF_ConfPedCompra f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // The start date is emptied before the query runs, and the test stops unless two items come
    // back, because row 1 is addressed below.
    f.ini->clear();
    f.btConsultar->click();
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    EXPECT_TRUE(ConferirTeclas(&f, caixas,
                               {.regra = "orders grid goes to the items", .controle = u"DBGrid1"_s,
                                .foco = u"DBGrid2"_s}));
    EXPECT_TRUE(f.pnldetalhes->isVisible());
    f.DBGrid2->setCurrentCell(1, 6);
    EXPECT_TRUE(ConferirTeclas(&f, caixas,
                               {.regra = "a point in Atendido is its comma", .controle = u"DBGrid2"_s,
                                .digitado = u"0.5"_s, .foco = u"DBGrid2"_s}));
    EXPECT_EQ(f.DBGrid2->item(1, 6)->text(), u"0,5"_s);
    EXPECT_EQ(f.DBGrid2->currentColumn(), 6);
    // In column 6 Enter kept the focus in the items grid; from column 2 the same key leaves it and
    // the details panel is hidden again.
    f.DBGrid2->setCurrentCell(1, 2);
    EXPECT_TRUE(ConferirTeclas(&f, caixas,
                               {.regra = "items grid goes back to the orders", .controle = u"DBGrid2"_s,
                                .foco = u"DBGrid1"_s}));
    EXPECT_FALSE(f.pnldetalhes->isVisible());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaConfirmacaoDoPedidoTest);

} // namespace
} // namespace vx::test
