/*
 * Types Enter into the filter row of the production control form and checks where the focus lands
 * after it. The fixture fills the test database with production orders, the test shows one form,
 * and a table of rows drives it through ConferirTeclas. The rows share that form, so what one row
 * leaves behind is what the next one starts from.
 */
#include "stock/forms/Tf_ContProd.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/stock/products/ProductionFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDoControleDeProducaoTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    // The orders take their date from the fixture's clock, not from a fixed day.
    void conectado() override { CriarOrdensDeProducao(db(), relogio.now()); }
};

// Enter in every filter of the board moves to the next one, the company
// list first among them.
TEST_P(TeclasDoControleDeProducaoTest, EnterMovesAlongTheFilters)
{
    stock::Tf_ContProd f(contexto);
    f.show();
    // Qt reports a focus widget for the active window, so the form is activated before any key is
    // typed.
    QApplication::setActiveWindow(&f);
    // Each row starts at the control where the row before it ended, so the table is one unbroken
    // path from cbemp to BitBtn1.
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "company moves on", .controle = u"cbemp"_s, .foco = u"ini"_s},
        {.regra = "start date moves on", .controle = u"ini"_s, .foco = u"fin"_s},
        {.regra = "end date moves on", .controle = u"fin"_s, .foco = u"tipoData"_s},
        {.regra = "date kind moves on", .controle = u"tipoData"_s, .foco = u"ped"_s},
        {.regra = "order moves on", .controle = u"ped"_s, .foco = u"ordcomp"_s},
        {.regra = "reference moves on", .controle = u"ordcomp"_s, .foco = u"st"_s},
        {.regra = "state moves on", .controle = u"st"_s, .foco = u"cbven"_s},
        {.regra = "salesperson moves on", .controle = u"cbven"_s, .foco = u"tipo"_s},
        {.regra = "payment type moves on", .controle = u"tipo"_s, .foco = u"cond"_s},
        {.regra = "payment condition moves on", .controle = u"cond"_s, .foco = u"cbcidade"_s},
        {.regra = "city moves on", .controle = u"cbcidade"_s, .foco = u"Edit1"_s},
        {.regra = "customer moves on", .controle = u"Edit1"_s, .foco = u"item"_s},
        {.regra = "item text moves on", .controle = u"item"_s, .digitado = u"MESA"_s, .foco = u"BitBtn1"_s,
         .texto = u"MESA"_s},
    };
    // EXPECT keeps the loop going, so one broken step does not hide the result of the later ones.
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDoControleDeProducaoTest);

} // namespace
} // namespace vx::test
