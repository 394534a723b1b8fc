// The keys of the order screen's two search fields, typed by real key
// events on the offscreen platform: Enter in the description moves on
// before it searches; Enter in the manufacturer moves on first only while
// it has no search to repeat; Down searches where it is. Both engines.

#include "tests/sales/orders/OrderScreenFixture.h"
#include "tests/support/TeclasNaTela.h"

#include "sales/forms/TForm_Vendas.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDaPesquisaDoItemTest : public OrderScreenFixture
{
};

TEST_P(TeclasDaPesquisaDoItemTest, EnterNosCamposDaPesquisa)
{
    // The manufacturer searched for below.
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'CAMIL' WHERE CDITEM = 14"_s);
    sales::TForm_Vendas &t = abrir();
    const QString naoEncontrado =
        u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\rVerifique o Cadastro!"_s;
    const LinhaDeTeclas voltar{.regra = "Esc in the results goes back to the order", .controle = u"dbgven"_s,
                               .teclas = {QKeyCombination(Qt::Key_Escape)}, .foco = u"DBEdit1"_s};
    ConferirLinhas(&t, caixas,
                   {
                       // The next control that Tab stops at, with no item typed, is the grid.
                       {.regra = "Enter in an empty description with nothing to repeat moves on",
                        .controle = u"DBEdit187"_s, .foco = u"dbgven"_s},
                       {.regra = "Enter in an empty manufacturer with nothing to repeat moves on",
                        .controle = u"Edit2"_s, .foco = u"dbgven"_s},
                       {.regra = "Enter in the description searches: the results take the keys",
                        .controle = u"DBEdit187"_s, .digitado = u"feij"_s, .foco = u"dbgven"_s,
                        .texto = u"feij"_s},
                       voltar,
                       {.regra = "Down in the description searches too", .controle = u"DBEdit187"_s,
                        .digitado = u"feij"_s, .teclas = {QKeyCombination(Qt::Key_Down)}, .foco = u"dbgven"_s},
                       voltar,
                       {.regra = "Enter in an empty description repeats its last search",
                        .controle = u"DBEdit187"_s, .foco = u"dbgven"_s},
                       voltar,
                       {.regra = "a description found nowhere says so and goes back to the code",
                        .controle = u"DBEdit187"_s, .digitado = u"nada assim"_s, .foco = u"DBEdit1"_s,
                        .mensagens = {naoEncontrado}},
                       {.regra = "Enter in the manufacturer searches it", .controle = u"Edit2"_s,
                        .digitado = u"cam"_s, .foco = u"dbgven"_s, .texto = u"cam"_s},
                       voltar,
                       {.regra = "Enter in an empty manufacturer repeats its last search", .controle = u"Edit2"_s,
                        .foco = u"dbgven"_s},
                       voltar,
                   });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaPesquisaDoItemTest);

} // namespace
} // namespace vx::test
