/*
 * Drives the card billing screen by keystrokes and clicks and checks its grid, its four-digit
 * count, its message boxes and the titles written to T_REC. The fixture mounts the card sales
 * through db(), and the tests hand the screen a factory, fonte, that gives access to those sales
 * before Button3 lists them or Button1 bills them. Boxes are answered from caixas, so an answer is
 * queued before the action that raises the box, and the recorded texts are cleared between steps
 * so that a check sees just its own step.
 */
#include "tests/finance/CardBillingFixture.h"
#include "tests/finance/ScreenFixture.h"

#include "finance/forms/TFormFaturarCartoes.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class CardBillingScreenTest : public FinanceScreenTest
{
protected:
    void SetUp() override
    {
        // The base step may skip the test or fail fatally, which returns from that function alone;
        // the check below keeps the rest from using a database that is not ready.
        FinanceScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(pasta.isValid());
        vendas.montar(db());
    }
    // Declared before vendas, whose initialiser reads pasta.path(): members are built in
    // declaration order and destroyed in reverse, so the folder exists before the sales and
    // outlives them.
    QTemporaryDir pasta;
    VendasDeCartao vendas{pasta.path()};
};

// Follows one batch through list, billing and second list. Four orders are listed, two are billed,
// 5005 is reported because it has no sale, and 5004, 31 days old, falls outside the thirty days;
// the second list therefore shows 4 - 2 = 2.
TEST_P(CardBillingScreenTest, TypedFiltersListTheOrdersAndFaturarBillsTheLastThirtyDays)
{
    finance::forms::TFormFaturarCartoes f(contexto);
    f.fonte = [this] { return std::make_unique<finance::VendasDoOutroSistemaNoBanco>(vendas.conexao()); };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.lblTotal->text(), u"0000"_s);

    // Queued before the typing because the letter raises its box while keyClicks is still running.
    caixas.answer(u"OK"_s);
    f.edtEmpresa->setFocus();
    QTest::keyClicks(f.edtEmpresa, u"1x"_s);
    EXPECT_EQ(f.edtEmpresa->text(), u"1"_s) << "only digits";
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});
    QTest::keyClick(f.edtEmpresa, Qt::Key_Return);
    EXPECT_EQ(f.lbemp->text(), u"LOJA CENTRO LTDA"_s);
    EXPECT_TRUE(f.edtDataInicial->hasFocus()) << "Enter moves on";
    QTest::keyClicks(f.edtDataInicial, vendas.digitado(40));
    QTest::keyClick(f.edtDataInicial, Qt::Key_Return);
    QTest::keyClicks(f.edtDataFinal, vendas.digitado(0));
    f.Button3->click();
    ASSERT_EQ(f.grade->rowCount(), 4);
    EXPECT_EQ(f.grade->item(0, 0)->text(), u"5001"_s);
    EXPECT_EQ(f.grade->item(0, 1)->text(), u"300,00"_s);
    EXPECT_EQ(f.grade->item(0, 2)->text(), u"3"_s);
    EXPECT_EQ(f.grade->item(0, 3)->text(), u"VISA"_s);
    EXPECT_EQ(f.lblTotal->text(), u"0004"_s);

    caixas.clear();
    caixas.answer(u"OK"_s);
    f.Button1->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"2 pedido(s) faturado(s)"_s)) << caixas.texts().first().toStdString();
    EXPECT_TRUE(caixas.texts().first().contains(u"Pedido 5005"_s)) << "the order without a sale is named";
    // The sum does not depend on how many titles the instalments were split into, and the
    // GERADOPOR condition leaves out titles marked otherwise.
    EXPECT_EQ(money(u"SELECT SUM(VALTIT) FROM T_REC WHERE GERADOPOR = 'IN'"_s), reais("350"));
    EXPECT_EQ(f.grade->rowCount(), 4) << "the grid is not refreshed by the billing";
    EXPECT_EQ(f.lblTotal->text(), u"0004"_s);

    // Listed again, the billed orders are gone; a company that does not exist stops the list.
    f.Button3->click();
    EXPECT_EQ(f.lblTotal->text(), u"0002"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    // click() does not move the focus, so the refusal here comes from listing, not from leaving
    // the company field.
    f.edtEmpresa->clear();
    QTest::keyClicks(f.edtEmpresa, u"9"_s);
    f.Button3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Empresa não cadastrada!"_s});
    EXPECT_EQ(f.grade->rowCount(), 0);
}

