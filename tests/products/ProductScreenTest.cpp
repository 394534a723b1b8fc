/*
 * Drives the product form, the product filter and the promotion grid through their own widgets,
 * then checks both what the widgets show and what the database holds. The fixture logs a context
 * in, and the forms read rights, session data and the clock from that context. Message boxes are
 * answered from a queue filled beforehand, because a box opens and must be closed inside the very
 * click or key press that causes it. Rights go into the context before the form that needs them is
 * opened. The tests end by checking that no modal window appeared that nobody expected.
 */
#include "core/db/ConnectionFile.h"
#include "core/shell/VisaoRapidaDeProdutos.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_FiltroLupa.h"
#include "stock/forms/Tf_CadPro.h"
#include "stock/forms/Tf_cadpromo.h"
#include "tests/dm/DmFixture.h"
#include "tests/products/ProductFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Member order matters here: contexto is built on the inherited relogio, and dialogos is built on
// contexto, so contexto has to be declared first. Destruction runs the other way round.
class ProductScreenTest : public ProductDbTest
{
protected:
    void SetUp() override
    {
        ProductDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the lines below would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, info());
        contexto.sessao.ibgematriz = Manaus;
        contexto.empresa.setField(u"ATACADISTA", u"S"_s);
    }
    // GoogleTest calls TearDown even when SetUp failed or was skipped, so this has to cope with a
    // context that never connected.
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        ProductDbTest::TearDown();
    }
    // A code of 0 opens the form on a new product, any other code loads that product. The code is
    // set before show(), and the caller owns the form, which closes when the pointer goes.
    std::unique_ptr<stock::Tf_CadPro> abrir(int coditem = 0)
    {
        auto f = std::make_unique<stock::Tf_CadPro>(contexto);
        f->coditem = coditem;
        f->show();
        // Focus moves only inside the active window, and the exit calculations these tests check
        // depend on focus leaving a field.
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // Focus, type and leave with Enter, as the user does.
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        // With the old text selected, the first key replaces it. Otherwise typing 10 over 5,00
        // would add to the old value.
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // The final page is hidden but stays in the tab widget, so its index remains valid and
    // visibility has to be asked for. The formula tab is different: it is taken out, and indexOf
    // gives -1.
    bool paginaFinalVisivel(stock::Tf_CadPro &f) { return f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet2)); }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

