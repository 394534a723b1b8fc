// The keys of the cancellation, the release of a held order and the
// exchange, typed into each control on the offscreen platform: Enter moves
// on where the screen says so (or to the button it names), a "." typed in
// a discount is its comma, a code field refuses any other key.

#include "core/db/ConnectionFile.h"
#include "core/dm/GravacaoDaVenda.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/Tf_AlteraVenda.h"
#include "sales/forms/Tf_CancelVendas.h"
#include "sales/forms/Tf_troca.h"
#include "sales/orders/recording/GravacaoDoPedido.h"
#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TestEnv.h"


#include <gtest/gtest.h>

#include <QTableWidget>

#include <memory>

using namespace Qt::StringLiterals;
using namespace vx;

namespace vx::test {
namespace {

// Opens the sales screens on the database that ProxiedSaleTest prepares and drives them with
// tables of keys. A row names a control, the text typed into it, the keys pressed after that and
// what must follow: the focus, the field's text or the messages shown. A row without teclas
// presses Enter; an empty teclas types the text and stops there. The rows of a table run in order
// on one screen, so where a row stands can matter.
class TeclasDoCancelamentoTest : public ProxiedSaleTest
{
protected:
    void SetUp() override
    {
        ProxiedSaleTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        // No login screen runs in these tests, so the company and the user that it would leave in
        // the context are set by hand.
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"GERENTE"_s);
        // abrir asks contexto.telas for a screen by its name, so the screens have to be registered
        // before a test body starts.
        sales::setupSalesScreens(contexto.telas);
    }
    void TearDown() override
    {
        // Drops the connection settings made in SetUp while the base fixture is still up, so that
        // they do not carry over into the next test.
        EsquecerConfiguracaoDeConexao();
        ProxiedSaleTest::TearDown();
    }

    // Creates a screen by its registered name and hands its ownership to the caller. The result is
    // null when the name gives no screen or one of another class. A function that returns a value
    // cannot use ASSERT, so this one just records the failure and the caller must stop on null
    // before touching the screen.
    template <class Tela>
    std::unique_ptr<Tela> abrir(const QString &nome)
    {
        std::unique_ptr<Tela> t(qobject_cast<Tela *>(contexto.telas.criar(nome, contexto, nullptr)));
        EXPECT_NE(t, nullptr) << nome.toStdString();
        return t;
    }
    // Passes the fixture's own message sink and modal guard to the check, so the answer a test
    // sets on caixas holds for the rows it runs.
    void conferir(QWidget *tela, std::initializer_list<LinhaDeTeclas> linhas)
    {
        ConferirTabelaDeTeclas(tela, caixas, modais, linhas);
    }

