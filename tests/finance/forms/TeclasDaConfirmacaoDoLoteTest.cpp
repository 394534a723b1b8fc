/*
 * Sends keys to the two batch settlement confirmation screens and checks which control holds the
 * focus afterwards. Both tests build the form from the fixture's context, show it, wait for
 * exposure and run a table of rows in order on that one form. A last check requires that no
 * unexpected modal was counted.
 */
#include "finance/forms/ConfirmacaoDoLote.h"
#include "tests/finance/ScreenFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDaConfirmacaoDoLoteTest : public FinanceScreenTest
{
};

// Enter moves from the settlement date along the lists to the notes and
// on to "Confirma".
TEST_P(TeclasDaConfirmacaoDoLoteTest, EnterMovesToTheNextControl)
{
    finance::forms::Tf_FinalBxLote f(contexto, {}, finance::forms::OrigemDoLote{});
    f.show();
    // ASSERT ends the test here, since key rows against a window that never appeared would say
    // nothing about the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "settlement date moves on", .controle = u"baixa"_s, .foco = u"tipo"_s},
        {.regra = "payment type moves on", .controle = u"tipo"_s, .foco = u"cbpor"_s},
        {.regra = "carrier moves on", .controle = u"cbpor"_s, .foco = u"cbcta"_s},
        {.regra = "account moves on", .controle = u"cbcta"_s, .foco = u"Edit1"_s},
        {.regra = "notes move on", .controle = u"Edit1"_s, .digitado = u"LOTE"_s, .foco = u"BitBtn1"_s},
    };
    // EXPECT rather than ASSERT: a row that fails is reported and the rows after it still run.
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The payables confirmation: Enter moves on from the settlement date and
// from the notes.
TEST_P(TeclasDaConfirmacaoDoLoteTest, PayablesEnterMovesOnFromTheBoxes)
{
    finance::forms::TF_FinalBxLotePag f(contexto, {});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The rows are no chain here: the first ends on "tipo" and the second starts afresh from
    // "Edit1".
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "settlement date moves on", .controle = u"baixa"_s, .foco = u"tipo"_s},
        {.regra = "notes move on", .controle = u"Edit1"_s, .digitado = u"LOTE"_s, .foco = u"BitBtn1"_s},
    };
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaConfirmacaoDoLoteTest);

} // namespace
} // namespace vx::test
