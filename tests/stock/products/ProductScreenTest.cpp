#include "core/db/ConnectionFile.h"
#include "core/shell/VisaoRapidaDeProdutos.h"
#include "core/util/Error.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_FiltroLupa.h"
#include "stock/forms/TFrmItensEmPromocao.h"
#include "stock/forms/TForm_FormaPreco.h"
#include "stock/forms/Tf_CadPro.h"
#include "stock/forms/Tf_cadpromo.h"
#include "stock/forms/Tf_intitemcli.h"
#include "stock/forms/Tf_intitemfor.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "stock/products/FormulaDoItem.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"
#include "core/ui/Tf_detalheCons.h"
#include "core/ui/TStyles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class ProductScreenTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    void conectado() override
    {
        contexto.sessao.ibgematriz = Manaus;
        contexto.empresa.setField(u"ATACADISTA", u"S"_s);
    }
    std::unique_ptr<stock::Tf_CadPro> abrir(int coditem = 0)
    {
        auto f = std::make_unique<stock::Tf_CadPro>(contexto);
        f->coditem = coditem;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    bool paginaFinalVisivel(stock::Tf_CadPro &f) { return f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet2)); }
};

TEST_P(ProductScreenTest, NewProductDefaultsAndRights)
{
    auto f = abrir();
    EXPECT_FALSE(f->DBCheckBox9->isChecked()) << "Aceita negativo";
    EXPECT_FALSE(f->DBCheckBox4->isChecked()) << "Pedir senha para vender";
    EXPECT_TRUE(f->DBCheckBox10->isChecked()) << "Disponível para venda";
    EXPECT_TRUE(f->DBCheckBox3->isChecked()) << "Mostrar nos relatórios";
    EXPECT_FALSE(paginaFinalVisivel(*f)) << "without the right the final page is hidden";
    // The final page's read-only dates, their captions spelled right.
    QStringList rotulos;
    for (const QLabel *l : f->TabSheet2->findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(u"Última Entrada"_s));
    EXPECT_TRUE(rotulos.contains(u"Última Alteração:"_s));
    EXPECT_FALSE(f->DBMemo1->isEnabled());
    EXPECT_EQ(f->PageControl1->indexOf(f->TabSheet3), -1) << "no formula tab for a plain product";

    // Ticking "Pede Composição" shows the formula tab, unticking hides it.
    f->dbChkPedComp->click();
    EXPECT_GE(f->PageControl1->indexOf(f->TabSheet3), 0);
    f->dbChkPedComp->click();
    EXPECT_EQ(f->PageControl1->indexOf(f->TabSheet3), -1);

    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"HabDescFat"_s;
    auto g = abrir();
    EXPECT_TRUE(paginaFinalVisivel(*g));
    EXPECT_TRUE(g->DBMemo1->isEnabled());

    // Letters in the code are refused key by key.
    caixas.answer(u"OK"_s);
    g->DBEdit43->setFocus();
    QTest::keyClicks(g->DBEdit43, u"1a"_s);
    EXPECT_EQ(g->DBEdit43->text(), u"1"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\nInforme somente números!"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, LoadsByCodeWithRightsAndMarkupExits)
{
    auto f = abrir(10);
    EXPECT_EQ(f->DBEdit44->text(), u"FARINHA"_s);
    EXPECT_EQ(f->dbedit62->text(), u"5,00"_s);
    EXPECT_FALSE(f->DBEdit44->isEnabled()) << "changing a description needs its right";
    EXPECT_FALSE(f->gbPrecos->isEnabled()) << "changing prices needs its right";
    EXPECT_EQ(f->lbLucroReal->text(), u"64,00 %"_s) << "(10 − 18 % ICMS − 5) / 5";

    contexto.habilitados << u"EstoquecadastrodeProdutosAlterar1"_s;
    contexto.sessao.administrador = true;
    f = abrir(10);
    ASSERT_TRUE(f->gbPrecos->isEnabled());
    // Cost 0: the markups divide by 1. (Leaving the code field would load
    // the product again, so the cost is typed after it.)
    f->dbedit62->setFocus();
    f->dbedit62->setText(u"0"_s);
    digitar(f->DBEdit60, u"10"_s);
    EXPECT_EQ(f->DBEdit3->text(), u"900,00"_s);
    f->dbedit62->setText(u"5"_s);
    digitar(f->DBEdit3, u"50.5"_s);
    EXPECT_EQ(f->DBEdit3->text(), u"50,5"_s) << "a typed point becomes a comma";
    EXPECT_EQ(f->DBEdit60->text(), u"7,525"_s) << "5 × 1,505 to four places";
    // A new cost keeps the price and moves the markup; passing through the
    // markup without typing leaves the price alone (a markup of the former
    // cost would turn 8,99 into 44,95).
    digitar(f->dbedit62, u"1"_s);
    digitar(f->DBEdit60, u"8,99"_s);
    EXPECT_EQ(f->DBEdit3->text(), u"799,00"_s);
    digitar(f->dbedit62, u"5"_s);
    EXPECT_EQ(f->DBEdit3->text(), u"79,80"_s);
    f->DBEdit3->setFocus();
    QTest::keyClick(f->DBEdit3, Qt::Key_Return);
    EXPECT_EQ(f->DBEdit60->text(), u"8,99"_s);
    digitar(f->DBEdit3, u"100"_s);
    EXPECT_EQ(f->DBEdit60->text(), u"10,00"_s) << "a typed markup still sets the price";
    // Leaving the wholesale price and then its markup keeps the typed price.
    digitar(f->DBEdit12, u"8"_s);
    EXPECT_EQ(f->DBEdit13->text(), u"60,00"_s);
    f->DBEdit13->setFocus();
    QTest::keyClick(f->DBEdit13, Qt::Key_Return);
    EXPECT_EQ(f->DBEdit12->text(), u"8"_s);
    // Leaving only the markup recomputes it.
    f->DBEdit13->setText(u"100"_s);
    f->DBEdit13->setFocus();
    QTest::keyClick(f->DBEdit13, Qt::Key_Return);
    EXPECT_EQ(f->DBEdit12->text(), u"10,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// On the 1366×768 screens of the shops the whole register is on screen,
// its buttons in reach; the pages scroll instead.
TEST_P(ProductScreenTest, TheRegisterFitsTheScreenWithItsButtons)
{
    stock::Tf_CadPro f(contexto);
    ASSERT_TRUE(MostrarNaTelaPequena(f));
    EXPECT_TRUE(InteiraNaTela(&f));
    EXPECT_TRUE(f.BitBtn2->isVisible());
    EXPECT_TRUE(f.BitBtn5->isVisible());
}

TEST_P(ProductScreenTest, EscOnATypedProductAsksBeforeThrowingItAway)
{
    const struct
    {
        const char *regra;
        int codigo;
        bool digitar;
        const char *resposta; // nullptr: nothing is asked
        bool fecha;
    } casos[] = {
        {"a new product left as it came", 0, false, nullptr, true},
        {"a loaded product left as it came", 10, false, nullptr, true},
        {"a typed description kept on Não", 0, true, "Não", false},
        {"a typed description thrown away on Sim", 0, true, "Sim", true},
    };
    contexto.habilitados << u"cadprodutoAlterarDesc"_s;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        auto f = abrir(c.codigo);
        if (c.digitar)
            digitar(f->DBEdit44, u"FUBA"_s);
        if (c.resposta)
            caixas.answer(QString::fromUtf8(c.resposta));
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_EQ(caixas.texts(), c.resposta ? QStringList{u"Sair sem salvar?"_s} : QStringList{});
        EXPECT_EQ(f->isVisible(), !c.fecha);
        if (!c.fecha) {
            EXPECT_EQ(f->DBEdit44->text(), u"FUBA"_s) << "what was typed is still there";
            caixas.answer(u"Sim"_s);
            f->BitBtn5->click();
            EXPECT_FALSE(f->isVisible());
        }
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The register says, while the product is typed, what its NFC-e could not
// carry: the unit, the NCM and a tax situation of the company's regime.
TEST_P(ProductScreenTest, TheRegisterSaysWhatTheNfceCouldNotCarry)
{
    db().command(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED) VALUES ('UN', 'UNIDADE')"_s);
    db().command(u"INSERT INTO T_CST (CODCST, DECST) VALUES ('102', 'SIMPLES SEM CREDITO')"_s);
    const struct
    {
        const char *regra;
        const char *regime;
        const char *unidade;
        const char *ncm;
        const char *cst;
        const char *aviso; // part of the warning; null: none shown
    } casos[] = {
        {"everything the document needs", "RN", "UN", "1006.30.21", "000", nullptr},
        {"no unit", "RN", "", "10063021", "000", "Informe a unidade de medida do produto."},
        {"an NCM of fewer digits", "RN", "UN", "1006", "000", "Informe a classificação fiscal (NCM) do produto, com 8 dígitos."},
        {"a CSOSN under the normal regime", "RN", "UN", "10063021", "102", "é um CSOSN do Simples Nacional"},
        {"a CSOSN under the Simples", "SN", "UN", "10063021", "102", nullptr},
    };
    for (const auto &c : casos) {
        contexto.empresa.SetREGFISC(QString::fromLatin1(c.regime));
        auto f = abrir();
        f->DBLookupComboBox1->setCurrentIndex(f->DBLookupComboBox1->findData(QString::fromLatin1(c.unidade)));
        f->cbSituacaoTrib->setCurrentIndex(f->cbSituacaoTrib->findData(QString::fromLatin1(c.cst)));
        f->DBEdit15->setText(QString::fromLatin1(c.ncm));
        ASSERT_GE(f->cbSituacaoTrib->currentIndex(), 0) << c.regra;
        if (!c.aviso) {
            EXPECT_FALSE(f->lbAvisoNFCe->isVisible()) << c.regra << ": " << f->lbAvisoNFCe->text().toStdString();
        } else {
            EXPECT_TRUE(f->lbAvisoNFCe->isVisible()) << c.regra;
            EXPECT_TRUE(f->lbAvisoNFCe->text().contains(QString::fromUtf8(c.aviso)))
                << c.regra << ": " << f->lbAvisoNFCe->text().toStdString();
        }
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, SavesANewProductAndRefusesADeleteInUse)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"cadprodutoAlterarDesc"_s;
    auto f = abrir();
    // (Keys of accented letters cannot be sent by the test library.)
    f->DBEdit44->setFocus();
    f->DBEdit44->setText(u"Pão de Queijo"_s);
    QTest::keyClick(f->DBEdit44, Qt::Key_Return);
    f->DBEdit1->setText(u"2"_s);
    f->dbedit62->setText(u"3"_s);
    f->DBEdit60->setText(u"6"_s);
    f->DBEdit61->setText(u"5,5"_s);
    f->DBEdit12->setText(u"5"_s);
    caixas.answer(u"Sim"_s);
    f->BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja salvar alterações?"_s});
    const int codigo = f->cditem;
    ASSERT_GT(codigo, 0);
    EXPECT_EQ(f->DBEdit43->text(), QString::number(codigo)) << "reloaded with its new code";
    EXPECT_EQ(f->lbSituacao->text(), u"Produto %1 gravado às 10:30:00."_s.arg(codigo)) << "the save says it was done";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ? AND DEITEM = 'PAo de Queijo'"_s, {codigo}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = ?"_s, {codigo}), 3);

    // A minimum above the price is refused before anything is asked.
    caixas.clear();
    f->DBEdit61->setText(u"7"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn2->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().at(0).startsWith(u"ATENÇÃO: Por questões de vários cálculos internos o Preço Mínimo"_s));
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);

    // The raw material of the cake cannot be deleted.
    caixas.clear();
    auto g = abrir(10);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    g->BitBtn3->click();
    EXPECT_EQ(caixas.texts().last(),
              u"Este produto é matéria prima na fórmula de outro produto e não pode ser excluído."_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A code of no product and the description of another product each start a
// new product, with their messages.
TEST_P(ProductScreenTest, AnUnknownCodeOrARepeatedDescriptionStartsANewProduct)
{
    auto f = abrir();
    caixas.answer(u"OK"_s);
    f->DBEdit43->setFocus();
    QTest::keyClicks(f->DBEdit43, u"999"_s);
    QTest::keyClick(f->DBEdit43, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Produto não encontrado pode ter sido cadastrado em outra empresa!!!"_s});
    EXPECT_TRUE(f->DBEdit43->text().isEmpty());
    EXPECT_TRUE(f->DBEdit44->text().isEmpty());
    EXPECT_EQ(f->coditem, 0);

    // FARINHA is product 10.
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->DBEdit44->setFocus();
    QTest::keyClicks(f->DBEdit44, u"FARINHA"_s);
    QTest::keyClick(f->DBEdit44, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Aviso item já cadastrado!!!"_s});
    EXPECT_TRUE(f->DBEdit44->text().isEmpty()) << "the screen starts a new product";
    EXPECT_TRUE(f->DBMemo1->toPlainText().isEmpty());

    // A description of its own passes and goes to the invoice description.
    caixas.clear();
    f->DBEdit44->setFocus();
    QTest::keyClicks(f->DBEdit44, u"FARINHA DE MILHO"_s);
    QTest::keyClick(f->DBEdit44, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(f->DBMemo1->toPlainText(), u"FARINHA DE MILHO"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE DEITEM LIKE 'FARINHA%'"_s), 1) << "nothing written";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, FormulaTabAddsRawMaterialsAndImportsItsTotals)
{
    // Selling below the minimum is allowed here, so that a row priced under
    // its minimum keeps its price and shows red.
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s
                         << u"Venderabaixodopreomnimo1"_s;
    auto f = abrir(20);
    ASSERT_GE(f->PageControl1->indexOf(f->TabSheet3), 0) << "a composite product shows its formula";
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->lbtotalPreco->text(), u"20,00"_s) << "2 × 10,00";

    // The same raw material twice is refused.
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit16, u"10"_s);
    EXPECT_EQ(caixas.texts().last(), u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);
    // A product that is not a raw material is not found.
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit16, u"20"_s);
    EXPECT_EQ(caixas.texts().last(),
              u"Produto não encontrado! Pode está inativo ou indisponível para venda.\nVerifique o Cadastro!"_s);

    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MATPRIMA, ATIVOSN, LIBERADOCOMSENHA, BARCODEIT) VALUES (11, 1, 'OVOS', 'DZ', 6, 7, 9, 8, 8.5, 'S', 'N', "
                 "'S', '7890000000111')"_s);
    // Seven characters find an inactive raw material by barcode; it needs
    // the supervisor's release.
    dialogos.liberacao.ok = false;
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit16, u"7890000000111"_s);
    EXPECT_EQ(dialogos.modos(), QList<int>{4});
    EXPECT_EQ(caixas.texts().last(), u"A venda deste produto não foi autorizada!"_s);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);
    dialogos.liberacao.ok = true;
    digitar(f->DBEdit16, u"7890000000111"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    digitar(f->DBEdit19, u"0.5"_s);
    EXPECT_EQ(f->DBGrid1->item(1, 3)->text(), u"0,50"_s);
    EXPECT_EQ(f->lbtotalPreco->text(), u"24,50"_s) << "2 × 10 + 0,5 × 9";
    EXPECT_NE(f->DBGrid1->item(1, 0)->background().color(), QColor(Qt::red)) << "minimum 8 under price 9";

    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MATPRIMA, ATIVOSN, LIBERADOCOMSENHA) VALUES (12, 1, 'FARINHA', 'KG', 3, 3, 4, 4.5, 4, 'S', 'S', "
                 "'N')"_s);
    digitar(f->DBEdit16, u"12"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    EXPECT_EQ(f->DBGrid1->item(2, 0)->background().color(), QColor(Qt::red)) << "minimum 4,50 above price 4";
    EXPECT_EQ(f->DBGrid1->item(2, 3)->background().color(), QColor(Qt::red)) << "the whole row";
    digitar(f->DBEdit19, u"1"_s);
    EXPECT_EQ(f->lbtotalPreco->text(), u"28,50"_s);

    f->PageControl1->setCurrentWidget(f->TabSheet2);
    f->BtnImp->click();
    EXPECT_EQ(f->DBEdit60->text(), u"28,50"_s);
    EXPECT_EQ(f->dbedit62->text(), u"16,50"_s) << "2 × 5 + 0,5 × 7 + 1 × 3";
    EXPECT_EQ(f->DBEdit3->text(), u"72,73"_s) << "28,50 × 100 / 16,50 − 100";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, FormulaTabFindsRawMaterialsByDescriptionWithTheirBalancesAndPriceRules)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, VALCMP, CUSTO, PRECO, PRECOMIN, "
                 "PRECOATAC, MATPRIMA, ATIVOSN, NEGATIVO, EMINITEM) VALUES "
                 "(13, 1, 'ACUCAR CRISTAL', 'KG', 'DOCE', 3, 3.5, 5, 4, 0, 'S', 'S', 'N', 0), "
                 "(14, 1, 'ACUCAR MASCAVO', 'KG', 'SERRA', 6, 7, 8, 7.5, 0, 'S', 'S', 'S', 20), "
                 "(15, 1, 'ACUCAR REFINADO', 'KG', 'DOCE', 3, 3, 4, 4, 0, 'N', 'S', 'S', 0)"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 2 WHERE CDITEM = 13 AND CDEMP = 1"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 14 AND CDEMP = 1"_s);
    // Cristal's two are held for another store: nothing is available.
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, QTDE, ST, CDEMP, EMPSOLIC) VALUES (13, 1, 2, 'A', 1, 2)"_s);
    auto f = abrir(20);
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    digitar(f->DBEDIT17, u"acucar"_s);
    ASSERT_TRUE(f->EmBusca());
    ASSERT_EQ(f->DBGrid1->rowCount(), 2) << "the refined sugar is no raw material";
    EXPECT_EQ(f->DBGrid1->item(0, 1)->text(), u"ACUCAR CRISTAL"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 0)->background().color(), QColor(Qt::red)) << "nothing available";
    EXPECT_EQ(f->DBGrid1->item(1, 0)->background().color(), QColor(Qt::green)) << "10 under the minimum of 20";
    EXPECT_EQ(f->DBGrid1->item(1, 3)->text(), u"8,00"_s);
    // The price may go up in the grid, never down.
    f->DBGrid1->setCurrentCell(1, 3);
    f->DBGrid1->item(1, 3)->setText(u"7,50"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(), u"Você não pode diminuir o preco da Materia Prima!"_s);
    EXPECT_TRUE(f->EmBusca());
    f->DBGrid1->item(1, 3)->setText(u"9"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(f->EmBusca());
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBGrid1->item(1, 1)->text(), u"ACUCAR MASCAVO "_s);
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdit19);
    digitar(f->DBEdit19, u"2"_s);
    EXPECT_EQ(f->lbtotalPreco->text(), u"38,00"_s) << "2 × 10 + 2 × 9";

    // The last text comes back with the right arrow; a raw material that may
    // not go negative is cut to what is available.
    f->DBEDIT17->clear();
    f->DBEDIT17->setFocus();
    QTest::keyClick(f->DBEDIT17, Qt::Key_Right);
    EXPECT_EQ(f->DBEDIT17->text(), u"acucar"_s);
    QTest::keyClick(f->DBEDIT17, Qt::Key_Return);
    ASSERT_TRUE(f->EmBusca());
    f->DBGrid1->setCurrentCell(0, 1);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit19, u"3"_s);
    EXPECT_EQ(caixas.texts().last(),
              u"1-Este item não pode ser vendido abaixo do saldo de estoque!\nQuantidade Disponível: 0"_s);
    EXPECT_EQ(f->DBGrid1->rowCount(), 2) << "nothing available: the row does not stay";
    // Two leading blanks look in the manufacturer.
    digitar(f->DBEDIT17, u"  serra"_s);
    ASSERT_TRUE(f->EmBusca());
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(), u"Este item ja encontra-se na lista."_s);
    // Nothing found.
    caixas.answer(u"OK"_s);
    digitar(f->DBEDIT17, u"chocolate"_s);
    EXPECT_FALSE(f->EmBusca());
    EXPECT_EQ(caixas.texts().last(),
              u"Produto não encontrado! Pode está inativo ou indisponível para venda.\nVerifique o Cadastro!"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, FilterDialogHandsTheViewItsConditions)
{
    contexto.habilitados.clear();
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    contexto.estilo.SecondaryColor = QColor(0x65, 0x43, 0x21);
    shell::RegistroDeTelas telas;
    stock::setupStockScreens(telas);
    ASSERT_TRUE(telas.existe(u"Tf_CadPro"_s));
    std::unique_ptr<QWidget> w(telas.criar(u"TF_FiltroLupa"_s, contexto, nullptr));
    auto *f = qobject_cast<stock::TF_FiltroLupa *>(w.get());
    ASSERT_NE(f, nullptr);
    // The theme: the form in its background colour, the title panel in its secondary one.
    EXPECT_TRUE(f->autoFillBackground());
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    ASSERT_NE(f->Panel1, nullptr);
    EXPECT_EQ(f->Panel1->palette().color(QPalette::Window), QColor(0x65, 0x43, 0x21));
    EXPECT_EQ(f->Panel1->findChild<QLabel *>()->text(), u"Filtro de Produtos"_s);
    QStringList rotulos;
    for (const QLabel *l : f->findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(u"Ordenar por:"_s)) << "the caption spelled right";
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(QApplication::focusWidget(), f->edtDescricao);

    // A barcode typed by hand moves on; from a reader it jumps to "Ok (F4)".
    f->Edit8->setFocus();
    QTest::keyClick(f->Edit8, Qt::Key_7);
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
    EXPECT_EQ(f->result(), 0);

    f->ini->setText(QString());
    QTest::keyClicks(f->edtDescricao, u"far"_s);
    f->btnConfirmar->click();
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    const auto filtro = f->property("filtro").value<shell::FiltroDeProdutos>();
    shell::VisaoRapidaDeProdutos visao(db(), relogio);
    const auto linhas = visao.Pagina(filtro, 0, 10);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.at(0).cditem, 10);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A store outside the head office's city lists only the products with a
