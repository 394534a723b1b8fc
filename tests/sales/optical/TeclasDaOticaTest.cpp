#include "sales/forms/DialogosOticos.h"
#include "sales/forms/TF_VendasOtica.h"
#include "sales/forms/Tf_CancelVendasOtica.h"
#include "tests/sales/optical/TelaDaOticaTest.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace vx::test {
namespace {

class TeclasDaOticaTest : public TelaDaOticaTest
{
};

// The order's header walks on Enter as the screen's table of keys says; the
// item's quantity and price and the order's amounts move on, a point typed
// in the price, the discounts and the surcharge is their comma, and the
// price refuses a letter aloud.
TEST_P(TeclasDaOticaTest, TheOrderMovesOnAndItsAmountsTakeThePointAsTheComma)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const QString recusa = u"Este valor não é válido!"_s;
    ConferirLinhas(&t, caixas,
                   {
                       {.regra = "customer code goes to the payment condition", .controle = u"DBEdit180"_s,
                        .foco = u"dbprazo"_s},
                       {.regra = "payment condition goes to the payment type", .controle = u"dbprazo"_s,
                        .foco = u"dbtipo"_s},
                       {.regra = "payment type goes to the seller code", .controle = u"dbtipo"_s,
                        .foco = u"DBEdit4"_s},
                       {.regra = "seller code goes to the seller combo", .controle = u"DBEdit4"_s,
                        .foco = u"cbvende"_s},
                       {.regra = "seller combo goes to the import number", .controle = u"cbvende"_s,
                        .foco = u"prop"_s},
                       {.regra = "import number goes to the observation", .controle = u"prop"_s,
                        .foco = u"DBEditOBS"_s},
                       {.regra = "prescription goes to the item description", .controle = u"DBEdit3"_s,
                        .foco = u"DBEdit187"_s},
                       {.regra = "observation goes to the delivery kind", .controle = u"DBEditOBS"_s,
                        .foco = u"DbSep"_s},
                       {.regra = "delivery kind goes to the delivery date", .controle = u"DbSep"_s,
                        .foco = u"przEnt"_s},
                       {.regra = "delivery date goes to the item code", .controle = u"przEnt"_s,
                        .foco = u"DBEdit1"_s},
                       {.regra = "a blank item code goes to the description", .controle = u"DBEdit1"_s,
                        .foco = u"DBEdit187"_s},
                       {.regra = "the order's rows go to the item code", .controle = u"dbgven"_s,
                        .foco = u"DBEdit1"_s},
                       {.regra = "quantity goes to the unit price", .controle = u"DBEdit190"_s,
                        .foco = u"DBEdit191"_s},
                       {.regra = "a point in the price is its comma", .controle = u"DBEdit191"_s,
                        .digitado = u"12.5"_s, .teclas = {}, .texto = u"12,5"_s},
                       {.regra = "a letter in the price is refused aloud", .controle = u"DBEdit191"_s,
                        .digitado = u"7a"_s, .teclas = {}, .texto = u"7"_s, .mensagens = {recusa}},
                       {.regra = "price goes back to the item code", .controle = u"DBEdit191"_s,
                        .foco = u"DBEdit1"_s},
                       {.regra = "a point in the discount value is its comma", .controle = u"DBEdit7"_s,
                        .digitado = u"2.5"_s, .teclas = {}, .texto = u"2,5"_s},
                       {.regra = "discount value goes to the percentage", .controle = u"DBEdit7"_s,
                        .foco = u"DBEdit8"_s},
                       {.regra = "a point in the discount percentage is its comma", .controle = u"DBEdit8"_s,
                        .digitado = u"1.5"_s, .teclas = {}, .texto = u"1,5"_s},
                       {.regra = "discount percentage within the limit goes to Confirma", .controle = u"DBEdit8"_s,
                        .foco = u"bt_Concluir"_s},
                       {.regra = "a point in the surcharge is its comma", .controle = u"DBEdit6"_s,
                        .digitado = u"3.75"_s, .teclas = {}, .texto = u"3,75"_s},
                       {.regra = "surcharge goes to the down payment", .controle = u"DBEdit6"_s,
                        .foco = u"DBEdit5"_s},
                       {.regra = "down payment goes to the seller's password", .controle = u"DBEdit5"_s,
                        .foco = u"wsenha"_s},
                   });
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// The function keys of the item line and the grid: F5 goes to the import
// number from each control that has it, F6 to the discount value, F4 from
// the item code to the down payment; Down in the item code goes to the grid,
// and Esc in the grid, in either mode, back to the item code.
TEST_P(TeclasDaOticaTest, TheItemLineAndTheGridMoveOnTheirFunctionKeys)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const auto f = [](Qt::Key k) { return std::vector<QKeyCombination>{QKeyCombination(k)}; };
    std::vector<LinhaDeTeclas> linhas;
    for (const char *c : {"DBEdit180", "dbprazo", "dbtipo", "DBEdit4", "cbvende", "DBEditOBS", "DbSep", "przEnt",
                          "DBEdit1", "DBEdit191", "wsenha", "dbgven"})
        linhas.push_back({.regra = "F5 goes to the import number", .controle = QString::fromLatin1(c),
                          .teclas = f(Qt::Key_F5), .foco = u"prop"_s});
    for (const char *c : {"DBEdit187", "DBEdit1", "DBEdit190", "dbgven"})
        linhas.push_back({.regra = "F6 goes to the discount value", .controle = QString::fromLatin1(c),
                          .teclas = f(Qt::Key_F6), .foco = u"DBEdit7"_s});
    linhas.push_back({.regra = "F3 in the item code stays there", .controle = u"DBEdit1"_s,
                      .teclas = f(Qt::Key_F3), .foco = u"DBEdit1"_s});
    linhas.push_back({.regra = "Down in the item code goes to the grid", .controle = u"DBEdit1"_s,
                      .teclas = f(Qt::Key_Down), .foco = u"dbgven"_s});
    linhas.push_back({.regra = "F3 in the grid goes to the item code", .controle = u"dbgven"_s,
                      .teclas = f(Qt::Key_F3), .foco = u"DBEdit1"_s});
    linhas.push_back({.regra = "Esc in the order's rows goes to the item code", .controle = u"dbgven"_s,
                      .teclas = f(Qt::Key_Escape), .foco = u"DBEdit1"_s});
    ConferirLinhas(&t, caixas, linhas);
    EXPECT_FALSE(t.modoPesq());
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// A point typed in the item's quantity is its comma, as in the price: 1.5
// is one and a half units of the row, not fifteen cut to the stock.
TEST_P(TeclasDaOticaTest, APointTypedInTheQuantityIsItsComma)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    caixas.clear();
    ConferirLinhas(&t, caixas,
                   {{.regra = "a point in the quantity is its comma", .controle = u"DBEdit190"_s,
                     .digitado = u"1.5"_s, .foco = u"DBEdit191"_s, .texto = u"1,5"_s}});
    EXPECT_EQ(t.pedido().linhas().at(0).quantidade, *Currency::parseInvariant(u"1.5"_s));
    EXPECT_EQ(t.pedido().totais().totpro, Currency::fromInt(150));
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// Leaving a discount by Tab (or a click) derives the other form as Enter
// does: the order keeps the discount the screen shows, and a percentage
// over the seller's limit is refused there too.
TEST_P(TeclasDaOticaTest, LeavingADiscountByTabDerivesTheOtherForm)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    pesquisarLentes();
    ASSERT_TRUE(t.modoPesq());
    tecla("dbgven", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    digitar("DBEdit190", u"2"_s);
    tecla("DBEdit190", Qt::Key_Return);
    ASSERT_EQ(t.pedido().totais().totpro, Currency::fromInt(200));
    caixas.clear();
    const std::vector<QKeyCombination> tab{QKeyCombination(Qt::Key_Tab)};
    ConferirLinhas(&t, caixas,
                   {{.regra = "Tab leaves the discount value", .controle = u"DBEdit7"_s, .digitado = u"20"_s,
                     .teclas = tab}});
    EXPECT_EQ(t.pedido().totais().vdesc, Currency::fromInt(20)) << "the typed discount did not reach the order";
    EXPECT_EQ(campo("DBEdit8")->text(), u"10,00"_s);
    ConferirLinhas(&t, caixas,
                   {
                       {.regra = "Tab leaves a percentage within the limit for Confirma", .controle = u"DBEdit8"_s,
                        .digitado = u"5"_s, .teclas = tab, .foco = u"bt_Concluir"_s},
                       {.regra = "Tab leaves a percentage over the limit: refused, the focus stays",
                        .controle = u"DBEdit8"_s, .digitado = u"15"_s, .teclas = tab, .foco = u"DBEdit8"_s,
                        .mensagens = {u"Desconto não autorizado!"_s}},
                   });
    EXPECT_EQ(campo("DBEdit7")->text(), u"30,00"_s) << "the value follows the percentage left";
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// The cancellation walks the reason and the password on to "Confirma"
// without pressing it; Esc in the password closes the dialog.
TEST_P(TeclasDaOticaTest, TheCancellationWalksToConfirmaWithoutPressingIt)
{
    sales::Tf_CancelVendasOtica d(contexto, 4242, 1, nullptr);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d.findChild<QWidget *>(u"motivo"_s); },
                                30000))
        << "the reason has no focus as the dialog is shown; the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    ConferirLinhas(&d, caixas,
                   {
                       {.regra = "reason goes to the password", .controle = u"motivo"_s,
                        .digitado = u"desistiu"_s, .foco = u"senha"_s, .texto = u"DESISTIU"_s},
                       {.regra = "password goes to Confirma", .controle = u"senha"_s, .digitado = u"x"_s,
                        .foco = u"Confirma"_s},
                   });
    ASSERT_TRUE(d.isVisible()) << "Enter closed the dialog";
    EXPECT_TRUE(ConferirTeclas(&d, caixas,
                               {.regra = "Esc in the password closes", .controle = u"senha"_s,
                                .teclas = {QKeyCombination(Qt::Key_Escape)}}));
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.cancelado);
}

