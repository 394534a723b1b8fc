#include "finance/forms/BaixaEmLoteDeTitulos.h"
#include "tests/finance/ScreenFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDaBaixaEmLoteTest : public FinanceScreenTest
{
};

// "Conta" takes digits only and says why it refuses anything else; Enter
// moves it on like the other filter boxes.
TEST_P(TeclasDaBaixaEmLoteTest, TheAccountTakesDigitsOnlyAndEnterMovesOn)
{
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    caixas.setDefaultAnswer(u"OK"_s);
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "a letter in the account refused", .controle = u"edtConta"_s, .digitado = u"12a"_s,
         .teclas = {}, .texto = u"12"_s, .mensagens = {u"\rInforme somente números!"_s}},
        {.regra = "a point in the account refused", .controle = u"edtConta"_s, .digitado = u"1.2"_s,
         .teclas = {}, .texto = u"12"_s, .mensagens = {u"\rInforme somente números!"_s}},
        {.regra = "account moves on", .controle = u"edtConta"_s, .digitado = u"12"_s, .foco = u"edtObs"_s},
    };
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaBaixaEmLoteTest);

} // namespace
} // namespace vx::test