// price row of its city, with that row's prices, CST and dates; in the head
// office's city the register's.
TEST_P(ProductScreenTest, FilterDialogOutsideTheHeadOfficeCityReadsTheCityPrices)
{
    db().command(u"UPDATE T_CUSTOCID SET DTALTERACAO = '2026-04-15 10:00:00'"_s);
    db().command(u"UPDATE T_ITENS SET DTALTERACAO = '2026-01-05 10:00:00'"_s);
    shell::RegistroDeTelas telas;
    stock::setupStockScreens(telas);
    shell::VisaoRapidaDeProdutos visao(db(), relogio);
    auto filtrar = [&](int cidade, const QString &cst, const QString &desde) {
        contexto.sessao.ibgeemplog = cidade;
        std::unique_ptr<QWidget> w(telas.criar(u"TF_FiltroLupa"_s, contexto, nullptr));
        auto *f = qobject_cast<stock::TF_FiltroLupa *>(w.get());
        f->show();
        QApplication::setActiveWindow(f);
        f->Edit6->setText(cst);
        f->CheckBox1->setChecked(true);
        f->ini->setText(desde);
        f->btnConfirmar->click();
        EXPECT_EQ(f->result(), int(QDialog::Accepted));
        const auto filtro = f->property("filtro").value<shell::FiltroDeProdutos>();
        QStringList r;
        for (const auto &l : visao.Pagina(filtro, 0, 10))
            r << u"%1 %2 %3 %4 %5 %6"_s.arg(QString::number(l.cditem), l.codcst, l.valcmp.toString(2),
                                            l.custo.toString(2), l.preco.toString(2),
                                            l.dtalteracao.toString(u"dd/MM/yyyy"_s));
        EXPECT_EQ(visao.Contar(filtro), r.size());
        return r;
    };
    EXPECT_EQ(filtrar(Manacapuru, {}, {}), QStringList{u"10 060 4,50 5,50 11,00 15/04/2026"_s});
    EXPECT_EQ(filtrar(Manacapuru, u"060"_s, {}), QStringList{u"10 060 4,50 5,50 11,00 15/04/2026"_s})
        << "the city's CST";
    EXPECT_EQ(filtrar(Manacapuru, u"000"_s, {}), QStringList{});
    EXPECT_EQ(filtrar(Manacapuru, {}, u"01/04/2026"_s), QStringList{u"10 060 4,50 5,50 11,00 15/04/2026"_s})
        << "the city's change date";
    EXPECT_EQ(filtrar(Manaus, {}, {}),
              (QStringList{u"20 000 10,00 12,00 30,00 05/01/2026"_s, u"10 000 4,00 5,00 10,00 05/01/2026"_s}));
    EXPECT_EQ(filtrar(Manaus, {}, u"01/04/2026"_s), QStringList{});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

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
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND PRECOPROMO = 7.5 AND EMPROMO = 1"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, PriceFormationLoadsEditsAndSaves)
{
    stock::TForm_FormaPreco f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // Every filter blank: "Sim" aborts, "Não" loads everything.
    caixas.answer(u"Sim"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"Abortar o Carregamento de Todos os Itens na Tela?"_s);
    EXPECT_FALSE(f.qview->aberto());
    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    EXPECT_EQ(f.qview->rowCount(), 2);

    // Enter in the code field loads that product, then the filters are cleared.
    f.Edit2->setFocus();
    QTest::keyClicks(f.Edit2, u"10"_s);
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    ASSERT_EQ(f.qview->rowCount(), 1);
    EXPECT_TRUE(f.Edit2->text().isEmpty());
    EXPECT_EQ(f.lbcodigo->text(), u"Cód.: 10"_s);

    // A purchase value typed in the grid moves the sale price at once.
    const int compra = stock::ModeloDaFormacao::ColunaDoCampo(u"valcmp"_s);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.qview->index(0, compra));
    QTest::keyClicks(QApplication::focusWidget(), u"6"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.qview->Linha(0).valcmp, Currency::fromInt(6));
    const Currency esperado = *Currency::parseInvariant(u"12.36");
    EXPECT_EQ(f.qview->Linha(0).preco, esperado) << "6 plus its 3 % IPI, with the margin 100";
    // A "." typed in the value is the decimal comma: 6.5 is not 65.
    const qsizetype avisos = caixas.shown().size();
    f.DBGrid1->setCurrentIndex(f.qview->index(0, compra));
    for (const QChar ch : u"6.5"_s) // the first key opens the editor, which takes the rest
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.qview->Linha(0).valcmp, *Currency::parseInvariant(u"6.5"));
    EXPECT_EQ(caixas.shown().size(), avisos) << "the point is no wrong character";
    f.DBGrid1->setCurrentIndex(f.qview->index(0, compra));
    QTest::keyClicks(QApplication::focusWidget(), u"6"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(f.qview->Linha(0).valcmp, Currency::fromInt(6));

    // A letter is warned of and opens the cell with it; Esc drops the edit,
    // the value left as it was.
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_A);
    EXPECT_EQ(caixas.texts().last(), u"Caracter informado incorreto!"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(f.qview->Linha(0).valcmp, Currency::fromInt(6));
    // F9 on a text column.
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.qview->index(0, stock::ModeloDaFormacao::ColunaDoCampo(u"deitem"_s)));
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F9);
    EXPECT_EQ(caixas.texts().last(), u"Este campo não é válido!"_s);

    // "Não" writes nothing; "Sim" saves and, without the print, empties the list.
    caixas.answer(u"Não"_s);
    f.BitBtn4->click();
    EXPECT_EQ(caixas.texts().last(), u"Confirma Atualização?"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO"_s), 0);
    EXPECT_TRUE(f.qview->aberto());
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    f.BitBtn4->click();
    EXPECT_EQ(caixas.texts().last(), u"Deseja imprimir essa formação de preços?"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO WHERE CDITEM = 10"_s), 1);
    EXPECT_EQ(valor(u"SELECT VALCMP FROM T_ITENS WHERE CDITEM = 10"_s), Currency::fromInt(6));
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s), esperado);
    EXPECT_FALSE(f.qview->aberto());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, PriceFormationLooksItsCodeFiltersUpAndEnterStillSearches)
{
    stock::TForm_FormaPreco f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const struct
    {
        QPushButton *botao;
        QLineEdit *filtro;
        QString tabela, retorno, valor;
    } casos[] = {
        {f.SpeedButton1, f.edfor, u"t_for"_s, u"cdfor"_s, u"3"_s},
        {f.SpeedButton2, f.edgru, u"t_gritens"_s, u"cdgru"_s, u"7"_s},
        {f.SpeedButton4, f.Edit2, u"t_itens"_s, u"cditem"_s, u"10"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela.toStdString());
        dialogos.pedidos.clear();
        dialogos.resposta = c.valor;
        ASSERT_NE(c.botao, nullptr);
        c.botao->click();
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos[0].tabela, c.tabela);
        EXPECT_EQ(dialogos.pedidos[0].campoRetorno, c.retorno);
        EXPECT_EQ(c.filtro->text(), c.valor);
        c.filtro->clear();
        c.filtro->setFocus();
        QTest::keyClick(c.filtro, Qt::Key_F2);
        EXPECT_EQ(dialogos.pedidos.size(), 2) << "F2 in the filter";
        EXPECT_EQ(c.filtro->text(), c.valor);
    }
    f.edfor->clear();
    f.edgru->clear();
    f.Edit2->setFocus();
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    ASSERT_EQ(f.qview->rowCount(), 1) << "Enter in a looked-up filter still searches";
    EXPECT_EQ(f.lbcodigo->text(), u"Cód.: 10"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, ItemCustomerLinksTypedAndSaved)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (7, 1, 'MERCADO BOA VISTA')"_s);
    auto cadastro = abrir(10);
    // The register opens the integration of its loaded product.
    modais.expect([](QWidget *w) {
        auto *f = qobject_cast<stock::Tf_intitemcli *>(w);
        ASSERT_NE(f, nullptr);
        f->edtcdcli->setFocus();
        QTest::keyClicks(f->edtcdcli, u"7"_s);
        f->edtcdcliExit();
        EXPECT_EQ(f->edtdecli->text(), u"MERCADO BOA VISTA"_s);
        QTest::keyClicks(f->Edit3, u"farinha de trigo"_s);
        EXPECT_EQ(f->Edit3->text(), u"FARINHA DE TRIGO"_s);
        f->edtcditcli->setText(u"4410"_s);
        f->btnMais->click();
        EXPECT_EQ(f->DBGrid1->rowCount(), 1);
        EXPECT_TRUE(f->edtcdcli->text().isEmpty());
        f->btnSalvar->click();
        f->close();
    });
    cadastro->btnIntegracao->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITCLI WHERE CDITEM = 10 AND EMPITEM = 1 AND CDCLI = 7 AND CDITCLI = 4410 "
                     "AND DEITCLI = 'FARINHA DE TRIGO'"_s),
              1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The customer box takes digits only, leaving it reads the customer of the
