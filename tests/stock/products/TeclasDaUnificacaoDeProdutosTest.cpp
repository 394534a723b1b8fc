/*
 * Picks the two products of TF_unifProd by typing their codes, and checks that Enter reads each
 * description and puts the focus on the button to press next. The origin comes first and the
 * destination on the following page, so the first step has to be completed before Edit2 can be
 * tested.
 */
#include "stock/forms/TF_unifProd.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDaUnificacaoDeProdutosTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    void conectado() override
    {
        // Item 11 serves as the origin. Its description differs from the "BOLO" expected for item
        // 20, so the two lookups cannot be mistaken for each other.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, PRECO, ATIVOSN) VALUES "
                     "(11, 1, 'FARINHA DUPLICADA', 'KG', 'MOINHO', 10, 'S')"_s);
    }
};

// Enter in either code reads the product and moves on, past the "F2"
// button, to "Avançar" (the description only shows).
TEST_P(TeclasDaUnificacaoDeProdutosTest, EnterInBothCodesMovesOn)
{
    stock::TF_unifProd f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(ConferirTeclas(&f, caixas,
                               {.regra = "origin code moves on", .controle = u"Edit1"_s, .digitado = u"11"_s,
                                .foco = u"BitBtn2"_s, .texto = u"11"_s}));
    EXPECT_EQ(f.deOrigem->text(), u"FARINHA DUPLICADA"_s);
    f.BitBtn2->click();
    // The destination row needs the second page in front, so the test stops here if the click did
    // not turn it.
    ASSERT_EQ(f.paginas->currentIndex(), 1);
    EXPECT_TRUE(ConferirTeclas(&f, caixas,
                               {.regra = "destination code moves on", .controle = u"Edit2"_s, .digitado = u"20"_s,
                                .foco = u"BitBtn4"_s, .texto = u"20"_s}));
    EXPECT_EQ(f.deDestino->text(), u"BOLO"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaUnificacaoDeProdutosTest);

} // namespace
} // namespace vx::test
