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

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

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

// The payment form: a character typed into it is dropped without a word;
// Enter goes on into the types, their list dropped down; Tab after a pick in
// its list to the next control, the list closed. The tax deductions of the
// representative's panel: a point is the comma, a letter refused with why,
// Enter and Tab work out the deduction before moving on, the last one to
// the discount value.
TEST_P(TeclasDoPedidoTest, FormaDePagamentoEDeducoes)
{
    contexto.sessao.RepreSN = true;
    db().command(u"UPDATE T_ITENS SET PRECO = 100, PRECOMIN = 1 WHERE CDITEM = 14"_s);
    db().command(u"UPDATE T_TPGTO SET CODIMPFISCAL = 'DINHEIRO', DUP_POR_PARCCND = 'N', QUITPG = 'N' WHERE CDTPG = 1"_s);
    sales::TForm_Vendas &t = abrir();
    const QString comVirgula = u"\rInforme somente números ou a vírgula!"_s;
    QAbstractItemView *tipos = t.cbtipo->view();
    t.cbfpg->setCurrentIndex(t.cbfpg->findText(u"001 - A VISTA"_s));
    ConferirLinhas(&t, caixas,
                   {
                       {.regra = "a digit typed into the payment form is dropped, no box", .controle = u"cbfpg"_s,
                        .digitado = u"0"_s, .teclas = {}, .foco = u"cbfpg"_s, .texto = u"001 - A VISTA"_s},
                       {.regra = "Enter on the payment form goes on into the types", .controle = u"cbfpg"_s,
                        .foco = u"cbtipo"_s},
                   });
    EXPECT_TRUE(tipos->isVisible()) << "the types' list was not dropped down";
    t.cbtipo->hidePopup();
    // Picked in its list by keys: Tab goes to the next control, the types'
    // list left closed; Enter forgets the pick, and the form chosen goes on
    // into the types, their list dropped down, as Enter without one does.
    struct DepoisDaEscolha
    {
        const char *regra;
        Qt::Key tecla;
        bool listaDosTipos;
    };
    for (const DepoisDaEscolha &d : {
             DepoisDaEscolha{"Tab after a pick in the list moves to the next control", Qt::Key_Tab, false},
             DepoisDaEscolha{"Enter after a pick in the list goes on into the types", Qt::Key_Return, true},
         }) {
        QApplication::setActiveWindow(&t);
        t.cbfpg->setFocus();
        QTest::keyClick(t.cbfpg, Qt::Key_F10);
        ASSERT_TRUE(t.cbfpg->view()->isVisible()) << d.regra;
        QTest::keyClick(t.cbfpg->view(), Qt::Key_Down);
        QTest::keyClick(t.cbfpg->view(), Qt::Key_Return);
        ASSERT_EQ(t.cbfpg->currentText(), u"002 - BOLETO 30"_s) << d.regra;
        QCoreApplication::processEvents();
        ConferirLinhas(&t, caixas,
                       {{.regra = d.regra, .controle = u"cbfpg"_s, .teclas = {QKeyCombination(d.tecla)},
                         .foco = u"cbtipo"_s}});
        EXPECT_EQ(tipos->isVisible(), d.listaDosTipos) << d.regra << ": the types' list open or closed";
        EXPECT_EQ(t.cdfpg, 2) << d.regra;
        t.cbtipo->hidePopup();
    }

    // One row of 100,00: the deductions' base.
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"1"_s);
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    ASSERT_TRUE(t.Panel16->isVisible());
    ConferirLinhas(
        &t, caixas,
        {
            {.regra = "a letter in the ICMS percentage is refused with why", .controle = u"EdtPercICMS"_s,
             .digitado = u"x"_s, .teclas = {}, .texto = u"0,00"_s, .mensagens = {comVirgula}},
            {.regra = "a point in the ICMS percentage is its comma; Enter moves to its value",
             .controle = u"EdtPercICMS"_s, .digitado = u"1.5"_s, .foco = u"EdtVlICMS"_s, .texto = u"1,5"_s},
            {.regra = "a letter in the ICMS value is refused with why", .controle = u"EdtVlICMS"_s,
             .digitado = u"2x"_s, .teclas = {}, .texto = u"2"_s, .mensagens = {comVirgula}},
            {.regra = "a point in the ICMS value is its comma", .controle = u"EdtVlICMS"_s, .digitado = u"2.0"_s,
             .teclas = {}, .texto = u"2,0"_s},
            {.regra = "Enter on the ICMS value moves to the IPI percentage", .controle = u"EdtVlICMS"_s,
             .foco = u"EdtPercIPI"_s},
            {.regra = "a letter in the IPI percentage is refused with why", .controle = u"EdtPercIPI"_s,
             .digitado = u"i"_s, .teclas = {}, .texto = u"0,00"_s, .mensagens = {comVirgula}},
            {.regra = "Enter on the IPI percentage moves to its value", .controle = u"EdtPercIPI"_s,
             .foco = u"EdtVlIPI"_s},
            {.regra = "a letter in the IPI value is refused with why", .controle = u"EdtVlIPI"_s,
             .digitado = u"v"_s, .teclas = {}, .texto = u"0,00"_s, .mensagens = {comVirgula}},
            {.regra = "Enter on the IPI value moves to the PIS percentage", .controle = u"EdtVlIPI"_s,
             .foco = u"EdtPercPIS"_s},
            {.regra = "a letter in the PIS percentage is refused with why", .controle = u"EdtPercPIS"_s,
             .digitado = u"3p"_s, .teclas = {}, .texto = u"3"_s, .mensagens = {comVirgula}},
            {.regra = "Tab on the PIS percentage works it out and moves to its value", .controle = u"EdtPercPIS"_s,
             .digitado = u"3"_s, .teclas = {QKeyCombination(Qt::Key_Tab)}, .foco = u"EdtVlPIS"_s, .texto = u"3"_s},
            {.regra = "Enter on the PIS percentage works it out and moves to its value",
             .controle = u"EdtPercPIS"_s, .digitado = u"3"_s, .foco = u"EdtVlPIS"_s, .texto = u"3"_s},
            {.regra = "a letter in the PIS value is refused with why", .controle = u"EdtVlPIS"_s,
             .digitado = u"3s"_s, .teclas = {}, .texto = u"3"_s, .mensagens = {comVirgula}},
            {.regra = "a point in the PIS value is its comma", .controle = u"EdtVlPIS"_s, .digitado = u"3.00"_s,
             .teclas = {}, .texto = u"3,00"_s},
            {.regra = "Enter on the PIS value moves to the COFINS percentage", .controle = u"EdtVlPIS"_s,
             .foco = u"EdtPercCOFINS"_s},
            {.regra = "a letter in the COFINS percentage is refused with why", .controle = u"EdtPercCOFINS"_s,
             .digitado = u"c"_s, .teclas = {}, .texto = u"0,00"_s, .mensagens = {comVirgula}},
            {.regra = "a point in the COFINS percentage is its comma; Enter moves to its value",
             .controle = u"EdtPercCOFINS"_s, .digitado = u"0.5"_s, .foco = u"EdtVlCOFINS"_s, .texto = u"0,5"_s},
            {.regra = "a letter in the COFINS value is refused with why", .controle = u"EdtVlCOFINS"_s,
             .digitado = u"0,5k"_s, .teclas = {}, .texto = u"0,5"_s, .mensagens = {comVirgula}},
            {.regra = "a point in the COFINS value is its comma", .controle = u"EdtVlCOFINS"_s,
             .digitado = u"0.50"_s, .teclas = {}, .texto = u"0,50"_s},
            {.regra = "Enter on the COFINS value goes to the discount value", .controle = u"EdtVlCOFINS"_s,
             .foco = u"DBEdit185"_s},
            {.regra = "Tab on the COFINS value goes to the discount value too", .controle = u"EdtVlCOFINS"_s,
             .teclas = {QKeyCombination(Qt::Key_Tab)}, .foco = u"DBEdit185"_s},
        });
    // Each deduction worked out as its field was left.
    EXPECT_EQ(t.Panel16->EdtVlICMS->text(), u"2,00"_s);
    EXPECT_EQ(t.Panel16->EdtPercICMS->text(), u"2,00"_s);
    EXPECT_EQ(t.Panel16->EdtVlPIS->text(), u"3,00"_s);
    EXPECT_EQ(t.Panel16->EdtVlCOFINS->text(), u"0,50"_s);
    EXPECT_EQ(t.DBText2->text(), u"94,50"_s);
}

// The customer's header by Enter: the code loads the customer and goes to
// the name, the name (paying in cash) to the item's description, the "F2"
// button on to the payment form without searching.
TEST_P(TeclasDoPedidoTest, CabecalhoDoCliente)
{
    sales::TForm_Vendas &t = abrir();
    ConferirLinhas(&t, caixas,
                   {
                       {.regra = "Enter on the customer code loads it and goes to the name", .controle = u"DBEdit180"_s,
                        .digitado = u"50"_s, .foco = u"nomecli"_s},
                       {.regra = "Enter on the name of a customer paying in cash goes to the description",
                        .controle = u"nomecli"_s, .foco = u"DBEdit187"_s},
                       {.regra = "Enter on the F2 button goes on to the payment form", .controle = u"BitBtn6"_s,
                        .foco = u"cbfpg"_s},
                   });
    EXPECT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    EXPECT_TRUE(dialogos.pedidos.isEmpty()) << "Enter on the button is no search";
    t.cbfpg->hidePopup();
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