// chosen company, "+" asks for each missing box by its message, and
// "Alterar" then "+" with another customer adds that one's link and leaves
// the first in the database.
TEST_P(ProductScreenTest, ItemCustomerBoxesDrivenByTheirKeys)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (7, 1, 'MERCADO BOA VISTA'), "
                 "(8, 2, 'PADARIA SOL'), (9, 2, 'EMPORIO NORTE')"_s);
    db().command(u"INSERT INTO T_ITCLI (CDEMP, CDITEM, EMPITEM, CDCLI, EMPCLI, CDITCLI, DEITCLI) VALUES "
                 "(1, 10, 1, 8, 2, 300, 'FARINHA PADARIA')"_s);
    stock::Tf_intitemcli f(contexto, 10, 1);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.windowTitle(), u"Integração de Itens com Clientes"_s);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"8"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"300"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"FARINHA PADARIA"_s);
    QStringList empresas;
    for (int i = 0; i < f.cbempcad->count(); ++i)
        empresas << f.cbempcad->itemText(i);
    EXPECT_EQ(empresas, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(f.cbempcad->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.edtcdcli);
    // A customer code typed over the box's text and left with Enter.
    auto informar = [&f](const QString &codigo) {
        f.edtcdcli->setFocus();
        f.edtcdcli->selectAll();
        QTest::keyClicks(f.edtcdcli, codigo);
        QTest::keyClick(f.edtcdcli, Qt::Key_Return);
        QApplication::processEvents();
    };

    caixas.answer(u"OK"_s);
    QTest::keyClick(f.edtcdcli, Qt::Key_A);
    EXPECT_EQ(caixas.texts().last(), u"\nInforme somente números!"_s);
    EXPECT_TRUE(f.edtcdcli->text().isEmpty());

    // Leaving the box with Enter reads the customer of the chosen company.
    f.cbempcad->setCurrentIndex(1);
    informar(u"7"_s);
    EXPECT_TRUE(f.edtdecli->text().isEmpty()) << "customer 7 is registered in company 1";
    informar(u"9"_s);
    EXPECT_EQ(f.edtdecli->text(), u"EMPORIO NORTE"_s);
    EXPECT_EQ(f.edtempcli->text(), u"2"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtdecli);

    caixas.answer(u"OK"_s);
    f.btnMais->click();
    EXPECT_EQ(caixas.texts().last(), u"Campo Código do Produto Obrigatório"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtcditcli);
    f.edtcdcli->clear();
    caixas.answer(u"OK"_s);
    f.btnMais->click();
    EXPECT_EQ(caixas.texts().last(), u"Campo Código do Cliente Obrigatório"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtcdcli);
    f.edtdecli->clear();
    caixas.answer(u"OK"_s);
    f.btnMais->click();
    EXPECT_EQ(caixas.texts().last(), u"Campo Descrição do Cliente Obrigatório"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtdecli);
    EXPECT_EQ(f.DBGrid1->rowCount(), 1) << "nothing added while a box is missing";

    // "Alterar" brings the link back into the boxes; "+" with customer 9.
    f.DBGrid1->setCurrentCell(0, 0);
    f.btnAlterar->click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_EQ(f.edtcdcli->text(), u"8"_s);
    EXPECT_EQ(f.edtdecli->text(), u"PADARIA SOL"_s);
    EXPECT_EQ(f.Edit3->text(), u"FARINHA PADARIA"_s);
    EXPECT_EQ(f.edtcditcli->text(), u"300"_s);
    EXPECT_EQ(f.edtempcli->text(), u"2"_s);
    informar(u"9"_s);
    EXPECT_EQ(f.edtdecli->text(), u"EMPORIO NORTE"_s);
    f.btnMais->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"9"_s);
    f.btnSalvar->click();
    QStringList links;
    QSqlQuery q = db().exec(u"SELECT CDCLI, EMPCLI, CDITCLI, DEITCLI, CDEMP FROM T_ITCLI ORDER BY CDCLI"_s);
    while (q.next())
        links << u"%1/%2 %3 %4 %5"_s.arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                         q.value(3).toString().trimmed(), q.value(4).toString());
    EXPECT_EQ(links, (QStringList{u"8/2 300 FARINHA PADARIA 1"_s, u"9/2 300 FARINHA PADARIA 1"_s}));
    EXPECT_EQ(f.cbempcad->currentIndex(), 0) << "\"&Salvar\" starts over as \"&Novo\"";
    EXPECT_EQ(QApplication::focusWidget(), f.edtcdcli);
}

