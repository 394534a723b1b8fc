// The keys of the product register, typed into the screen: Enter moves on
// through the first two pages, a point typed in a number is its comma, the
// code takes digits only and the formula's quantity says why it refuses a
// key.

#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_CadClasFisc.h"
#include "stock/forms/TF_FiltroLupa.h"
#include "stock/forms/Tf_CadPro.h"
#include "stock/forms/Tf_cadpromo.h"
#include "stock/forms/Tf_intitemcli.h"
#include "core/shell/RegistroDeTelas.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/stock/products/TeclasDoEstoque.h"

#include <QApplication>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The line feed at the front belongs to the expected message. The lot control's test has a similar
// text that begins with a carriage return, so the two constants cannot stand in for each other.
const QString SoNumeros = u"\nInforme somente números!"_s;
const QString NumerosOuVirgula = u"\nInforme somente números ou a vírgula!"_s;

// The base supplies conferir, which takes a widget and a whole table of rows, so the tests here
// have no loop of their own. What the fixture adds is the session, company and rights that the
// product screens are opened with.
class TeclasDoCadastroDeProdutosTest : public TeclasDoEstoqueTest<ProductDbTest>
{
protected:
    void conectado() override
    {
        contexto.sessao.ibgematriz = Manaus;
        contexto.empresa.setField(u"ATACADISTA", u"S"_s);
        // "Atualizar no Cliente" shows for this kind of shop.
        contexto.empresa.setField(u"TIPOEMP", u"08"_s);
        // The names are appended, so entries already in the list stay. Like the company fields
        // above, they are set before a test builds its form, because the form is handed contexto
        // in its constructor.
        contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"HabDescFat"_s << u"HabUnidade"_s << u"HabSitTrib"_s
                             << u"cadprodutoAlterarDesc"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    }
    // Opens the product register on the item given and hands its ownership to the caller, so the
    // form goes away when the test's unique_ptr does. The first page's test passes 0 and loads its
    // product by typing the code; the other two pass 10 and 20 to start on a product.
    std::unique_ptr<stock::Tf_CadPro> abrir(int coditem)
    {
        auto f = std::make_unique<stock::Tf_CadPro>(contexto);
        // Set between construction and show, so the code is already there when the form is shown.
        f->coditem = coditem;
        f->show();
        // Qt reports a focus widget only within the active window, so without this the focus
        // checks would have nothing to compare.
        QApplication::setActiveWindow(f.get());
        return f;
    }
};

