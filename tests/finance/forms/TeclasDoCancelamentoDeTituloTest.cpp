/*
 * Types real keys into the title cancellation form and the two dialogs that change a title's
 * interest and costs, then checks the focus and the text left behind. Each test creates its own
 * title through the fixture and hands its id to the form before showing it. The key rows then run
 * in order on that one window, and a dialog box the test did not expect fails it at the end.
 */
#include "finance/forms/Tf_CancelCtRec.h"
#include "finance/forms/Tf_alterarJurosPorTitulo.h"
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
    // A failed row is reported and the next still runs, on the form as the failed one left it.
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The interest and the costs dialogs: a point typed in the rate or the
// value is its comma, so "0.25" is a quarter, not 25.
TEST_P(TeclasDoCancelamentoDeTituloTest, APointInTheRateIsItsComma)
{
    const int id = titulo(91, 1, "50", QDate(2024, 3, 1));
    finance::forms::Tf_alterarJurosPorTitulo juros(contexto);
    finance::forms::Tf_alterarCustasPorTitulo custas(contexto);
    // The list's type is spelled out because the two addresses have different types; the costs
    // dialog converts to its base, the interest dialog.
    for (finance::forms::Tf_alterarJurosPorTitulo *f :
         std::initializer_list<finance::forms::Tf_alterarJurosPorTitulo *>{&juros, &custas}) {
        SCOPED_TRACE(f->objectName().toStdString());
        f->setStrCodAuto(u"%1, "_s.arg(id));
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        // With teclas empty no Enter follows, so the text is read while the box is still being
        // edited. The second row expects just "1,5", not "0,251,5": typing replaces what the first
        // row left.
        const std::vector<LinhaDeTeclas> linhas{
            {.regra = "a point is the comma", .controle = u"edValorPercentual"_s, .digitado = u"0.25"_s,
             .teclas = {}, .texto = u"0,25"_s},
            {.regra = "the comma itself", .controle = u"edValorPercentual"_s, .digitado = u"1,5"_s, .teclas = {},
             .texto = u"1,5"_s},
        };
        for (const LinhaDeTeclas &l : linhas)
            EXPECT_TRUE(ConferirTeclas(f, caixas, l));
        f->hide();
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDoCancelamentoDeTituloTest);

} // namespace
} // namespace vx::test
