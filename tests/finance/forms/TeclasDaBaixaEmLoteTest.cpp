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

// Every filter box moves on with Enter, along the bar as Tab goes.
TEST_P(TeclasDaBaixaEmLoteTest, EnterMovesAlongTheFilterBoxes)
{
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    caixas.setDefaultAnswer(u"OK"_s);
    const std::vector<LinhaDeTeclas> linhas{
                               {.regra = "period start moves on", .controle = u"ini"_s, .foco = u"fin"_s},
                               {.regra = "period end moves on to the date kind", .controle = u"fin"_s, .foco = u"rbEmissao"_s},
                               {.regra = "customer moves on", .controle = u"Edit1"_s, .foco = u"SpeedButton1"_s},
                               {.regra = "nosso numero moves on", .controle = u"Edit2"_s, .foco = u"edtTitulo"_s},
                               {.regra = "title number moves on", .controle = u"edtTitulo"_s, .foco = u"edtConta"_s},
                               {.regra = "remark moves on", .controle = u"edtObs"_s, .foco = u"Edit3"_s},
                               {.regra = "return file moves on", .controle = u"Edit3"_s, .foco = u"BitBtn4"_s},
                               {.regra = "interest date moves on", .controle = u"dtjuros"_s, .foco = u"BitBtn1"_s},
    };
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaBaixaEmLoteTest);

} // namespace
} // namespace vx::test
