/*
 * Types into the filters of a stock::Tf_reqitem form and checks, row by row, which control gets
 * the focus and what text the field keeps. The fixture gives the message boxes a default answer,
 * and the test shows the form and passes it to ConferirTeclas with each row. All rows share that
 * one form.
 */
#include "stock/forms/Tf_reqitem.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDasRequisicoesEntreLojasTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    void conectado() override { caixas.setDefaultAnswer(u"OK"_s); }
};

// The store code takes digits only and Enter moves it on, as it does the
// number, product, dates and status.
TEST_P(TeclasDasRequisicoesEntreLojasTest, EnterMovesAlongTheFilters)
{
    QPointer<stock::Tf_reqitem> f = new stock::Tf_reqitem(contexto);
    f->show();
    QApplication::setActiveWindow(f);
    // Rows follow the focus from cbemp3 to fin; the last one starts at cbst by name, since no row
    // leaves cbusu.
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "a letter in the store code is not taken", .controle = u"cbemp3"_s, .digitado = u"1x"_s,
         .teclas = {}, .texto = u"1"_s},
        {.regra = "store code moves on", .controle = u"cbemp3"_s, .digitado = u"1"_s, .foco = u"pedido"_s},
        {.regra = "requisition number moves on", .controle = u"pedido"_s, .digitado = u"5"_s, .foco = u"Edit3"_s},
        {.regra = "product moves on", .controle = u"Edit3"_s, .digitado = u"far"_s, .foco = u"ini"_s,
         .texto = u"FAR"_s},
        {.regra = "start date moves on", .controle = u"ini"_s, .foco = u"fin"_s},
        {.regra = "end date moves on", .controle = u"fin"_s, .foco = u"cbusu"_s},
        {.regra = "status moves on", .controle = u"cbst"_s, .foco = u"CheckBox1"_s},
    };
    // EXPECT rather than ASSERT, so one failing row does not hide the rest.
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
    delete f;
}

VX_DB_TEST_SUITE(TeclasDasRequisicoesEntreLojasTest);

} // namespace
} // namespace vx::test