// "Fornecedores" opens the suppliers' codes of the product shown: its own
// links only, and a link added there is the product's; with no product
// loaded it opens nothing.
TEST_P(ProductScreenTest, SupplierCodesOfTheLoadedProduct)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (12, 1, 'MOINHO NORTE'), (13, 1, 'ATACADO LESTE')"_s);
    db().command(u"INSERT INTO t_itfor (cdemp, cditem, empitem, cdfor, empfor, cditfor, deitfor) VALUES "
                 "(1, 10, 1, 13, 1, 'F-10', 'FARINHA FINA'), (1, 20, 1, 13, 1, 'B-20', 'BOLO PRONTO')"_s);
    auto vazio = abrir();
    vazio->btnFornecedores->click();
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no product, no screen";
    vazio.reset();

    auto cadastro = abrir(10);
    bool aberta = false;
    modais.expect([&aberta](QWidget *w) {
        auto *f = dynamic_cast<stock::Tf_intitemfor *>(w);
        ASSERT_NE(f, nullptr);
        aberta = true;
        QApplication::setActiveWindow(f);
        EXPECT_EQ(f->windowTitle(), u"Integração de Itens com Fornecedores"_s);
        ASSERT_EQ(f->grade->rowCount(), 1) << "the links of product 10 alone";
        EXPECT_EQ(f->grade->item(0, 1)->text(), u"F-10"_s);
        f->edFornecedor->setFocus();
        QTest::keyClicks(f->edFornecedor, u"12"_s);
        QTest::keyClick(f->edFornecedor, Qt::Key_Return);
        EXPECT_EQ(f->edNome->text(), u"MOINHO NORTE"_s);
        f->edDescricao->setText(u"FARINHA DE TRIGO"_s);
        f->edCodigo->setText(u"MN-77"_s);
        f->btMais->click();
        EXPECT_EQ(f->grade->rowCount(), 2);
        f->btSalvar->click();
        f->btFechar->click();
    });
    cadastro->btnFornecedores->click();
    EXPECT_TRUE(aberta);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    QSqlQuery q = db().exec(u"SELECT cditem, empitem, cdfor, empfor, cditfor, deitfor FROM t_itfor ORDER BY cdfor, "
                             "cditem"_s);
    QStringList linhas;
    while (q.next())
        linhas << u"%1|%2|%3|%4|%5|%6"_s.arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                           q.value(3).toString(), q.value(4).toString().trimmed(),
                                           q.value(5).toString().trimmed());
    EXPECT_EQ(linhas, (QStringList{u"10|1|12|1|MN-77|FARINHA DE TRIGO"_s, u"10|1|13|1|F-10|FARINHA FINA"_s,
                                   u"20|1|13|1|B-20|BOLO PRONTO"_s}));
}