// Items between orders: Enter moves along the dates and the status choice
// without running "Processar", Up goes back. The choice is one stop, its
// checked button, as Tab makes it.
TEST_P(TeclasDaOticaTest, ItemsBetweenOrdersWalkTheirDatesAndStatusesWithoutProcessing)
{
    sales::TFrmItensEntrePedidos d(db(), 101, u"LENTE MULTIFOCAL"_s);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const auto acima = [](const QString &de, const QString &para) {
        return LinhaDeTeclas{.regra = "Up goes back", .controle = de, .teclas = {QKeyCombination(Qt::Key_Up)},
                             .foco = para};
    };
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"EditInicial"_s, u"EditFinal"_s, u"naoEfetivados"_s, u"Processar"_s});
    linhas.push_back(acima(u"EditFinal"_s, u"EditInicial"_s));
    linhas.push_back(acima(u"naoEfetivados"_s, u"EditFinal"_s));
    ConferirLinhas(&d, caixas, linhas);
    d.efetivados->setChecked(true);
    ConferirLinhas(&d, caixas,
                   {{.regra = "the chosen status goes on", .controle = u"efetivados"_s, .foco = u"Processar"_s},
                    acima(u"efetivados"_s, u"EditFinal"_s)});
    EXPECT_TRUE(d.efetivados->isChecked()) << "Up changed the status chosen";
    EXPECT_EQ(d.pedidos->model()->columnCount(), 0) << "Enter ran Processar";
}

VX_DB_TEST_SUITE(TeclasDaOticaTest);

} // namespace
} // namespace vx::test
