// The keys of the sales order screen's numbers, typed by real key events on
// the offscreen platform, a row per field: the customer and item codes take
// digits only, the quantity, the price and the discounts take the point as
// the comma, a refused key says why; Enter goes where the order screen's
// key table sends it. Both engines.

#include "tests/sales/orders/OrderScreenFixture.h"
#include "tests/support/TeclasNaTela.h"

#include "sales/forms/TForm_Vendas.h"
#include "sales/forms/TF_Info_cli.h"
#include "sales/forms/Tf_EndeEntPed.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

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

TEST_P(TeclasDoPedidoTest, EnderecoDeEntrega)
{
    sales::Tf_EndeEntPed d(contexto, {100, 1}, 50, 1);
    ConferirLinhas(&d, caixas,
                   EnterEmOrdem({u"DBEdit1"_s, u"DBEdit2"_s, u"DBEdit3"_s, u"DBEdit4"_s, u"DBEdit5"_s, u"DBEdit6"_s,
                                 u"DBEdit7"_s}));
}

TEST_P(TeclasDoPedidoTest, InformacoesDoCliente)
{
    sales::TF_Info_cli d(contexto);
    d.show();
    QApplication::setActiveWindow(&d);
    // The focus it gives itself on showing given.
    QCoreApplication::processEvents();
    const auto paginaDe = [&d](const QString &nome) {
        QWidget *w = d.findChild<QWidget *>(nome);
        for (int i = 0; w && i < d.PageControl1->count(); ++i)
            if (d.PageControl1->widget(i)->isAncestorOf(w))
                d.PageControl1->setCurrentIndex(i);
    };
    // The register's page first, then the orders' page with the period.
    paginaDe(u"DBEdit2"_s);
    ConferirLinhas(&d, caixas, EnterEmOrdem({u"DBEdit2"_s, u"DBEdit17"_s, u"DBEdit3"_s}));
    paginaDe(u"pedini"_s);
    ConferirLinhas(&d, caixas,
                   {
                       {.regra = "Enter on the initial date moves to the final date", .controle = u"pedini"_s,
                        .digitado = u"01012026"_s, .foco = u"pedfim"_s},
                       {.regra = "Enter on the final date goes to OK", .controle = u"pedfim"_s, .foco = u"btOk"_s},
                       {.regra = "Enter on the order number moves on to OK", .controle = u"nrped"_s,
                        .foco = u"btOk"_s},
                   });
}

VX_DB_TEST_SUITE(TeclasDoPedidoTest);

} // namespace
} // namespace vx::test
