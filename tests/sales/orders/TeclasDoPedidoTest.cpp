// The keys of the sales order screen's numbers, typed by real key events on
// the offscreen platform, a row per field: the customer and item codes take
// digits only, the quantity, the price and the discounts take the point as
// the comma, a refused key says why; Enter goes where the order screen's
// key table sends it. Both engines.

#include "tests/sales/orders/OrderScreenFixture.h"
#include "tests/support/TeclasNaTela.h"

#include "sales/forms/TForm_Vendas.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDoPedidoTest : public OrderScreenFixture
{
};

TEST_P(TeclasDoPedidoTest, NumerosDoPedido)
{
    sales::TForm_Vendas &t = abrir();
    const QString numeros = u"\rInforme somente números!"_s;
    const QString comVirgula = u"\rInforme somente números ou a vírgula!"_s;
    // In the order a row is typed: leaving a field runs its exit.
    ConferirLinhas(&t, caixas,
                   {
                       {.regra = "a letter in the customer code is refused with why", .controle = u"DBEdit180"_s,
                        .digitado = u"1a"_s, .teclas = {}, .texto = u"1"_s, .mensagens = {numeros}},
                       {.regra = "a point in the item code is refused too", .controle = u"DBEdit1"_s,
                        .digitado = u"1.2"_s, .teclas = {}, .texto = u"12"_s, .mensagens = {numeros}},
                       {.regra = "Enter on a code found moves to the quantity", .controle = u"DBEdit1"_s,
                        .digitado = u"12"_s, .foco = u"DBEdit190"_s},
                       {.regra = "a letter in the quantity is refused with why", .controle = u"DBEdit190"_s,
                        .digitado = u"2x"_s, .teclas = {}, .texto = u"2"_s, .mensagens = {comVirgula}},
                       {.regra = "a point in the quantity is its comma; Enter moves to the price",
                        .controle = u"DBEdit190"_s, .digitado = u"2.5"_s, .foco = u"DBEdit191"_s, .texto = u"2,5"_s},
                       {.regra = "a point in the price is its comma, a minus refused", .controle = u"DBEdit191"_s,
                        .digitado = u"-9.8"_s, .teclas = {}, .texto = u"9,8"_s, .mensagens = {comVirgula}},
                       {.regra = "Enter on the price posts the row and goes back to the code",
                        .controle = u"DBEdit191"_s, .foco = u"DBEdit1"_s},
                       {.regra = "a point in the discount value is its comma", .controle = u"DBEdit185"_s,
                        .digitado = u"1.5"_s, .teclas = {}, .texto = u"1,5"_s},
                       {.regra = "Enter on the discount value moves to the percentage", .controle = u"DBEdit185"_s,
                        .foco = u"DBEdit5"_s},
                       {.regra = "a letter in the discount percentage is refused with why", .controle = u"DBEdit5"_s,
                        .digitado = u"5.5%"_s, .teclas = {}, .texto = u"5,5"_s, .mensagens = {comVirgula}},
                       {.regra = "Enter on the discount percentage goes to Finalizar", .controle = u"DBEdit5"_s,
                        .foco = u"bt_Concluir"_s},
                   });
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"9,8"_s));
}

VX_DB_TEST_SUITE(TeclasDoPedidoTest);

} // namespace
} // namespace vx::test