TEST_P(ProductScreenTest, ItemTextAndImageViewers)
{
    // Typed in upper case, written back by the Tag even when closed by Esc.
    stock::TF_InfDetProd t;
    t.setTag(3);
    t.setSomenteLeitura(false);
    t.setLimite(10);
    modais.expect([&t](QWidget *) {
        t.Memo1->setFocus();
        t.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(t.Memo1, u" com gelo e mais"_s);
        EXPECT_EQ(t.Memo1->toPlainText(), u"AGUA COM G"_s) << "at most 10 characters";
        QTest::keyClick(t.Memo1, Qt::Key_Escape);
    });
    t.execute(u"agua"_s);
    EXPECT_EQ(t.campos().obs, u"AGUA COM G"_s);
    EXPECT_EQ(t.campos().obs2, QString()) << "under 200 characters";
    EXPECT_TRUE(t.property("campos").toMap().value(u"avancar"_s).toBool());
    EXPECT_EQ(t.tag(), 0) << "back to 0 once closed";

    // Without a Tag of 1 to 7 any key closes it and nothing is written.
    stock::TF_InfDetProd v;
    modais.expect([&v](QWidget *) { QTest::keyClick(v.Memo1, Qt::Key_X); });
    v.execute(u"nota"_s);
    EXPECT_TRUE(v.camposComoMapa().value(u"obs"_s).isNull());

    stock::TImageView i;
    EXPECT_TRUE(i.autoFillBackground()) << "the theme's background";
    EXPECT_EQ(i.palette().color(QPalette::Window), TStyles::atual().BackgroundColor);
    modais.expect([](QWidget *w) { QTest::keyClick(w, Qt::Key_Space); });
    i.execute(QPixmap());
    EXPECT_TRUE(i.Image1->pixmap().isNull()) << "an empty picture leaves it empty";
    EXPECT_THROW(i.execute(home.path() + u"/nao-existe.png"_s), Error);
    QPixmap p(20, 10);
    p.fill(Qt::red);
    const QString arquivo = home.path() + u"/foto.png"_s;
    ASSERT_TRUE(p.save(arquivo));
    modais.expect([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    i.execute(arquivo);
    EXPECT_EQ(i.Image1->pixmap().size(), QSize(20, 10));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The text and the picture dialogs open on the middle of the screen, not
// over the window in a corner that opened them.
TEST_P(ProductScreenTest, TextAndPictureDialogsOpenOnTheScreensCentre)
{
    QWidget dono;
    dono.setGeometry(10, 40, 240, 160);
    dono.show();
    const QScreen *tela = dono.screen();
    ASSERT_NE(tela, nullptr);
    const QPoint centro = tela->availableGeometry().center();
    auto noCentro = [&centro](QWidget *w) {
        const QPoint c = w->frameGeometry().center();
        EXPECT_LE((c - centro).manhattanLength(), 2)
            << "centre at " << c.x() << "," << c.y() << ", the screen's at " << centro.x() << "," << centro.y();
        EXPECT_FALSE(w->frameGeometry().contains(QPoint(10, 40))) << "not over its owner's corner";
    };
    stock::TF_InfDetProd t(&dono);
    t.setWindowTitle(u"Observações do Item"_s);
    modais.expect([&](QWidget *w) {
        noCentro(w);
        QTest::keyClick(t.Memo1, Qt::Key_Escape);
    });
    t.execute(u"NOTA"_s);
    stock::TImageView i(&dono);
    QPixmap p(40, 30);
    p.fill(Qt::blue);
    modais.expect([&](QWidget *w) {
        EXPECT_EQ(i.Image1->pixmap().size(), QSize(40, 30));
        noCentro(w);
        QTest::keyClick(w, Qt::Key_Space);
    });
    i.execute(p);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, ItemsOnPromotionDrillDownAndNewValidity)
{
    Session &s = db();
    s.command(u"INSERT INTO T_PROMO (AUTOCOD, CDEMP, DESCRICAO, DTVAL, ST, DTCRIACAO) VALUES "
              "(1, 1, 'OFERTA', '2026-04-30 00:00:00', 'A', '2026-04-01 08:00:00')"_s);
    s.command(u"INSERT INTO T_ITPROMO (CDPROMO, EMPROMO, CDITEM, EMPITEM, PRECO, PRECOMIN, PRECOPROMO, META) VALUES "
              "(1, 1, 10, 1, 10, 9, 8, 4)"_s);
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V) VALUES (101, 1, '2026-05-02 10:00:00', 'E')"_s);
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, PERDES_IV, ST) "
              "VALUES (101, 1, 10, 1, 3, 8, 0, 'S')"_s);
    // The promotion register opens it.
    stock::Tf_cadpromo cadastro(contexto);
    modais.expect([](QWidget *w) {
        EXPECT_NE(qobject_cast<stock::TFrmItensEmPromocao *>(w), nullptr);
        qobject_cast<QDialog *>(w)->accept();
    });
    cadastro.btnItensEmPromocao->click();

    stock::TFrmItensEmPromocao f(contexto);
    f.show();
    EXPECT_EQ(f.medtini->text(), u"04/04/2026"_s) << "thirty days back";
    f.btnConsultar->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 4)->text(), u"3,00"_s);
    modais.expect([](QWidget *d) {
        auto *detalhe = qobject_cast<Tf_detalheCons *>(d);
        ASSERT_NE(detalhe, nullptr);
        EXPECT_EQ(detalhe->lblcampo->text(), u"FARINHA"_s);
        EXPECT_EQ(detalhe->lbltotal->text(), u"Total 3,00"_s);
        detalhe->accept();
    });
    f.btnClientes->click();
    f.DBGrid1->selectRow(0);
    modais.expect([](QWidget *d) {
        auto *entrada = qobject_cast<QInputDialog *>(d);
        ASSERT_NE(entrada, nullptr);
        EXPECT_EQ(entrada->labelText(), u"Informe aqui a nova validade da promoção do(s) item(ns): "_s);
        entrada->setTextValue(u"20/06/2026"_s);
        entrada->accept();
    });
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btnNovaValidade->click();
    EXPECT_EQ(caixas.texts().last(), u"Concluído!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PROMO WHERE DTVAL = '2026-06-20 00:00:00'"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, FormulaOfASoldItemByEachReading)
{
    Session &s = db();
    // Sale 300 of company 1: the cake (line 1) made of 2 kg of flour, sold
    // from store 2's stock (line 2); proposal 40 with the same formula.
    s.command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, CDEMP_IV, QTDESOL_IV) VALUES "
              "(1, 300, 1, 20, 1, 1, 1), (2, 300, 1, 10, 1, 2, 2)"_s);
    s.command(u"INSERT INTO T_FORMULA_PEDIDO (NRVEN, EMPVEN, CDITEM_IV, MATPRIMA, QTDEMP, UNDMP, DEITEM_IV, EMPITEM_IV, "
              "EMPITEMMP, PRECPRA, ID_ITSVEN) VALUES (300, 1, 20, 10, 2, 'KG', 'BOLO', 1, 1, 10, 1)"_s);
    s.command(u"INSERT INTO T_FORMULA_ORC (CDORC, EMPORC, CDITEM_IV, MATPRIMA, QTDEMP, UNDMP, DEITEM_IV, EMPITEM_IV, "
              "EMPITEMMP, PRECPRA, CDEMP) VALUES (40, 1, 20, 10, 2, 'KG', 'BOLO', 1, 1, 9.5, 3)"_s);
    using stock::ConsultaDaFormula;
    const auto producao = stock::FormulaDoItem(s, ConsultaDaFormula::ControleDeProducao, 300, 1, u"BOLO"_s, 1);
    ASSERT_EQ(producao.size(), 1);
    EXPECT_EQ(producao[0].deitem, u"FARINHA"_s);
    EXPECT_EQ(producao[0].loc, 2) << "the sale's line of the raw material";
    const auto venda = stock::FormulaDoItem(s, ConsultaDaFormula::ItensDaVenda, 300, 1, u"BOLO"_s, 1);
    ASSERT_EQ(venda.size(), 1);
    EXPECT_EQ(venda[0].loc, 1) << "the composite item's own line";
    const auto proposta = stock::FormulaDoItem(s, ConsultaDaFormula::Proposta, 40, 1, u"BOLO"_s, 1);
    ASSERT_EQ(proposta.size(), 1);
    EXPECT_EQ(proposta[0].preco, *Currency::parseInvariant(u"9.5"));
    EXPECT_EQ(proposta[0].loc, 3);

    stock::TF_FormulaDoItem d;
    d.Abrir(s, ConsultaDaFormula::Proposta, 40, 1, u"BOLO"_s, 1);
    EXPECT_EQ(d.lbqtd->text(), u"1"_s);
    EXPECT_EQ(d.DBGrid1->item(0, 3)->text(), u"2,00"_s);
    d.Abrir(s, ConsultaDaFormula::Proposta, 41, 1, u"BOLO"_s, 1);
    EXPECT_EQ(d.lbqtd->text(), u"0"_s) << "an item without a formula";
    EXPECT_EQ(d.DBGrid1->rowCount(), 0);
    // Esc in the grid and "&Fechar" only hide it.
    d.show();
    QApplication::setActiveWindow(&d);
    d.DBGrid1->setFocus();
    QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    d.show();
    auto *fechar = d.findChild<QPushButton *>(u"btnFechar"_s);
    ASSERT_NE(fechar, nullptr);
    EXPECT_EQ(fechar->text(), u"&Fechar"_s);
    fechar->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), u"Visualização da Formula do Produto"_s);
}

