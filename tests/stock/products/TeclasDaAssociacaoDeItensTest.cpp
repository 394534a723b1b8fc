#include "stock/forms/TF_AssocIt.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using TeclasDaAssociacaoDeItensTest = TelaComoCaixa<ProductDbTest>;

// Enter in the main item's code reads it and goes on to its company, past
// the "F2" button.
TEST_P(TeclasDaAssociacaoDeItensTest, EnterInTheCodeMovesToTheCompany)
{
    stock::TF_AssocIt f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(ConferirTeclas(&f, caixas,
                               {.regra = "main item code moves on", .controle = u"Edit1"_s, .digitado = u"20"_s,
                                .foco = u"cbempitem"_s, .texto = u"20"_s}));
    EXPECT_EQ(f.lbdeitem->text(), u"BOLO"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaAssociacaoDeItensTest);

} // namespace
} // namespace vx::test