    // Members are built in this order and destroyed in reverse, so home is in place before the
    // context exists and goes away after it. The context shares the clock with which the test
    // orders are recorded.
    ScopedHome home;
    ContextoDeTeste contexto{m_clock};
    DialogSink caixas;
    ModalGuard modais;
};

// The line break at the start is part of the expected message.
const QString SoNumeros = u"\nInforme somente números!"_s;

TEST_P(TeclasDoCancelamentoTest, AsTeclasDoCancelamento)
{
    auto tela = abrir<sales::Tf_CancelVendas>(u"Tf_CancelVendas"_s);
    ASSERT_NE(tela, nullptr);
    // The chain is Edit1, Edit4, Edit3 and BitBtn2, which is not the order of the numbers. The
    // reason is typed in small letters and expected in capitals.
    conferir(tela.get(), {
                             {.regra = "Enter in the empty order number moves to the reason", .controle = u"Edit1"_s,
                              .foco = u"Edit4"_s},
                             {.regra = "Enter in the reason moves to the password", .controle = u"Edit4"_s,
                              .digitado = u"desistiu"_s, .foco = u"Edit3"_s, .texto = u"DESISTIU"_s},
                             {.regra = "Enter in the password moves to Confirma and confirms nothing",
                              .controle = u"Edit3"_s, .digitado = u"X"_s, .foco = u"BitBtn2"_s},
                         });
}

TEST_P(TeclasDoCancelamentoTest, AsTeclasDoDesbloqueio)
{
    auto tela = abrir<sales::Tf_AlteraVenda>(u"Tf_AlteraVenda"_s);
    ASSERT_NE(tela, nullptr);
    // The Enter rows come first, while the code fields are still empty. The typing rows send no
    // key afterwards, so the text is read before the field is left. Code fields drop a wrong key
    // and keep the rest, so 1.2 becomes 12, while the two discount fields turn the point into a
    // comma, so 2.5 becomes 2,5.
    conferir(tela.get(),
             {
                 {.regra = "Enter in the empty order number moves on", .controle = u"Edit1"_s, .foco = u"DBEdit1"_s},
                 {.regra = "Enter in the empty customer moves on", .controle = u"DBEdit1"_s, .foco = u"DBEdit10"_s},
                 {.regra = "Enter in the seller moves on", .controle = u"DBEdit10"_s, .foco = u"CheckBox1"_s},
                 {.regra = "Enter in the check box moves on", .controle = u"CheckBox1"_s, .foco = u"DBEdit3"_s},
                 {.regra = "Enter in the discount moves on", .controle = u"DBEdit4"_s, .foco = u"DBEdit5"_s},
                 {.regra = "Enter in the payment form moves on", .controle = u"DBEdit7"_s, .foco = u"DBEdit8"_s},
                 {.regra = "Enter in the payment type moves on", .controle = u"DBEdit8"_s, .foco = u"DBEdit9"_s},
                 {.regra = "Enter in the notes moves on", .controle = u"DBEdit9"_s, .foco = u"DBEdit11"_s},
                 {.regra = "Enter in the password moves to Concluir", .controle = u"Edit2"_s, .foco = u"BitBtn1"_s},
                 {.regra = "a point in the discount is its comma", .controle = u"DBEdit4"_s, .digitado = u"2.5"_s,
                  .teclas = {}, .texto = u"2,5"_s},
                 {.regra = "a point in the percentage is its comma", .controle = u"DBEdit5"_s, .digitado = u"1.5"_s,
                  .teclas = {}, .texto = u"1,5"_s},
                 {.regra = "a letter in the customer code is dropped", .controle = u"DBEdit1"_s, .digitado = u"5x"_s,
                  .teclas = {}, .texto = u"5"_s},
                 {.regra = "a letter in the seller code is dropped", .controle = u"DBEdit10"_s, .digitado = u"x3"_s,
                  .teclas = {}, .texto = u"3"_s},
                 {.regra = "a point in the payment form code is dropped", .controle = u"DBEdit7"_s,
                  .digitado = u"1.2"_s, .teclas = {}, .texto = u"12"_s},
                 {.regra = "a letter in the payment type code is dropped", .controle = u"DBEdit8"_s,
                  .digitado = u"d4"_s, .teclas = {}, .texto = u"4"_s},
                 // Last: an order number typed is looked up on leaving, and one
                 // that cannot be released keeps the focus.
                 {.regra = "a letter in the order number is dropped", .controle = u"Edit1"_s, .digitado = u"1a2"_s,
                  .teclas = {}, .texto = u"12"_s},
             });
}

TEST_P(TeclasDoCancelamentoTest, AsTeclasDaTroca)
{
    auto tela = abrir<sales::Tf_troca>(u"Tf_troca"_s);
    ASSERT_NE(tela, nullptr);
    // Message boxes are answered with OK, among them the one that a refused key raises in the rows
    // below.
    caixas.setDefaultAnswer(u"OK"_s);
    // Unlike the release screen, this one announces a refused key with a message. The fields treat
    // a point in three ways: the code refuses it, so 10.1 leaves 101 and one message; quantity and
    // price keep it as typed, so 1.500,5 stays whole; the discounts turn it into a comma, so 1.5
    // becomes 1,5.
    conferir(tela.get(),
             {
                 {.regra = "Enter in the empty order number moves on", .controle = u"numdoc"_s, .foco = u"tipo"_s},
                 {.regra = "Enter in the type moves on", .controle = u"tipo"_s, .foco = u"cdemp"_s},
                 {.regra = "Enter in the company moves on", .controle = u"cdemp"_s, .foco = u"EdtCodigo"_s},
                 {.regra = "Enter in the empty code moves on", .controle = u"EdtCodigo"_s, .foco = u"edtQuantidade"_s},
                 {.regra = "Enter in the quantity moves on", .controle = u"edtQuantidade"_s, .foco = u"edtPreco"_s},
                 {.regra = "Enter in the price goes to +", .controle = u"edtPreco"_s, .foco = u"BitBtn1"_s},
                 {.regra = "Enter in the entry total goes to its discount", .controle = u"edtotEnt"_s,
                  .foco = u"desc_e"_s},
                 {.regra = "Enter in the entry discount moves on", .controle = u"desc_e"_s, .foco = u"edtotsai"_s},
                 {.regra = "Enter in the exit total moves on", .controle = u"edtotsai"_s, .foco = u"desc_s"_s},
                 {.regra = "Enter in the exit discount moves on", .controle = u"desc_s"_s, .foco = u"edTotDif"_s},
                 {.regra = "Enter in the difference goes to Concluir", .controle = u"edTotDif"_s,
                  .foco = u"BitBtn4"_s},
                 {.regra = "a letter in the company is refused aloud", .controle = u"cdemp"_s, .digitado = u"x"_s,
                  .teclas = {}, .mensagens = {SoNumeros}},
                 {.regra = "a point in the code is refused aloud", .controle = u"EdtCodigo"_s, .digitado = u"10.1"_s,
                  .teclas = {}, .texto = u"101"_s, .mensagens = {SoNumeros}},
                 {.regra = "the quantity keeps a point typed as it is", .controle = u"edtQuantidade"_s,
                  .digitado = u"1.500,5"_s, .teclas = {}, .texto = u"1.500,5"_s},
                 {.regra = "a letter in the quantity is refused aloud", .controle = u"edtQuantidade"_s,
                  .digitado = u"2k"_s, .teclas = {}, .texto = u"2"_s, .mensagens = {SoNumeros}},
                 {.regra = "the price keeps a point typed as it is", .controle = u"edtPreco"_s,
                  .digitado = u"3.5"_s, .teclas = {}, .texto = u"3.5"_s},
                 {.regra = "a letter in the price is refused aloud", .controle = u"edtPreco"_s, .digitado = u"a9"_s,
                  .teclas = {}, .texto = u"9"_s, .mensagens = {SoNumeros}},
                 {.regra = "a point in the entry discount is its comma", .controle = u"desc_e"_s,
                  .digitado = u"1.5"_s, .teclas = {}, .texto = u"1,5"_s},
                 {.regra = "a point in the exit discount is its comma", .controle = u"desc_s"_s,
                  .digitado = u"2.5"_s, .teclas = {}, .texto = u"2,5"_s},
                 // Last: an order number typed is looked up on leaving.
                 {.regra = "a letter in the order number is refused aloud", .controle = u"numdoc"_s,
                  .digitado = u"1a"_s, .teclas = {}, .texto = u"1"_s, .mensagens = {SoNumeros}},
             });
}

// F4 in the entry fields, on "+" and in the list goes to the totals row,
// its first discount, from where Enter walks to "Concluir".
TEST_P(TeclasDoCancelamentoTest, F4DaTrocaVaiAosTotais)
{
    auto tela = abrir<sales::Tf_troca>(u"Tf_troca"_s);
    ASSERT_NE(tela, nullptr);
    caixas.setDefaultAnswer(u"OK"_s);
    // Given as teclas, this takes the place of the Enter that a row presses when it names no keys.
    const std::vector<QKeyCombination> f4{QKeyCombination(Qt::Key_F4)};
    // The rows share one screen and one destination, so each has to start from its own control
    // again; otherwise the focus left on desc_e by the row before would satisfy the check.
    conferir(tela.get(), {
                             {.regra = "F4 in the type", .controle = u"tipo"_s, .teclas = f4, .foco = u"desc_e"_s},
                             {.regra = "F4 in the company", .controle = u"cdemp"_s, .teclas = f4, .foco = u"desc_e"_s},
                             {.regra = "F4 in the code", .controle = u"EdtCodigo"_s, .teclas = f4,
                              .foco = u"desc_e"_s},
                             {.regra = "F4 in the quantity", .controle = u"edtQuantidade"_s, .teclas = f4,
                              .foco = u"desc_e"_s},
                             {.regra = "F4 in the price", .controle = u"edtPreco"_s, .teclas = f4,
                              .foco = u"desc_e"_s},
                             {.regra = "F4 on +", .controle = u"BitBtn1"_s, .teclas = f4, .foco = u"desc_e"_s},
                             {.regra = "F4 in the list", .controle = u"DBGrid1"_s, .teclas = f4, .foco = u"desc_e"_s},
                         });
}

// Where an exchange needs its source order, a blank order number is refused
// and keeps the focus.
TEST_P(TeclasDoCancelamentoTest, ATrocaPeloPedidoExigeONumero)
{
    // With this setting the same Enter on an empty numdoc that moves on to tipo in AsTeclasDaTroca
    // is refused. It is set before the screen is created, so it already holds when the screen
    // starts.
    contexto.config.setField(u"TROCPORPED", u"S"_s);
    auto tela = abrir<sales::Tf_troca>(u"Tf_troca"_s);
    ASSERT_NE(tela, nullptr);
    conferir(tela.get(),
             {
                 {.regra = "Enter in a blank order number is refused", .controle = u"numdoc"_s,
                  .foco = u"numdoc"_s,
                  .mensagens = {u"Para trocas ou devoluções, você precisa informar o número do pedido de vendas de "
                                u"origem!"_s}},
             });
}

// Enter on a line of the source order brings it into the entry fields as
// a returned row and goes to its type.
TEST_P(TeclasDoCancelamentoTest, EnterNaListaDoPedidoDeOrigem)
{
    // The screen looks up a real order, so one is recorded first and the number it received is
    // what gets typed.
    sales::pedidos::PedidoParaGravar p = pedidoDeTeste(m_clock.now());
    p.idTerminal = NovoIdDeVenda();
    const qint64 nrven = sales::pedidos::GravarPedido(db(), p, nullptr, m_clock).nrven;
    auto tela = abrir<sales::Tf_troca>(u"Tf_troca"_s);
    ASSERT_NE(tela, nullptr);
    caixas.setDefaultAnswer(u"OK"_s);
    // Enter after the number fills DBGrid2 with the lines of the order, which the rest of the test
    // reads. This table must therefore run before the search for product 101.
    conferir(tela.get(), {
                             {.regra = "an order number typed opens its lines", .controle = u"numdoc"_s,
                              .digitado = QString::number(nrven), .foco = u"SpeedButton2"_s},
                         });
    QTableWidget *origem = tela->DBGrid2;
    // Column 1 holds the product code, and further down column 3 is the quantity and column 5 the
    // company. linha stays at -1 when the product is not found, and the ASSERT then stops the test
    // before item() is asked for a row that does not exist.
    int linha = -1;
    for (int r = 0; r < origem->rowCount(); ++r)
        if (origem->item(r, 1)->text() == u"101"_s)
            linha = r;
    ASSERT_GE(linha, 0) << "the order's line of product 101";
    // Other values go into the type and the code first, so that the Entrada and the 101 expected
    // below have to come from the line of the order.
    tela->tipo->setCurrentIndex(1);
    tela->EdtCodigo->setText(u"104"_s);
    origem->setFocus();
    // Enter acts on the current row, so it is chosen explicitly; giving the grid the focus does
    // not select the line of product 101.
    origem->setCurrentCell(linha, 2);
    conferir(tela.get(), {
                             {.regra = "Enter on a line of the order goes to the type", .controle = u"DBGrid2"_s,
                              .foco = u"tipo"_s},
                         });
    EXPECT_EQ(tela->tipo->currentText(), u"Entrada"_s);
    EXPECT_EQ(tela->EdtCodigo->text(), u"101"_s);
    // Quantity and company are compared with the cells of the line and not with fixed numbers, so
    // they follow whatever the test order holds.
    EXPECT_EQ(tela->edtQuantidade->text(), origem->item(linha, 3)->text());
    EXPECT_EQ(tela->edtPreco->text(), u"9,00"_s) << "10.00 less the order's 10 %";
    EXPECT_EQ(tela->cdemp->text(), origem->item(linha, 5)->text());

    // Added to the list and loaded back from it by Enter.
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid1->rowCount(), 1);
    // Adding the row empties the code field, so the 101 found at the end can only have been loaded
    // back from the list.
    EXPECT_TRUE(tela->EdtCodigo->text().isEmpty());
    tela->DBGrid1->setFocus();
    tela->DBGrid1->setCurrentCell(0, 3);
    conferir(tela.get(), {
                             {.regra = "Enter on a line of the list goes to the type", .controle = u"DBGrid1"_s,
                              .foco = u"tipo"_s},
                         });
    EXPECT_EQ(tela->EdtCodigo->text(), u"101"_s);
}

