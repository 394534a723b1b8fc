// The keys of the stock registers and the manufacturing orders, typed into
// them: Enter moves on through every field, a point typed in a commission or
// a value is its comma.

#include "stock/forms/CadastrosDoEstoque.h"
#include "stock/forms/TelasDasOFs.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/stock/products/TeclasDoEstoque.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Adds nothing to TeclasDoEstoqueTest but a suite name of its own over the product database. The
// "OK" default answer comes from the inherited SetUp.
class TeclasDosCadastrosDoEstoqueTest : public TeclasDoEstoqueTest<ProductDbTest>
{
};

// A commission row checks two things at once: "2.5" typed in DBEdit3 must read "2,5", and the
// focus must still reach DBEdit4.
TEST_P(TeclasDosCadastrosDoEstoqueTest, TheGroupMovesOnAndItsCommissionsTakeThePoint)
{
    stock::Tf_cadgru f(contexto);
    // The rows share one form, so "FERRAGENS" is already in the description when the commissions
    // are typed.
    conferir(&f, {
                     {.regra = "Enter in a blank code goes to the description", .controle = u"DBEdit1"_s,
                      .foco = u"DBEdit2"_s},
                     {.regra = "Enter in the description", .controle = u"DBEdit2"_s, .digitado = u"FERRAGENS"_s,
                      .foco = u"DBEdit3"_s},
                     {.regra = "a commission takes the point as the comma", .controle = u"DBEdit3"_s,
                      .digitado = u"2.5"_s, .foco = u"DBEdit4"_s, .texto = u"2,5"_s},
                     {.regra = "the second one too, and a new group's status follows", .controle = u"DBEdit4"_s,
                      .digitado = u"1.5"_s, .foco = u"ativoSim"_s, .texto = u"1,5"_s},
                 });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// No row types a text here, so the path from DBEdit1 to the button is checked with Enter alone,
// the description being passed without typing in it.
TEST_P(TeclasDosCadastrosDoEstoqueTest, TheSubGroupMovesOnThroughItsFields)
{
    stock::TF_CadSubGr f(contexto);
    conferir(&f, {
                     {.regra = "Enter in a blank code goes to the group", .controle = u"DBEdit1"_s,
                      .foco = u"DBEdit2"_s},
                     {.regra = "Enter in the group", .controle = u"DBEdit2"_s, .foco = u"DBEdit3"_s},
                     {.regra = "Enter in the description", .controle = u"DBEdit3"_s, .foco = u"BitBtn1"_s},
                 });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Each row names its own starting control, so the table may have gaps: it does not follow txtl2 to
// pagimp or codecf to persubstrib, and a change in those two steps would go unnoticed here.
TEST_P(TeclasDosCadastrosDoEstoqueTest, TheTaxSituationMovesOnAndItsRatesTakeThePoint)
{
    stock::Tf_cadSitTrib f(contexto);
    // The three typed rates have one decimal each, and the expected text changes just the
    // separator: "17.5" becomes "17,5", with no zero added.
    conferir(&f, {
                     {.regra = "Enter in the description", .controle = u"decst"_s, .foco = u"txtl1"_s},
                     {.regra = "Enter in the legal text", .controle = u"txtl1"_s, .foco = u"txtl2"_s},
                     {.regra = "Enter in \"Tributa S/N ?\"", .controle = u"pagimp"_s, .foco = u"ICMS_L"_s},
                     {.regra = "the inner rate takes the point as the comma", .controle = u"ICMS_L"_s,
                      .digitado = u"17.5"_s, .foco = u"ICMS_F"_s, .texto = u"17,5"_s},
                     {.regra = "the outer rate too", .controle = u"ICMS_F"_s, .digitado = u"12.5"_s,
                      .foco = u"codecf"_s, .texto = u"12,5"_s},
                     {.regra = "the substitution's percentage too", .controle = u"persubstrib"_s,
                      .digitado = u"35.5"_s, .foco = u"cfopint"_s, .texto = u"35,5"_s},
                     {.regra = "Enter in the inner CFOP", .controle = u"cfopint"_s, .foco = u"cfopext"_s},
                 });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Covers two screens in one test, the order form first and then the consultation, both built on
// the same contexto and answered by the same caixas.
TEST_P(TeclasDosCadastrosDoEstoqueTest, TheManufacturingOrderMovesOnThroughItsFieldsAndItsValueTakesThePoint)
{
    stock::Tf_cadOf f(contexto);
    // The rows form one path from numof to status. The value typed as "1250.5" must read "1250,5",
    // so no thousands separator and no second decimal appear in the field.
    conferir(&f, {
                     {.regra = "Enter in the order's code", .controle = u"numof"_s, .foco = u"cdcli"_s},
                     {.regra = "Enter in the customer", .controle = u"cdcli"_s, .foco = u"deof"_s},
                     {.regra = "Enter in the description", .controle = u"deof"_s, .foco = u"contrato"_s},
                     {.regra = "Enter in the contract", .controle = u"contrato"_s, .foco = u"engresp"_s},
                     {.regra = "Enter in the person responsible", .controle = u"engresp"_s, .foco = u"dataini"_s},
                     {.regra = "Enter in the start", .controle = u"dataini"_s, .foco = u"datafin"_s},
                     {.regra = "Enter in the planned end", .controle = u"datafin"_s, .foco = u"valof"_s},
                     {.regra = "the value takes the point as the comma", .controle = u"valof"_s,
                      .digitado = u"1250.5"_s, .foco = u"status"_s, .texto = u"1250,5"_s},
                 });
    stock::TF_ConsMovOF c(contexto);
    // A single row goes straight to ConferirTeclas, which returns its result instead of reporting
    // it. Without EXPECT_TRUE a failure here would be lost.
    EXPECT_TRUE(ConferirTeclas(&c, caixas,
                               {.regra = "Enter in the consultation's order goes to the grid", .controle = u"numof"_s,
                                .foco = u"DBGrid1"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A TEST_P body needs parameters from an instantiation before it can run, so a new suite in this
// folder needs a line like this one too.
VX_DB_TEST_SUITE(TeclasDosCadastrosDoEstoqueTest);

} // namespace
} // namespace vx::test