// The company field has the focus on opening; Enter goes from each date to
// the next control and "Pedido:" takes digits only; an impossible date is
// named and lists nothing; a filter without orders says so and the count
// reads "0000" again.
TEST_P(CardBillingScreenTest, TheFieldsKeysAnImpossibleDateAndAnEmptyList)
{
    finance::forms::TFormFaturarCartoes f(contexto);
    f.fonte = [this] { return std::make_unique<finance::VendasDoOutroSistemaNoBanco>(vendas.conexao()); };
    f.show();
    // hasFocus() holds only in the active window, so being exposed is not enough for the focus
    // checks below.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_TRUE(f.edtEmpresa->hasFocus());
    QTest::keyClicks(f.edtEmpresa, u"1"_s);
    QTest::keyClick(f.edtEmpresa, Qt::Key_Return);
    ASSERT_TRUE(f.edtDataInicial->hasFocus());
    QTest::keyClicks(f.edtDataInicial, vendas.digitado(40));
    QTest::keyClick(f.edtDataInicial, Qt::Key_Return);
    ASSERT_TRUE(f.edtDataFinal->hasFocus());
    // Enter moves on from 31/02 without a box: the texts compared further down hold just the
    // digits message. The date is refused when Button3 lists.
    QTest::keyClicks(f.edtDataFinal, u"31022024"_s);
    QTest::keyClick(f.edtDataFinal, Qt::Key_Return);
    ASSERT_TRUE(f.Edit1->hasFocus());
    caixas.answer(u"OK"_s);
    QTest::keyClicks(f.Edit1, u"50a01"_s);
    EXPECT_EQ(f.Edit1->text(), u"5001"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_FALSE(f.Edit1->hasFocus()) << "Enter in the order field moves on";

    caixas.clear();
    caixas.answer(u"OK"_s);
    f.Button3->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"31/02/2024"_s)) << caixas.texts().first().toStdString();
    EXPECT_EQ(f.grade->rowCount(), 0);
    EXPECT_EQ(f.lblTotal->text(), u"0000"_s);

    // The order number 5001 is still in Edit1, so correcting the date lists that one order and not
    // the four of the period.
    f.edtDataFinal->clear();
    QTest::keyClicks(f.edtDataFinal, vendas.digitado(0));
    f.Button3->click();
    ASSERT_EQ(f.grade->rowCount(), 1) << "only the typed order";
    EXPECT_EQ(f.grade->item(0, 0)->text(), u"5001"_s);
    EXPECT_EQ(f.lblTotal->text(), u"0001"_s);
    f.Edit1->setText(u"99999"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.Button3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não existem registros a transferir!!!"_s});
    EXPECT_EQ(f.grade->rowCount(), 0);
    EXPECT_EQ(f.lblTotal->text(), u"0000"_s);
}

// Leaving the company field by Tab with no company under its code (the
// empty field it opens with, a code refused and then left again as it
// was) names it and takes the focus back each time; a known code shows the
// company's name. Going to "Fechar" is always allowed.
TEST_P(CardBillingScreenTest, LeavingTheCompanyFieldWithoutACompanyNamesItAndStaysThere)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    finance::forms::TFormFaturarCartoes f(contexto);
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(12, 34, 56)) << "the theme's background";
    EXPECT_TRUE(f.autoFillBackground());
    EXPECT_EQ(f.grade->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
        << "the common grid style";
    EXPECT_EQ(f.objectName(), u"FormFaturarCartoes"_s);
    EXPECT_EQ(f.windowTitle(), u"Faturar para Contas a Receber"_s);
    QStringList cabecalhos;
    for (int c = 0; c < f.grade->columnCount(); ++c)
        cabecalhos << f.grade->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalhos, (QStringList{u"PEDIDO"_s, u"TOTAL"_s, u"PARCELAS"_s, u"TIPO"_s}));
    f.fonte = [this] { return std::make_unique<finance::VendasDoOutroSistemaNoBanco>(vendas.conexao()); };
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(f.edtEmpresa->hasFocus());
    // An empty entry types nothing rather than clearing the field, so the third round leaves it
    // with the 9 of the second still inside.
    for (const QString &digitado : {QString(), u"9"_s, QString()}) {
        caixas.clear();
        caixas.answer(u"OK"_s);
        if (!digitado.isEmpty())
            QTest::keyClicks(f.edtEmpresa, digitado);
        QTest::keyClick(f.edtEmpresa, Qt::Key_Tab);
        // Delivers what leaving the field posted, then what that posted in turn, before the focus
        // is checked.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(caixas.texts(), QStringList{u"Empresa não cadastrada!"_s}) << "typed: " << digitado.toStdString();
        EXPECT_TRUE(f.edtEmpresa->hasFocus()) << "typed: " << digitado.toStdString();
        EXPECT_TRUE(f.lbemp->text().isEmpty());
    }
    caixas.clear();
    // The field still holds 9; giving Button2 the focus with the mouse reason imitates going to it
    // without pressing it.
    f.Button2->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(caixas.texts().isEmpty()) << "on the way to Fechar";
    f.edtEmpresa->setFocus(Qt::MouseFocusReason);
    caixas.clear();
    // Without the selection the 2 would be added to the 9 left there and give another code.
    f.edtEmpresa->selectAll();
    QTest::keyClicks(f.edtEmpresa, u"2"_s);
    QTest::keyClick(f.edtEmpresa, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(f.lbemp->text(), u"LOJA NORTE LTDA"_s);
    EXPECT_FALSE(f.edtEmpresa->hasFocus());

    // Dates left empty set no bound: the order of 31 days ago is listed too.
    f.edtEmpresa->setText(u"1"_s);
    f.Button3->click();
    ASSERT_EQ(f.grade->rowCount(), 4);
    EXPECT_EQ(f.grade->item(2, 0)->text(), u"5004"_s);
    EXPECT_EQ(f.lblTotal->text(), u"0004"_s);
}

VX_DB_TEST_SUITE(CardBillingScreenTest);

} // namespace
} // namespace vx::test
