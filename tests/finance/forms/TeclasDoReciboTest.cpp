/*
 * Fills in the receipt form from the date to the value by keyboard alone, on one window shown
 * once. It checks where Enter leaves the focus and, for the name and the value, the text the box
 * ends up with.
 */
#include "finance/forms/Tf_Recibo.h"
#include "tests/finance/ScreenFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDoReciboTest : public FinanceScreenTest
{
};

// Enter moves from box to box, past the "F2" button; a point typed in the
// value is its comma.
TEST_P(TeclasDoReciboTest, EnterMovesOnAndTheValueTakesThePointAsItsComma)
{
    finance::forms::Tf_Recibo f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Each row starts at the box the previous one moved to, so the order follows the form's own
    // path, from DBEdit1 straight to DBEdit3. "maria" must come out as "MARIA". The last row sends
    // no Enter: "12.5" has to read "12,5" as it is typed, before the box is left.
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "date moves on", .controle = u"DBEdit1"_s, .foco = u"DBEdit3"_s},
        {.regra = "customer name moves on", .controle = u"DBEdit3"_s, .digitado = u"maria"_s,
         .foco = u"DBEdit4"_s, .texto = u"MARIA"_s},
        {.regra = "CNPJ/CPF moves on", .controle = u"DBEdit4"_s, .foco = u"DBEdit5"_s},
        {.regra = "reference moves on", .controle = u"DBEdit5"_s, .digitado = u"aluguel"_s, .foco = u"DBEdit6"_s},
        {.regra = "second reference line moves on", .controle = u"DBEdit6"_s, .foco = u"DBEdit7"_s},
        {.regra = "third reference line moves on", .controle = u"DBEdit7"_s, .foco = u"DBEdit8"_s},
        {.regra = "a point in the value is its comma", .controle = u"DBEdit8"_s, .digitado = u"12.5"_s,
         .teclas = {}, .texto = u"12,5"_s},
    };
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDoReciboTest);

} // namespace
} // namespace vx::test
