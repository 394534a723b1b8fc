#include "finance/forms/Tf_CancelCtRec.h"
#include "tests/finance/ScreenFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDoCancelamentoDeTituloTest : public FinanceScreenTest
{
};

// Enter moves from the reason to the password and on to "Confirma".
TEST_P(TeclasDoCancelamentoDeTituloTest, EnterMovesFromTheReasonToThePassword)
{
    finance::forms::Tf_CancelCtRec f(contexto);
    f.autocod = titulo(90, 1, "50", QDate(2024, 3, 1));
    f.cdemp = 1;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "reason moves on", .controle = u"Edit2"_s, .digitado = u"duplicado"_s, .foco = u"Edit1"_s,
         .texto = u"DUPLICADO"_s},
        {.regra = "password moves on", .controle = u"Edit1"_s, .digitado = u"x"_s, .foco = u"BitBtn1"_s},
    };
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDoCancelamentoDeTituloTest);

} // namespace
} // namespace vx::test
