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
        FinanceScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(pasta.isValid());
        vendas.montar(db());
    }
    QTemporaryDir pasta;
    VendasDeCartao vendas{pasta.path()};
};

TEST_P(CardBillingScreenTest, TypedFiltersListTheOrdersAndFaturarBillsTheLastThirtyDays)
{
    finance::forms::TFormFaturarCartoes f(contexto);
    f.fonte = [this] { return std::make_unique<finance::VendasDoOutroSistemaNoBanco>(vendas.conexao()); };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.lblTotal->text(), u"0000"_s);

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
    EXPECT_EQ(money(u"SELECT SUM(VALTIT) FROM T_REC WHERE GERADOPOR = 'IN'"_s), reais("350"));

    // Listed again, the billed orders are gone; a company that does not exist stops the list.
    f.Button3->click();
    EXPECT_EQ(f.lblTotal->text(), u"0002"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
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
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_TRUE(f.edtEmpresa->hasFocus());
    QTest::keyClicks(f.edtEmpresa, u"1"_s);
    QTest::keyClick(f.edtEmpresa, Qt::Key_Return);
    ASSERT_TRUE(f.edtDataInicial->hasFocus());
    QTest::keyClicks(f.edtDataInicial, vendas.digitado(40));
    QTest::keyClick(f.edtDataInicial, Qt::Key_Return);
    ASSERT_TRUE(f.edtDataFinal->hasFocus());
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

VX_DB_TEST_SUITE(CardBillingScreenTest);

} // namespace
} // namespace vx::test