// Each field with a lookup: F2 in it or its button asks the register's table,
// the field takes the chosen value and shows what it names; nothing chosen
// keeps what was there.
TEST_P(ProductScreenTest, LookupsFillTheirFieldsAndShowWhatTheyName)
{
    Session &s = db();
    s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, FANT, CNPJ_CPFFOR) "
              "VALUES (3, 1, 'DISTRIBUIDORA NORTE', 'NORTE ALIMENTOS', '33444555000166')"_s);
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (4, 'BOLETO 30')"_s);
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s;
    auto f = abrir();
    struct Caso
    {
        QLineEdit *campo;
        QString tabela, retorno, valor;
        QLabel *nome;
        QString mostrado;
        bool peloBotao;
    };
    const Caso casos[] = {
        {f->DBEdit4, u"t_for"_s, u"cdfor"_s, u"3"_s, f->lbFornecedor, u"DISTRIBUIDORA NORTE"_s, false},
        {f->DBEdit6, u"t_emp"_s, u"cdemp"_s, u"2"_s, f->lbEmpresa, u"CENTRO SUL"_s, true},
        {f->DBEdit15, u"t_clasfis"_s, u"codcla"_s, u"19059090"_s, nullptr, {}, false},
        {f->DBEdit22, u"t_fpgto"_s, u"cdfpg"_s, u"4"_s, f->lbFormaPgto, u"BOLETO 30"_s, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela.toStdString());
        dialogos.pedidos.clear();
        dialogos.resposta = c.valor;
        if (c.peloBotao) {
            ASSERT_NE(f->botaoDaConsulta(c.campo), nullptr);
            f->botaoDaConsulta(c.campo)->click();
        } else {
            c.campo->setFocus();
            QTest::keyClick(c.campo, Qt::Key_F2);
        }
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos[0].tabela, c.tabela);
        EXPECT_EQ(dialogos.pedidos[0].campoRetorno, c.retorno);
        EXPECT_TRUE(dialogos.pedidos[0].campos.contains(c.retorno));
        EXPECT_EQ(dialogos.pedidos[0].campos.size(), dialogos.pedidos[0].titulos.size());
        EXPECT_EQ(c.campo->text(), c.valor);
        if (c.nome) {
            EXPECT_EQ(c.nome->text(), c.mostrado);
        }
        dialogos.resposta.clear();
        QTest::keyClick(c.campo, Qt::Key_F2);
        EXPECT_EQ(c.campo->text(), c.valor) << "nothing chosen";
    }
    // The supplier of a new product lends it its trade name as the maker.
    EXPECT_EQ(qobject_cast<QLineEdit *>(f->campo(u"MRCITEM"_s))->text(), u"NORTE ALIMENTOS"_s);

    // The code's lookup loads the chosen product.
    dialogos.resposta = u"10"_s;
    f->botaoDaConsulta(f->DBEdit43)->click();
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_itens"_s);
    EXPECT_EQ(f->DBEdit44->text(), u"FARINHA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(ProductScreenTest);

} // namespace
} // namespace vx::test