// Opens the form once without rights and once with them, so each right is seen to make the
// difference.
TEST_P(ProductScreenTest, NewProductDefaultsAndRights)
{
    auto f = abrir();
    EXPECT_FALSE(f->DBCheckBox9->isChecked()) << "Aceita negativo";
    EXPECT_FALSE(f->DBCheckBox4->isChecked()) << "Pedir senha para vender";
    EXPECT_TRUE(f->DBCheckBox10->isChecked()) << "Disponível para venda";
    EXPECT_TRUE(f->DBCheckBox3->isChecked()) << "Mostrar nos relatórios";
    EXPECT_FALSE(paginaFinalVisivel(*f)) << "without the right the final page is hidden";
    EXPECT_FALSE(f->DBMemo1->isEnabled());
    EXPECT_EQ(f->PageControl1->indexOf(f->TabSheet3), -1) << "no formula tab for a plain product";

    // Ticking "Pede Composição" shows the formula tab, unticking hides it.
    f->dbChkPedComp->click();
    EXPECT_GE(f->PageControl1->indexOf(f->TabSheet3), 0);
    f->dbChkPedComp->click();
    EXPECT_EQ(f->PageControl1->indexOf(f->TabSheet3), -1);

    // The form opened above stays as it was. A second one is opened to pick up the two rights, and
    // abrir makes it the active window so that the keys below reach it.
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"HabDescFat"_s;
    auto g = abrir();
    EXPECT_TRUE(paginaFinalVisivel(*g));
    EXPECT_TRUE(g->DBMemo1->isEnabled());

    // Letters in the code are refused key by key.
    caixas.answer(u"OK"_s);
    g->DBEdit43->setFocus();
    QTest::keyClicks(g->DBEdit43, u"1a"_s);
    // The 1 went in and the a was dropped after its message, so a refused key leaves the earlier
    // digits alone.
    EXPECT_EQ(g->DBEdit43->text(), u"1"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\nInforme somente números!"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Follows the price, cost and markup fields as focus leaves them. Leaving a price recomputes its
// markup, and leaving a markup recomputes its price, both from the cost shown at that moment.
TEST_P(ProductScreenTest, LoadsByCodeWithRightsAndMarkupExits)
{
    auto f = abrir(10);
    EXPECT_EQ(f->DBEdit44->text(), u"FARINHA"_s);
    EXPECT_EQ(f->dbedit62->text(), u"5,00"_s);
    EXPECT_FALSE(f->DBEdit44->isEnabled()) << "changing a description needs its right";
    EXPECT_FALSE(f->gbPrecos->isEnabled()) << "changing prices needs its right";
    // 18 % of 10 is 1,80, which leaves 3,20 after the cost of 5, and 3,20 / 5 is 64 %.
    EXPECT_EQ(f->lbLucroReal->text(), u"64,00 %"_s) << "(10 − 18 % ICMS − 5) / 5";

    contexto.habilitados << u"EstoquecadastrodeProdutosAlterar1"_s;
    contexto.sessao.administrador = true;
    // The new form is built and shown before the assignment destroys the old one, so for a moment
    // both exist.
    f = abrir(10);
    ASSERT_TRUE(f->gbPrecos->isEnabled());
    // Cost 0: the markups divide by 1. (Leaving the code field would load
    // the product again, so the cost is typed after it.)
    f->dbedit62->setFocus();
    f->dbedit62->setText(u"0"_s);
    digitar(f->DBEdit60, u"10"_s);
    // With the divisor taken as 1 the markup is 10 × 100 / 1 − 100 = 900. A plain division by the
    // cost would be a division by zero.
    EXPECT_EQ(f->DBEdit3->text(), u"900,00"_s);
    // setText sends no key and moves no focus. The new cost takes effect only when the markup
    // field is left in the next step.
    f->dbedit62->setText(u"5"_s);
    digitar(f->DBEdit3, u"50.5"_s);
    EXPECT_EQ(f->DBEdit3->text(), u"50,5"_s) << "a typed point becomes a comma";
    EXPECT_EQ(f->DBEdit60->text(), u"7,525"_s) << "5 × 1,505 to four places";
    // Leaving the wholesale price and then its markup keeps the typed price.
    digitar(f->DBEdit12, u"8"_s);
    // 8 × 100 / 5 − 100 = 60, the wholesale counterpart of the retail markup.
    EXPECT_EQ(f->DBEdit13->text(), u"60,00"_s);
    f->DBEdit13->setFocus();
    QTest::keyClick(f->DBEdit13, Qt::Key_Return);
    // The text is still 8 and not 8,00, which shows that the exit did not write the price again. A
    // recomputed price is formatted with two places, as the last check of this test shows.
    EXPECT_EQ(f->DBEdit12->text(), u"8"_s);
    // Leaving only the markup recomputes it.
    f->DBEdit13->setText(u"100"_s);
    f->DBEdit13->setFocus();
    QTest::keyClick(f->DBEdit13, Qt::Key_Return);
    // 5 × (1 + 100 / 100) = 10. The changed markup is what makes the price follow.
    EXPECT_EQ(f->DBEdit12->text(), u"10,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Takes one product through a save, a reload and a refused second save, then tries to delete
// another product that a formula uses.
TEST_P(ProductScreenTest, SavesANewProductAndRefusesADeleteInUse)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"cadprodutoAlterarDesc"_s;
    auto f = abrir();
    // (Keys of accented letters cannot be sent by the test library.)
    f->DBEdit44->setFocus();
    f->DBEdit44->setText(u"Pão de Queijo"_s);
    QTest::keyClick(f->DBEdit44, Qt::Key_Return);
    // The values are set directly, without passing through the exit calculations. The minimum of
    // 5,5 stays under the price of 6, which the save requires.
    f->DBEdit1->setText(u"2"_s);
    f->dbedit62->setText(u"3"_s);
    f->DBEdit60->setText(u"6"_s);
    f->DBEdit61->setText(u"5,5"_s);
    f->DBEdit12->setText(u"5"_s);
    caixas.answer(u"Sim"_s);
    f->BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja salvar alterações?"_s});
    // After the save the form stays open on the stored product, and cditem holds the code it was
    // given. The queries below need that code, hence the ASSERT.
    const int codigo = f->cditem;
    ASSERT_GT(codigo, 0);
    EXPECT_EQ(f->DBEdit43->text(), QString::number(codigo)) << "reloaded with its new code";
    // The accented letter is stored as a plain capital A while the other letters keep their case,
    // because setText bypasses the keyboard. The comparison is exact.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ? AND DEITEM = 'PAo de Queijo'"_s, {codigo}), 1);
    // The save writes balance rows along with the product. A save that stopped after T_ITENS would
    // fail here.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = ?"_s, {codigo}), 3);

    // A minimum above the price is refused before anything is asked.
    caixas.clear();
    // 7 is above the price of 6, so the minimum check must stop the save.
    f->DBEdit61->setText(u"7"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn2->click();
    // Exactly one box means the question about saving was never reached. The ASSERT also protects
    // the at(0) below.
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().at(0).startsWith(u"ATENÇÃO: Por questões de vários cálculos internos o Preço Mínimo"_s));
    // The form brings the final page to the front, where the refused value is. That page is
    // visible only through the right granted at the start of the test.
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);

    // The raw material of the cake cannot be deleted.
    caixas.clear();
    auto g = abrir(10);
    // Two boxes are expected, so two answers are queued in order: Sim for the confirmation, then
    // OK for the refusal that follows it.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    g->BitBtn3->click();
    EXPECT_EQ(caixas.texts().last(),
              u"Este produto é matéria prima na fórmula de outro produto e não pode ser excluído."_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Builds up the formula of product 20, starting from one line of 2 units of product 10, and then
// copies the formula's totals into the price fields.
TEST_P(ProductScreenTest, FormulaTabAddsRawMaterialsAndImportsItsTotals)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    auto f = abrir(20);
    ASSERT_GE(f->PageControl1->indexOf(f->TabSheet3), 0) << "a composite product shows its formula";
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->lbtotalPreco->text(), u"20,00"_s) << "2 × 10,00";

    // The same raw material twice is refused.
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    caixas.answer(u"OK"_s);
    // Leaving the code field is what looks the product up and adds it to the grid, so no button is
    // pressed.
    digitar(f->DBEdit16, u"10"_s);
    EXPECT_EQ(caixas.texts().last(), u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);
    // A product that is not a raw material is not found.
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit16, u"20"_s);
    EXPECT_EQ(caixas.texts().last(),
              u"Produto não encontrado! Pode está inativo ou indisponível para venda.\nVerifique o Cadastro!"_s);

    // The product is inserted while the form is open, so the lookup has to go to the database each
    // time. CUSTO is 7 and VALCMP is 6 on purpose for the totals: taking the wrong one would give
    // a cost of 13,00 instead of 13,50 at the end.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MATPRIMA, ATIVOSN, LIBERADOCOMSENHA, BARCODEIT) VALUES (11, 1, 'OVOS', 'DZ', 6, 7, 9, 8, 8.5, 'S', 'N', "
                 "'S', '7890000000111')"_s);
    // Seven characters find an inactive raw material by barcode; it needs
    // the supervisor's release.
    dialogos.liberacao.ok = false;
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit16, u"7890000000111"_s);
    // The release was asked for once, in mode 4. The earlier lookups of products 10 and 20 asked
    // for none.
    EXPECT_EQ(dialogos.modos(), QList<int>{4});
    EXPECT_EQ(caixas.texts().last(), u"A venda deste produto não foi autorizada!"_s);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);
    dialogos.liberacao.ok = true;
    // With the release granted no message follows, so no answer is queued. An answer left over
    // would go to a later box.
    digitar(f->DBEdit16, u"7890000000111"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    // The quantity applies to the line just added, row 1, and the typed point is accepted as a
    // decimal comma.
    digitar(f->DBEdit19, u"0.5"_s);
    EXPECT_EQ(f->DBGrid1->item(1, 3)->text(), u"0,50"_s);
    EXPECT_EQ(f->lbtotalPreco->text(), u"24,50"_s) << "2 × 10 + 0,5 × 9";

    f->PageControl1->setCurrentWidget(f->TabSheet2);
    // The import overwrites price and cost together and then works the markup out from the two new
    // values.
    f->BtnImp->click();
    EXPECT_EQ(f->DBEdit60->text(), u"24,50"_s);
    EXPECT_EQ(f->dbedit62->text(), u"13,50"_s) << "2 × 5 + 0,5 × 7";
    EXPECT_EQ(f->DBEdit3->text(), u"81,48"_s) << "24,50 × 100 / 13,50 − 100";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Runs the filter dialog from the screen registry to the query, so the conditions are proved by
// the rows they select.
TEST_P(ProductScreenTest, FilterDialogHandsTheViewItsConditions)
{
    contexto.habilitados.clear();
    shell::RegistroDeTelas telas;
    stock::setupStockScreens(telas);
    ASSERT_TRUE(telas.existe(u"Tf_CadPro"_s));
    // The screen is created by name and without a parent, so the unique_ptr is its only owner. The
    // cast below gives null if another class was registered under that name.
    std::unique_ptr<QWidget> w(telas.criar(u"TF_FiltroLupa"_s, contexto, nullptr));
    auto *f = qobject_cast<stock::TF_FiltroLupa *>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(QApplication::focusWidget(), f->edtDescricao);

    // A barcode typed by hand moves on; from a reader it jumps to "Ok (F4)".
    f->Edit8->setFocus();
    QTest::keyClick(f->Edit8, Qt::Key_7);
    // The form reads the same test clock, so advancing it replaces real waiting. 400 ms up to
    // Enter counts as typing by hand, while the 200 ms further down count as a reader.
    relogio.avancar(400);
    QTest::keyClick(f->Edit8, Qt::Key_Return);
    EXPECT_FALSE(f->IsScanning);
    EXPECT_NE(QApplication::focusWidget(), f->btnConfirmar);
    f->Edit8->setFocus();
    f->Edit8->clear();
    QTest::keyClicks(f->Edit8, u"789"_s);
    relogio.avancar(200);
    QTest::keyClick(f->Edit8, Qt::Key_Return);
    EXPECT_TRUE(f->IsScanning);
    EXPECT_EQ(QApplication::focusWidget(), f->btnConfirmar);

    // A bad date keeps the dialog open with the reason.
    f->Edit8->clear();
    f->ini->setText(u"31/02/2026"_s);
    caixas.answer(u"OK"_s);
    f->btnConfirmar->click();
    EXPECT_TRUE(caixas.texts().last().startsWith(u"\"31/02/2026\" não é uma data válida."_s));
    // The result stays 0 until the dialog is accepted, so this shows that the bad date did not let
    // it through.
    EXPECT_EQ(f->result(), 0);

    // An empty date sets no condition. The barcode was cleared above for the same reason: a
    // leftover 789 would narrow the search too.
    f->ini->setText(QString());
    QTest::keyClicks(f->edtDescricao, u"far"_s);
    f->btnConfirmar->click();
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    // The filter travels as a dynamic property, so whoever opened the screen can read it without
    // knowing the form's class.
    const auto filtro = f->property("filtro").value<shell::FiltroDeProdutos>();
    shell::VisaoRapidaDeProdutos visao(db(), relogio);
    const auto linhas = visao.Pagina(filtro, 0, 10);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.at(0).cditem, 10);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Edits a price and a date in the grid's cells by keyboard and checks that saving turns the text
// into stored values.
TEST_P(ProductScreenTest, PromotionTypedInTheGridIsSaved)
{
    stock::Tf_cadpromo f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edtProduto->setFocus();
    QTest::keyClicks(f.edtProduto, u"far"_s);
    EXPECT_EQ(f.edtProduto->text(), u"FAR"_s);
    f.btnConsultar->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"1"_s) << "no company chosen: the logged one";
    // Typed into the grid: the promotional price, then the date.
    f.DBGrid1->setFocus();
    // The first key opens the cell's editor; the others go to it.
    auto digitarNaGrade = [&f](int coluna, const QString &t) {
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentCell(0, coluna);
        // The focus widget is asked for again at each key, because the first key goes to the grid
        // and the cell editor it opens takes the focus for the rest.
        for (QChar ch : t)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the cell takes the editor's text from a queued call
    };
    digitarNaGrade(5, u"7,5"_s);
    digitarNaGrade(6, u"10/05/26"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 5)->text(), u"7,5"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 6)->text(), u"10/05/26"_s);
    f.btnSalvar->click();
    // The text 7,5 has to arrive as the number 7.5. The company is 1, the logged one, since none
    // was chosen.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND PRECOPROMO = 7.5 AND EMPROMO = 1"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// TEST_P only defines test patterns. They run once the suite is instantiated, so a new fixture
// needs such a line of its own.
VX_DB_TEST_SUITE(ProductScreenTest);

} // namespace
} // namespace vx::test
