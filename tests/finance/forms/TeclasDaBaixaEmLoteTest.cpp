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

// Every filter box moves on with Enter, the lists and marks among them, in
// the order Tab follows; the lookup buttons beside "Cliente" and "Conta"
// are clicked, never stopped at.
TEST_P(TeclasDaBaixaEmLoteTest, EveryFilterBoxMovesOn)
{
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    caixas.setDefaultAnswer(u"OK"_s);
    // The two period marks are one stop, as Tab makes them: from the
    // first, Enter goes on to "Cliente".
    for (const LinhaDeTeclas &l :
         EnterEmOrdem({u"ini"_s, u"fin"_s, u"rbEmissao"_s, u"Edit1"_s, u"CheckBox2"_s, u"cbpor"_s, u"cbemp"_s,
                       u"cbtpg"_s, u"Edit2"_s, u"edtTitulo"_s, u"edtConta"_s, u"edtObs"_s, u"Edit3"_s, u"BitBtn4"_s}))
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    for (const LinhaDeTeclas &l : EnterEmOrdem({u"dtjuros"_s, u"BitBtn1"_s}))
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaBaixaEmLoteTest);

} // namespace
} // namespace vx::test