TEST_P(TeclasDoCancelamentoTest, AsTeclasDaFinalizacaoDaTroca)
{
    auto troca = abrir<sales::Tf_troca>(u"Tf_troca"_s);
    ASSERT_NE(troca, nullptr);
    // The closing screen keeps to the exchange it is given by reference, so troca must outlive it.
    // Being declared later, tela is destroyed first.
    sales::Tf_FinalizaTroca tela(contexto, *troca);
    // From the password Enter goes to the delivery option rbEntregar and not to a button, so this
    // chain ends without concluding the exchange.
    conferir(&tela, {
                        {.regra = "Enter in the empty customer moves on", .controle = u"edcli"_s, .foco = u"obs"_s},
                        {.regra = "Enter in the notes moves on", .controle = u"obs"_s, .foco = u"cbcond"_s},
                        {.regra = "Enter in the payment condition moves on", .controle = u"cbcond"_s,
                         .foco = u"cbtipo"_s},
                        {.regra = "Enter in the payment type moves on", .controle = u"cbtipo"_s, .foco = u"cdven"_s},
                        {.regra = "Enter in the empty seller moves on", .controle = u"cdven"_s, .foco = u"edsenha"_s},
                        {.regra = "Enter in the password moves on", .controle = u"edsenha"_s,
                         .foco = u"rbEntregar"_s},
                    });
}

VX_DB_TEST_SUITE(TeclasDoCancelamentoTest);

} // namespace
} // namespace vx::test