TEST_P(TeclasDoCadastroDeProdutosTest, EnterMovesOnThroughTheFirstPageAndNumbersTakeThePointAsTheComma)
{
    auto f = abrir(0);
    // A row with empty teclas only types and then checks the field; a row that leaves teclas out
    // stands for Enter. From DBEdit4 to DBEdit5 each row starts where the one before it landed, so
    // a changed tab order shows up as a pair of rows to edit. DBEdit65, DBEdit26 and cbempcad
    // begin new stretches. The IPI has three rows, which keep its text, its Enter and its Tab
    // apart.
    conferir(f.get(),
             {
                 {.regra = "the code refuses a letter, saying why", .controle = u"DBEdit43"_s, .digitado = u"1a"_s,
                  .teclas = {}, .foco = u"DBEdit43"_s, .texto = u"1"_s, .mensagens = {SoNumeros}},
                 {.regra = "the code refuses a point as well", .controle = u"DBEdit43"_s, .digitado = u"1.0"_s,
                  .teclas = {}, .texto = u"10"_s, .mensagens = {SoNumeros}},
                 {.regra = "Enter in the code loads the product and moves on", .controle = u"DBEdit43"_s,
                  .digitado = u"10"_s, .foco = u"DBEdit4"_s, .texto = u"10"_s},
                 {.regra = "Enter in the supplier", .controle = u"DBEdit4"_s, .foco = u"DBEdit6"_s},
                 {.regra = "Enter in \"Mostrar na Empresa\"", .controle = u"DBEdit6"_s, .foco = u"DBEdit44"_s},
                 {.regra = "Enter in the description", .controle = u"DBEdit44"_s, .foco = u"DBMemo1"_s},
                 {.regra = "Enter in the invoice description moves on, no new line", .controle = u"DBMemo1"_s,
                  .foco = u"DBEdit46"_s},
                 {.regra = "Enter in the manufacturer", .controle = u"DBEdit46"_s, .foco = u"DBLookupComboBox1"_s},
                 {.regra = "Enter in the unit list", .controle = u"DBLookupComboBox1"_s, .foco = u"DBEdit56"_s},
                 {.regra = "the package takes the point as the comma", .controle = u"DBEdit56"_s,
                  .digitado = u"2.5"_s, .foco = u"DBEdit121"_s, .texto = u"2,5"_s},
                 {.regra = "the weight too", .controle = u"DBEdit121"_s, .digitado = u"1.25"_s,
                  .foco = u"DBEdit14"_s, .texto = u"1,25"_s},
                 {.regra = "Enter in the pallet", .controle = u"DBEdit14"_s, .foco = u"DBLookupComboBox2"_s},
                 {.regra = "Enter in the group list", .controle = u"DBLookupComboBox2"_s,
                  .foco = u"DBLookupComboBox4"_s},
                 {.regra = "Enter in the sub-group list", .controle = u"DBLookupComboBox4"_s,
                  .foco = u"DBLookupComboBox5"_s},
                 {.regra = "Enter in the family list", .controle = u"DBLookupComboBox5"_s,
                  .foco = u"cbSituacaoTrib"_s},
                 {.regra = "Enter in the tax situation", .controle = u"cbSituacaoTrib"_s, .foco = u"DBEdit7"_s},
                 {.regra = "Enter in the old code", .controle = u"DBEdit7"_s, .foco = u"DBEdit11"_s},
                 {.regra = "Enter in CEST", .controle = u"DBEdit11"_s, .foco = u"DBEdit15"_s},
                 {.regra = "Enter in NCM", .controle = u"DBEdit15"_s, .foco = u"DBEdit54"_s},
                 {.regra = "the minimum stock takes the point as the comma", .controle = u"DBEdit54"_s,
                  .digitado = u"3.5"_s, .foco = u"DBEdit20"_s, .texto = u"3,5"_s},
                 {.regra = "the maximum stock too", .controle = u"DBEdit20"_s, .digitado = u"9.5"_s,
                  .foco = u"DBCheckBox6"_s, .texto = u"9,5"_s},
                 {.regra = "Enter on a check box", .controle = u"DBCheckBox6"_s, .foco = u"DBEdit5"_s},
                 {.regra = "Enter in the delivery days", .controle = u"DBEdit5"_s, .foco = u"DBEdit73"_s},
                 {.regra = "Enter in the barcode", .controle = u"DBEdit65"_s, .foco = u"DBEdit8"_s},
                 {.regra = "leaving \"ID NF\" by Enter goes to Salvar when the final page is not the user's",
                  .controle = u"DBEdit8"_s, .foco = u"BitBtn2"_s},
                 {.regra = "the IPI takes the point as the comma", .controle = u"DBEdit26"_s, .digitado = u"1.5"_s,
                  .teclas = {}, .texto = u"1,5"_s},
                 {.regra = "Enter in the IPI goes to Salvar", .controle = u"DBEdit26"_s, .foco = u"BitBtn2"_s},
                 {.regra = "Tab out of the IPI goes to Salvar as well", .controle = u"DBEdit26"_s,
                  .teclas = {QKeyCombination(Qt::Key_Tab)}, .foco = u"BitBtn2"_s},
                 {.regra = "Enter in \"Cadastro\"", .controle = u"cbempcad"_s, .foco = u"chkComplemento"_s},
                 {.regra = "Enter on \"Abrir popup\"", .controle = u"chkComplemento"_s, .foco = u"cbGroupComp"_s},
                 {.regra = "Enter in the complement group", .controle = u"cbGroupComp"_s, .foco = u"nbMaxComp"_s},
             });
    // The refusal messages are named in the rows' mensagens. This last check covers the whole walk
    // and fails if any dialog came up that the test did not expect.
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDoCadastroDeProdutosTest, EnterMovesOnThroughTheFinalPageAndTheDaysGoToSalvar)
{
    auto f = abrir(10);
    // The page is brought to the front before any key is sent, because Qt does not give the focus
    // to a widget on a hidden tab until that tab is shown.
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    // Each text is checked in the row's own field, straight after its keys, so the table says
    // nothing about how a cost or markup changes the other prices. For example, 10.25 typed in
    // DBEdit12 must read 10,25 when the focus reaches DBEdit13. Names keep the exact case of the
    // widgets, as in dbedit62, since Qt's search by object name is case-sensitive. Enter and Tab
    // have separate rows for DBEdit2 because both must lead to DBEdit22.
    conferir(f.get(),
             {
                 {.regra = "Enter on \"Aceita negativo\"", .controle = u"DBCheckBox9"_s, .foco = u"DBCheckBox1"_s},
                 {.regra = "Enter on \"Controla Lotes na Venda\"", .controle = u"DBCheckBox13"_s,
                  .foco = u"DBEdit1"_s},
                 {.regra = "the purchase value takes the point as the comma", .controle = u"DBEdit1"_s,
                  .digitado = u"4.5"_s, .foco = u"dbedit62"_s, .texto = u"4,5"_s},
                 {.regra = "the cost too", .controle = u"dbedit62"_s, .digitado = u"5.5"_s, .foco = u"DBEdit3"_s,
                  .texto = u"5,5"_s},
                 {.regra = "the markup too", .controle = u"DBEdit3"_s, .digitado = u"10.5"_s, .foco = u"DBEdit60"_s,
                  .texto = u"10,5"_s},
                 {.regra = "the retail price too", .controle = u"DBEdit60"_s, .digitado = u"12.5"_s,
                  .foco = u"DBEdit61"_s, .texto = u"12,5"_s},
                 {.regra = "the minimum price too", .controle = u"DBEdit61"_s, .digitado = u"11.5"_s,
                  .foco = u"DBEdit12"_s, .texto = u"11,5"_s},
                 {.regra = "the wholesale price too", .controle = u"DBEdit12"_s, .digitado = u"10.25"_s,
                  .foco = u"DBEdit13"_s, .texto = u"10,25"_s},
                 {.regra = "the wholesale markup too", .controle = u"DBEdit13"_s, .digitado = u"2.5"_s,
                  .foco = u"DBEdit59"_s, .texto = u"2,5"_s},
                 {.regra = "a commission too", .controle = u"DBEdit59"_s, .digitado = u"1.5"_s,
                  .foco = u"DBEdit21"_s, .texto = u"1,5"_s},
                 {.regra = "the other commission too", .controle = u"DBEdit21"_s, .digitado = u"0.5"_s,
                  .foco = u"DBEdit10"_s, .texto = u"0,5"_s},
                 {.regra = "Enter in the observation", .controle = u"DBEdit10"_s, .foco = u"DBEdit9"_s},
                 {.regra = "Enter in the last change goes to \"Receber\"", .controle = u"DBEdit2"_s,
                  .foco = u"DBEdit22"_s},
                 {.regra = "Tab out of the last change goes to \"Receber\" as well", .controle = u"DBEdit2"_s,
                  .teclas = {QKeyCombination(Qt::Key_Tab)}, .foco = u"DBEdit22"_s},
                 {.regra = "Enter in \"Receber\" on the final page goes to Salvar", .controle = u"DBEdit22"_s,
                  .foco = u"BitBtn2"_s},
                 {.regra = "Enter in the kind of update", .controle = u"cbcontrole"_s, .foco = u"edtDias"_s},
                 {.regra = "Enter in the days goes to Salvar", .controle = u"edtDias"_s, .digitado = u"30"_s,
                  .foco = u"BitBtn2"_s, .texto = u"30"_s},
             });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Item 20 is opened because its formula page is needed. The quantity differs from the product code
// in two ways: it accepts a point, so 0.5 becomes 0,5 without a message, and its refusal of a
// letter also mentions the comma, so 2x leaves 2 and shows NumerosOuVirgula.
TEST_P(TeclasDoCadastroDeProdutosTest, TheFormulasQuantityTakesThePointAndRefusesOtherKeysSayingWhy)
{
    auto f = abrir(20);
    // indexOf gives -1 for a page that is not in the tab widget. The test stops here in that case,
    // as selecting a missing page would change nothing and the rows would then fail for a reason
    // hard to read.
    ASSERT_GE(f->PageControl1->indexOf(f->TabSheet3), 0) << "a composite product shows its formula";
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    // Both quantity rows have empty teclas, so they check typing alone and the focus stays out of
    // it. DBEDIT17 is in capitals on purpose of the match: it is the name the focused widget must
    // have.
    conferir(f.get(),
             {
                 {.regra = "Enter in the raw material's code moves on", .controle = u"DBEdit16"_s,
                  .foco = u"DBEDIT17"_s},
                 {.regra = "Enter in the raw material's unit moves on", .controle = u"DBEdit18"_s,
                  .foco = u"DBEdit19"_s},
                 {.regra = "the quantity takes the point as the comma", .controle = u"DBEdit19"_s,
                  .digitado = u"0.5"_s, .teclas = {}, .texto = u"0,5"_s},
                 {.regra = "the quantity refuses a letter, saying why", .controle = u"DBEdit19"_s,
                  .digitado = u"2x"_s, .teclas = {}, .texto = u"2"_s, .mensagens = {NumerosOuVirgula}},
             });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDoCadastroDeProdutosTest, ThePromotionMovesOnFromItsCompanyAndProduct)
{
    // The form is a local object, destroyed at the end of the test, so it must never be set to
    // delete itself on close. It uses the fixture's contexto, which outlives it.
    stock::Tf_cadpromo f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // The product is typed in small letters and must come out in capitals, far as FAR, before the
    // focus goes on to rbTodos.
    conferir(&f, {
                     {.regra = "Enter in the company", .controle = u"cbemp"_s, .foco = u"edtProduto"_s},
                     {.regra = "Enter in the product", .controle = u"edtProduto"_s, .digitado = u"far"_s,
                      .foco = u"rbTodos"_s, .texto = u"FAR"_s},
                 });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// This screen is created by name through the register of screens, so the test also fails if
// setupStockScreens stops registering it under that name.
TEST_P(TeclasDoCadastroDeProdutosTest, TheProductFilterMovesOnAndItsLastDateGoesToOk)
{
    shell::RegistroDeTelas telas;
    stock::setupStockScreens(telas);
    // criar gets no parent here, so no Qt parent will delete the widget and the unique_ptr does
    // it. As w is declared after telas, it is destroyed first.
    std::unique_ptr<QWidget> w(telas.criar(u"TF_FiltroLupa"_s, contexto, nullptr));
    // The cast gives null both when nothing was created and when the widget is of another class,
    // so one check covers the two.
    ASSERT_NE(qobject_cast<stock::TF_FiltroLupa *>(w.get()), nullptr);
    // Enter is followed in three stretches, from Edit1 to chkCST, from Edit7 to Edit8 and from ini
    // to btnConfirmar. The F4 rows then start from different kinds of control, because each kind
    // may treat the key in its own way: a plain QComboBox, for one, opens its list on F4, and the
    // company list must send the focus to btnConfirmar instead.
    conferir(w.get(),
             {
                 {.regra = "Enter in the code", .controle = u"Edit1"_s, .foco = u"edtDescricao"_s},
                 {.regra = "Enter in the description", .controle = u"edtDescricao"_s, .foco = u"Edit3"_s},
                 {.regra = "Enter in the manufacturer", .controle = u"Edit3"_s, .foco = u"ComboBox1"_s},
                 {.regra = "Enter in the group list", .controle = u"ComboBox1"_s, .foco = u"Edit4"_s},
                 {.regra = "Enter in the supplier", .controle = u"Edit4"_s, .foco = u"Edit5"_s},
                 {.regra = "Enter in the classification", .controle = u"Edit5"_s, .foco = u"Edit6"_s},
                 {.regra = "Enter in the tax situation", .controle = u"Edit6"_s, .foco = u"chkCST"_s},
                 {.regra = "Enter in the maker's code", .controle = u"Edit7"_s, .foco = u"Edit8"_s},
                 {.regra = "Enter in the first date", .controle = u"ini"_s, .foco = u"fin"_s},
                 {.regra = "Enter in the second date goes to Ok", .controle = u"fin"_s, .foco = u"btnConfirmar"_s},
                 {.regra = "F4 anywhere goes to Ok", .controle = u"Edit3"_s, .teclas = {QKeyCombination(Qt::Key_F4)},
                  .foco = u"btnConfirmar"_s},
                 {.regra = "F4 in the company list goes to Ok", .controle = u"CbEmbresa"_s,
                  .teclas = {QKeyCombination(Qt::Key_F4)}, .foco = u"btnConfirmar"_s},
                 {.regra = "F4 in the tax situation's box goes to Ok", .controle = u"chkCST"_s,
                  .teclas = {QKeyCombination(Qt::Key_F4)}, .foco = u"btnConfirmar"_s},
                 {.regra = "F4 in the change date's box goes to Ok", .controle = u"CheckBox1"_s,
                  .teclas = {QKeyCombination(Qt::Key_F4)}, .foco = u"btnConfirmar"_s},
                 {.regra = "F4 in the order goes to Ok", .controle = u"RadioButton1"_s,
                  .teclas = {QKeyCombination(Qt::Key_F4)}, .foco = u"btnConfirmar"_s},
             });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The customer field follows the product code's rule and not that of the quantities: both 7a and
// 7. leave 7 and show SoNumeros, so a point is refused and never becomes a comma.
TEST_P(TeclasDoCadastroDeProdutosTest, TheItemCustomerLinkMovesOnAndItsCustomerTakesDigitsOnly)
{
    stock::Tf_intitemcli f(contexto, 10, 1);
    f.show();
    QApplication::setActiveWindow(&f);
    // The refusal rows come first and send no Enter, so the form is still on the customer when the
    // row with a plain 7 moves on to edtdecli. From there each row starts where the previous one
    // ended, up to btnMais.
    conferir(&f, {
                     {.regra = "Enter in the company", .controle = u"cbempcad"_s, .foco = u"edtcdcli"_s},
                     {.regra = "the customer refuses a letter, saying why", .controle = u"edtcdcli"_s,
                      .digitado = u"7a"_s, .teclas = {}, .texto = u"7"_s, .mensagens = {SoNumeros}},
                     {.regra = "the customer refuses a point", .controle = u"edtcdcli"_s, .digitado = u"7."_s,
                      .teclas = {}, .texto = u"7"_s, .mensagens = {SoNumeros}},
                     {.regra = "Enter in the customer moves on, and its exit shows the customer's name",
                      .controle = u"edtcdcli"_s, .digitado = u"7"_s, .foco = u"edtdecli"_s},
                     {.regra = "Enter in the customer's name", .controle = u"edtdecli"_s, .foco = u"Edit3"_s},
                     {.regra = "Enter in the description", .controle = u"Edit3"_s, .foco = u"edtcditcli"_s},
                     {.regra = "Enter in the customer's code", .controle = u"edtcditcli"_s, .foco = u"btnMais"_s},
                 });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDoCadastroDeProdutosTest, TheFiscalClassificationMovesOnAndItsReductionTakesThePoint)
{
    shell::RegistroDeTelas telas;
    stock::setupStockScreens(telas);
    std::unique_ptr<QWidget> w(telas.criar(u"TF_CadClasFisc"_s, contexto, nullptr));
    // Unlike qobject_cast, dynamic_cast goes by the C++ type information and does not need the
    // class to declare Q_OBJECT. It also gives null for a null widget.
    ASSERT_NE(dynamic_cast<stock::TF_CadClasFisc *>(w.get()), nullptr);
    // The reduction must show 33,33 for 33.33 and then pass the focus to btNovo, which ends the
    // chain begun at the NCM.
    conferir(w.get(), {
                          {.regra = "Enter in the NCM", .controle = u"edtCODCLA"_s, .digitado = u"19012000"_s,
                           .foco = u"edtDECLAS"_s},
                          {.regra = "Enter in the description", .controle = u"edtDECLAS"_s, .foco = u"edtREST_ICMS"_s},
                          {.regra = "the reduction takes the point as the comma", .controle = u"edtREST_ICMS"_s,
                           .digitado = u"33.33"_s, .foco = u"btNovo"_s, .texto = u"33,33"_s},
                      });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// TEST_P only defines the cases; they run for the parameters that a suite is instantiated with,
// which is left to this macro. A new fixture in this style needs its own line.
VX_DB_TEST_SUITE(TeclasDoCadastroDeProdutosTest);

} // namespace
} // namespace vx::test
