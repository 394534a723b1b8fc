/*
 * Fills in the fields of Tf_Cadfam by keyboard and checks that Enter goes from the code to the
 * group, the sub-group, the description and then the first button. The group and sub-group codes
 * typed are the ones the fixture inserts, so their names must be showing once the rows have run.
 */
#include "stock/forms/Tf_Cadfam.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDasFamiliasTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    void conectado() override
    {
        // The sub-group belongs to group 1, so the group is inserted first. The test types these
        // same two codes, 1 and 10.
        db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'MASSAS')"_s);
        db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (10, 1, 'FRESCAS')"_s);
    }
};

// Enter goes from field to field, past the "F2" buttons beside them.
TEST_P(TeclasDasFamiliasTest, EnterMovesFromFieldToField)
{
    stock::Tf_Cadfam f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // The focus does not follow the numbers in the names: DBEdit4, the sub-group, comes before
    // DBEdit3, the description.
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "code moves on to the group", .controle = u"DBEdit1"_s, .foco = u"DBEdit2"_s},
        {.regra = "group moves on to the sub-group", .controle = u"DBEdit2"_s, .digitado = u"1"_s,
         .foco = u"DBEdit4"_s, .texto = u"1"_s},
        {.regra = "sub-group moves on to the description", .controle = u"DBEdit4"_s, .digitado = u"10"_s,
         .foco = u"DBEdit3"_s, .texto = u"10"_s},
        {.regra = "description moves on to the buttons", .controle = u"DBEdit3"_s, .digitado = u"talharim"_s,
         .foco = u"BitBtn1"_s, .texto = u"TALHARIM"_s},
    };
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(f.stgru->text(), u"MASSAS"_s);
    EXPECT_EQ(f.stsubgru->text(), u"FRESCAS"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDasFamiliasTest);

} // namespace
} // namespace vx::test
