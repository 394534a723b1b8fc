/*
 * Types into the three filters of the Tf_reposicao screen and checks that Enter carries the focus
 * from Edit1 to Edit2, Edit3 and finally BitBtn1.
 */
#include "stock/forms/Tf_reposicao.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using TeclasDaReposicaoTest = TelaComoCaixa<InventoryDbTest>;

// Enter in the three filters moves to the next one, the last to "OK".
TEST_P(TeclasDaReposicaoTest, EnterMovesAlongTheFilters)
{
    stock::Tf_reposicao f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // Each row starts at the control where the one before it ended. Only the description's text is
    // compared afterwards; the other two rows check the focus alone.
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "description moves on", .controle = u"Edit1"_s, .digitado = u"BOLO"_s, .foco = u"Edit2"_s,
         .texto = u"BOLO"_s},
        {.regra = "unit moves on", .controle = u"Edit2"_s, .digitado = u"UN"_s, .foco = u"Edit3"_s},
        {.regra = "maker moves on to OK", .controle = u"Edit3"_s, .foco = u"BitBtn1"_s},
    };
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaReposicaoTest);

} // namespace
} // namespace vx::test
