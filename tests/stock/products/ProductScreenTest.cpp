#include "core/db/ConnectionFile.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/VisaoRapidaDeProdutos.h"
#include "core/util/Error.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_FiltroLupa.h"
#include "stock/forms/TFrmItensEmPromocao.h"
#include "stock/forms/TForm_FormaPreco.h"
#include "stock/forms/Tf_CadPro.h"
#include "stock/forms/Tf_NotaForm.h"
#include "stock/forms/Tf_cadpromo.h"
#include "stock/forms/Tf_intitemcli.h"
#include "stock/forms/Tf_intitemfor.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "stock/products/FormulaDoItem.h"
#include "stock/products/uFormaPrecoCalculos.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/DigitacaoNaGrade.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/ConsultaPorTecla.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"
#include "tests/support/StandIn.h"
#include "core/ui/Tf_detalheCons.h"
#include "core/ui/TStyles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QBrush>
#include <QBuffer>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QSpinBox>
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
    // The promotion register shown with the flour listed.
    void listarFarinha(stock::Tf_cadpromo &f)
    {
        f.show();
        QApplication::setActiveWindow(&f);
        f.edtProduto->setText(u"FAR"_s);
        f.btnConsultar->click();
    }
    // The promotion register shown with every product listed.
    void listarTodos(stock::Tf_cadpromo &f)
    {
        f.show();
        QApplication::setActiveWindow(&f);
        f.btnConsultar->click();
    }
    std::unique_ptr<stock::Tf_CadPro> abrir(int coditem = 0)
    {
        auto f = std::make_unique<stock::Tf_CadPro>(contexto);
        f->coditem = coditem;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // Products 1000, 1001, … named "ITEM 000", "ITEM 001", …, after the
    // fixture's two in description order: more than the price formation's
    // first page.
    void itensAlemDaPrimeiraPagina(int quantos)
    {
        QStringList valores;
        for (int i = 0; i < quantos; ++i)
            valores << u"(%1, 1, 'ITEM %2', 'UN', 2, 3, 6, 5, '000', 'S')"_s.arg(1000 + i).arg(i, 3, 10, QLatin1Char('0'));
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, CODCST, "
                     "ATIVOSN) VALUES "_s
                     + valores.join(u", "_s));
    }
    // The price formation with every product loaded, more than its first
    // page, and that page read.
    void primeiraPaginaDaFormacao(stock::TForm_FormaPreco &f, int quantos)
    {
        itensAlemDaPrimeiraPagina(quantos);
        f.show();
        caixas.answer(u"Não"_s);
        f.BitBtn1->click();
        ASSERT_EQ(f.qview->rowCount(), stock::ModeloDaFormacao::TamanhoDaPagina);
    }
    // The price formation shown with every product loaded: the cake, then
    // the flour.
    void formacaoComTudo(stock::TForm_FormaPreco &f)
    {
        f.show();
        QApplication::setActiveWindow(&f);
        caixas.answer(u"Não"_s);
        f.BitBtn1->click();
        ASSERT_EQ(f.qview->rowCount(), 2);
        ASSERT_EQ(f.qview->Linha(0).cditem, 20);
        ASSERT_EQ(f.qview->Linha(1).cditem, 10);
    }
    static QList<int> codigosDaFormacao(const stock::TForm_FormaPreco &f)
    {
        QList<int> r;
        for (const stock::LinhaDaFormacao &l : f.qview->Linhas())
            r << l.cditem;
        return r;
    }
    // "Salvar" confirmed with "Sim", its question the only box shown.
    void salvarConfirmando(stock::Tf_CadPro &f)
    {
        caixas.clear();
        caixas.answer(u"Sim"_s);
        f.BitBtn2->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Deseja salvar alterações?"_s});
    }
    // The composite 36 ("KIT DOCE": purchase 1, cost 2, retail 9, minimum 8,
    // wholesale 7) made of half a kilo of the raw material 35 ("ACUCAR").
    void kitDoce()
    {
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                     "MARGEM, MATPRIMA, ITPRODSN, ATIVOSN, CODCST) VALUES "
                     "(35, 1, 'ACUCAR', 'KG', 2.11, 3.33, 4.55, 4.13, 3.97, 0, 'S', 'N', 'S', '000'), "
                     "(36, 1, 'KIT DOCE', 'UN', 1, 2, 9, 8, 7, 350, 'N', 'S', 'S', '000')"_s);
        db().command(u"INSERT INTO T_FORMULAS (CDEMP, CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, "
                     "DEITEM_IV) VALUES (1, 36, 1, 'UN', 35, 0.5, 'KG', 1, 'KIT DOCE')"_s);
    }
    // "ABRIRCOMP GRUPOCOMP MAXCOMP" of a product of company 1 as saved.
    QString complementoGravado(int cditem)
    {
        QSqlQuery q = db().exec(u"SELECT ABRIRCOMP, GRUPOCOMP, MAXCOMP FROM T_ITENS WHERE CDITEM = ? AND CDEMP = 1"_s,
                                {cditem});
        EXPECT_TRUE(q.next());
        return u"%1 %2 %3"_s.arg(q.value(0).toString().trimmed()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
    }
    // The logged user given, or not, the final page and the prices, or made
    // an administrator; no box shown yet.
    void direitosDoCadastro(bool pagina, bool precos, bool administrador)
    {
        contexto.habilitados.clear();
        contexto.sessao.administrador = administrador;
        if (pagina)
            contexto.habilitados << u"ExibirGuiaPaginaFinal"_s;
        if (precos)
            contexto.habilitados << u"EstoquecadastrodeProdutosAlterar1"_s;
        caixas.clear();
    }
    bool paginaFinalVisivel(stock::Tf_CadPro &f) { return f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet2)); }
    // The code of the product shown emptied and left with Enter: the record
    // is then saved as a new product.
    // A new product given only its description, typed and left with Enter,
    // and "Salvar" pressed: the save refuses it for its prices.
    void recusarSemPrecos(stock::Tf_CadPro &f, const QString &descricao)
    {
        f.DBEdit44->setFocus();
        QTest::keyClicks(f.DBEdit44, descricao);
        QTest::keyClick(f.DBEdit44, Qt::Key_Return);
        caixas.answer(u"OK"_s);
        f.BitBtn2->click();
    }
    static void esvaziarCodigo(stock::Tf_CadPro &f)
    {
        Redigitar(f.DBEdit43, QString());
        QTest::keyClick(f.DBEdit43, Qt::Key_Return);
        EXPECT_TRUE(f.DBEdit43->text().isEmpty());
    }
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

// Each field behind a right is enabled by its own right or for an
// administrator, never by another right; the final page likewise.
TEST_P(ProductScreenTest, EachRightEnablesItsOwnField)
{
    const struct
    {
        const char *direito;
        const char *controle;
    } casos[] = {
        {"HabDescFat", "DBMemo1"},
        {"HabUnidade", "DBLookupComboBox1"},
        {"HabSitTrib", "cbSituacaoTrib"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.direito);
        for (const char *quem : {"without", "with the right", "administrator"}) {
            SCOPED_TRACE(quem);
            contexto.habilitados.clear();
            contexto.sessao.administrador = QByteArray(quem) == "administrator";
            if (QByteArray(quem) == "with the right")
                contexto.habilitados << QString::fromLatin1(k.direito);
            else if (QByteArray(quem) == "without")
                for (const auto &outro : casos)
                    if (outro.direito != k.direito)
                        contexto.habilitados << QString::fromLatin1(outro.direito);
            auto f = abrir(10);
            auto *w = f->findChild<QWidget *>(QString::fromLatin1(k.controle));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->isEnabled(), QByteArray(quem) != "without");
            EXPECT_EQ(paginaFinalVisivel(*f), QByteArray(quem) == "administrator");
        }
    }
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
    // Cost 0: a markup over no cost is no number, so none is shown (not
    // 10 × 100 / 1 − 100). (Leaving the code field would load the product
    // again, so the cost is typed after it.)
    f->dbedit62->setFocus();
    f->dbedit62->setText(u"0"_s);
    digitar(f->DBEdit60, u"10"_s);
    EXPECT_EQ(f->DBEdit3->text(), QString());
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

// A product without a cost shows no markup, neither the one its row holds
// nor one worked out of the zero; a product with a cost shows its own.
TEST_P(ProductScreenTest, AProductWithoutACostShowsNoMarkup)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MARGEM, MARGEMATAC, MATPRIMA, ITPRODSN, ATIVOSN, CODCST) VALUES "
                 "(30, 1, 'SACOLA', 'UN', 0, 0, 150, 140, 120, 14900, 11900, 'N', 'N', 'S', '000')"_s);
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    const struct
    {
        const char *regra;
        int codigo;
        const char *custo, *markup, *markupAtacado;
        const char *aposVenda, *aposAtacado; // the markups after leaving each price
        const char *lucro;
    } casos[] = {
        {"no cost", 30, "0,00", "", "", "", "", ""},
        {"a cost of 5,00", 10, "5,00", "100,00", "60,00", "100,00", "60,00", "64,00 %"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        auto f = abrir(k.codigo);
        ASSERT_TRUE(f->gbPrecos->isEnabled());
        EXPECT_EQ(f->dbedit62->text(), QString::fromUtf8(k.custo));
        EXPECT_EQ(f->DBEdit3->text(), QString::fromUtf8(k.markup));
        EXPECT_EQ(f->DBEdit13->text(), QString::fromUtf8(k.markupAtacado));
        EXPECT_EQ(f->lbLucroReal->text(), QString::fromUtf8(k.lucro)) << "no profit over no cost either";
        // Enter through "Valor Venda" and "Preço atacado", their prices as loaded.
        f->DBEdit60->setFocus();
        QTest::keyClick(f->DBEdit60, Qt::Key_Return);
        EXPECT_EQ(f->DBEdit3->text(), QString::fromUtf8(k.aposVenda));
        f->DBEdit12->setFocus();
        QTest::keyClick(f->DBEdit12, Qt::Key_Return);
        EXPECT_EQ(f->DBEdit13->text(), QString::fromUtf8(k.aposAtacado));
        EXPECT_EQ(f->DBEdit60->text(), k.codigo == 30 ? u"150,00"_s : u"10,00"_s) << "the prices stay";
        // A cost typed in makes the markup a number again: 150 over 60.
        if (k.codigo == 30) {
            digitar(f->dbedit62, u"60"_s);
            EXPECT_EQ(f->DBEdit3->text(), u"150,00"_s);
        }
    }

    // Prices imported from a formula of no cost bring no markup with them;
    // one with a cost brings its own.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MARGEM, MATPRIMA, ITPRODSN, ATIVOSN, CODCST) VALUES "
                 "(16, 1, 'ETIQUETA', 'UN', 0, 0, 3, 2, 2.5, 0, 'S', 'N', 'S', '000'), "
                 "(31, 1, 'KIT SACOLA', 'UN', 1, 2, 9, 8, 7, 350, 'N', 'S', 'S', '000')"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDEMP, CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV) "
                 "VALUES (1, 31, 1, 'UN', 16, 2, 'UN', 1, 'KIT SACOLA')"_s);
    auto kit = abrir(31);
    EXPECT_EQ(kit->DBEdit3->text(), u"350,00"_s) << "the kit's own markup over its cost of 2,00";
    kit->PageControl1->setCurrentWidget(kit->TabSheet2);
    kit->BtnImp->click();
    EXPECT_EQ(kit->DBEdit60->text(), u"6,00"_s) << "2 × 3,00";
    EXPECT_EQ(kit->dbedit62->text(), u"0,00"_s);
    EXPECT_EQ(kit->DBEdit3->text(), QString()) << "not 6 × 100 / 1 − 100";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Passing through "Markup atacado (%)" of a product without a cost, its
// markup no number, keeps the wholesale price the product was loaded with,
// on the screen and in what is saved once a cost is typed; with a cost the
// markup left recomputes the price.
TEST_P(ProductScreenTest, PassingTheWholesaleMarkupWithoutACostKeepsTheWholesalePrice)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MARGEM, MARGEMATAC, MATPRIMA, ITPRODSN, ATIVOSN, CODCST) VALUES "
                 "(30, 1, 'SACOLA', 'UN', 0, 0, 150, 140, 120, 14900, 11900, 'N', 'N', 'S', '000')"_s);
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    auto f = abrir(30);
    ASSERT_TRUE(f->gbPrecos->isEnabled());
    ASSERT_EQ(f->DBEdit12->text(), u"120,00"_s);
    ASSERT_EQ(f->DBEdit13->text(), QString());
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    f->DBEdit13->setFocus();
    QTest::keyClick(f->DBEdit13, Qt::Key_Return);
    EXPECT_EQ(f->DBEdit12->text(), u"120,00"_s) << "not 0 × (1 + 0 / 100)";
    EXPECT_EQ(f->DBEdit60->text(), u"150,00"_s);
    // The cost the save asks for typed in afterwards, the wholesale price
    // saved is the product's own.
    digitar(f->dbedit62, u"50"_s);
    EXPECT_EQ(f->DBEdit12->text(), u"120,00"_s);
    salvarConfirmando(*f);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT PRECOATAC FROM T_ITENS WHERE CDITEM = 30 AND CDEMP = 1"_s)),
              Currency::fromInt(120));
    // With a cost the wholesale markup left recomputes the price.
    ASSERT_EQ(f->dbedit62->text(), u"50,00"_s);
    f->DBEdit13->setText(u"20"_s);
    f->DBEdit13->setFocus();
    QTest::keyClick(f->DBEdit13, Qt::Key_Return);
    EXPECT_EQ(f->DBEdit12->text(), u"60,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// In a store of another city than the head office's the prices and the tax
// situation are the city's, the product's own where the city has no row;
// "Lucro Real" is worked out of what is shown.
TEST_P(ProductScreenTest, ABranchCityShowsItsOwnPricesAndRealProfit)
{
    contexto.empresa.setField(u"IMPSTVEN", 6);
    contexto.empresa.setField(u"CUSTOPER", 7);
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"HabSitTrib"_s;
    const struct
    {
        const char *regra;
        int empresa, codigo;
        QStringList precos; // Valor Compra, Custo, Markup, Valor Venda, Preço mínimo, Preço atacado, Markup atacado
        const char *cst, *lucro;
    } casos[] = {
        {"head office", 1, 10, {u"4,00"_s, u"5,00"_s, u"100,00"_s, u"10,00"_s, u"9,00"_s, u"8,00"_s, u"60,00"_s},
         "000-TRIBUTADA", "38,00 %"}, // 10 − 1,80 − 0,60 − 0,70 = 6,90 over 5
        {"branch city row", 3, 10, {u"4,50"_s, u"5,50"_s, u"100,00"_s, u"11,00"_s, u"10,00"_s, u"9,00"_s, u"63,6364"_s},
         "060-ST", "74,00 %"}, // 11 − 0 − 0,66 − 0,77 = 9,57 over 5,50
        {"branch without a city row", 3, 20,
         {u"10,00"_s, u"12,00"_s, u"150,00"_s, u"30,00"_s, u"27,00"_s, u"25,00"_s, u"108,3333"_s}, "000-TRIBUTADA",
         "72,50 %"}, // 30 − 5,40 − 1,80 − 2,10 = 20,70 over 12
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        contexto.empresa.SetCDEMP(k.empresa);
        auto f = abrir(k.codigo);
        const QStringList vistos{f->DBEdit1->text(),  f->dbedit62->text(), f->DBEdit3->text(), f->DBEdit60->text(),
                                 f->DBEdit61->text(), f->DBEdit12->text(), f->DBEdit13->text()};
        EXPECT_EQ(vistos, k.precos);
        EXPECT_EQ(f->cbSituacaoTrib->currentText(), QString::fromUtf8(k.cst));
        EXPECT_EQ(f->lbLucroReal->text(), QString::fromUtf8(k.lucro));
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// On the 1366×768 screens of the shops the whole register is on screen,
// its buttons in reach; the pages scroll instead.
// Leaving "ID NF" opens the final page for a user with a rights row of the
// final pages, or for an administrator, and puts the caret on "Aceita
// negativo"; anyone else goes on to "Salvar".
TEST_P(ProductScreenTest, LeavingTheInvoiceIdOpensTheFinalPageByTheUsersRightsRows)
{
    db().command(u"INSERT INTO T_USERSN (CODUSU, CODROT) VALUES ('MARIA', 'HabUnidade'), "
                 "('JOAO', 'ExibirGuiaPaginaFinal'), ('PEDRO', 'ExibirGuiaFormulacao')"_s);
    const struct
    {
        const char *regra, *usuario;
        bool administrador, abre;
    } casos[] = {
        {"another right only", "MARIA", false, false},
        {"the final page's own row", "JOAO", false, true},
        {"any row of the pages", "PEDRO", false, true},
        {"an administrator without a row", "ANA", true, true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        contexto.usuario.setField(u"CDUSU", QString::fromUtf8(k.usuario));
        contexto.sessao.administrador = k.administrador;
        auto f = abrir(10);
        f->DBEdit8->setFocus();
        QTest::keyClick(f->DBEdit8, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(paginaFinalVisivel(*f), k.abre);
        if (k.abre) {
            EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
            EXPECT_EQ(QApplication::focusWidget(), f->DBCheckBox9);
        } else {
            EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet1);
            EXPECT_EQ(QApplication::focusWidget(), f->BitBtn2);
        }
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The register wears the theme: the form in its background colour, the
// panel of its buttons in its secondary one.
TEST_P(ProductScreenTest, TheRegisterWearsTheThemesColours)
{
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    contexto.estilo.SecondaryColor = QColor(0x65, 0x43, 0x21);
    auto f = abrir();
    EXPECT_TRUE(f->autoFillBackground());
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    auto *painel = f->findChild<QFrame *>(u"pnlBotoes"_s);
    ASSERT_NE(painel, nullptr);
    EXPECT_TRUE(painel->autoFillBackground());
    EXPECT_EQ(painel->palette().color(QPalette::Window), QColor(0x65, 0x43, 0x21));
    for (QPushButton *b : {f->BitBtn1, f->BitBtn2, f->BitBtn3, f->BitBtn5})
        EXPECT_TRUE(painel->isAncestorOf(b)) << b->text().toStdString();
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet1);
}

// "Cadastro" and the formula's company list are read again by "Novo", each
// back on its first company, so a company added meanwhile is offered once.
TEST_P(ProductScreenTest, NovoReadsTheCompanyListsAgain)
{
    auto f = abrir(20);
    auto codigos = [](QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    const QStringList antes = codigos(f->cbempcad);
    ASSERT_FALSE(antes.contains(u"7"_s));
    f->cbempcad->setCurrentIndex(f->cbempcad->count() - 1);
    f->ComboBox1->setCurrentIndex(f->ComboBox1->count() - 1);
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO, CIDEMP, ESTEMP, MATRIZ) VALUES "
                 "(7, 'LOJA SETE', 'SETE', 'MANAUS', 'AM', 'N')"_s);
    f->BitBtn1->click();
    for (QComboBox *c : {f->cbempcad, f->ComboBox1}) {
        EXPECT_EQ(codigos(c), antes + QStringList{u"7"_s}) << c->objectName().toStdString();
        EXPECT_EQ(c->currentIndex(), 0) << c->objectName().toStdString();
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, NovoReadsTheComplementGroupsAgain)
{
    auto f = abrir(20);
    const int antes = f->cbGroupComp->count();
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (87, ' ZZ GRUPO NOVO ', 'S')"_s);
    f->BitBtn1->click();
    ASSERT_EQ(f->cbGroupComp->count(), antes + 1);
    EXPECT_EQ(f->cbGroupComp->findText(u"0087 - ZZ GRUPO NOVO"_s), antes);
    EXPECT_EQ(f->cbGroupComp->currentIndex(), -1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A product's complement settings: "Abrir popup" ticked shows its group and
// its maximum, unticked neither; a save writes back what is shown.
TEST_P(ProductScreenTest, AProductShowsAndSavesItsComplementSettings)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (41, 'MOLHOS', 'S'), (42, 'BORDAS', 'S')"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, MATPRIMA, "
                 "ITPRODSN, ATIVOSN, CODCST, ABRIRCOMP, GRUPOCOMP, MAXCOMP) VALUES "
                 "(51, 1, 'PIZZA', 'UN', 4, 5, 10, 9, 'N', 'N', 'S', '000', 'S', 42, 3), "
                 "(52, 1, 'CALZONE', 'UN', 4, 5, 10, 9, 'N', 'N', 'S', '000', 'N', 41, 4)"_s);
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    auto f = abrir(51);
    EXPECT_TRUE(f->chkComplemento->isChecked());
    EXPECT_EQ(f->cbGroupComp->currentText(), u"0042 - BORDAS"_s);
    EXPECT_EQ(f->nbMaxComp->value(), 3);
    salvarConfirmando(*f);
    EXPECT_EQ(complementoGravado(51), u"S 42 3"_s);
    f = abrir(52);
    EXPECT_FALSE(f->chkComplemento->isChecked());
    EXPECT_EQ(f->cbGroupComp->currentIndex(), -1);
    EXPECT_EQ(f->nbMaxComp->value(), f->nbMaxComp->minimum());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A product whose complement group was deactivated since keeps it: the
// group is shown though no longer offered, and a save writes it back; the
// next product shown gets the list of active groups alone.
TEST_P(ProductScreenTest, AComplementGroupDeactivatedSinceIsShownAndSavedUnchanged)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (41, 'MOLHOS', 'S'), (43, ' ADICIONAIS ', 'N')"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, MATPRIMA, "
                 "ITPRODSN, ATIVOSN, CODCST, ABRIRCOMP, GRUPOCOMP, MAXCOMP) VALUES "
                 "(53, 1, 'LANCHE', 'UN', 4, 5, 10, 9, 'N', 'N', 'S', '000', 'S', 43, 2), "
                 "(54, 1, 'ESFIHA', 'UN', 4, 5, 10, 9, 'N', 'N', 'S', '000', 'S', 41, 6)"_s);
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    auto f = abrir(53);
    EXPECT_EQ(f->cbGroupComp->currentText(), u"0043 - ADICIONAIS"_s);
    EXPECT_EQ(f->nbMaxComp->value(), 2);
    salvarConfirmando(*f);
    EXPECT_EQ(complementoGravado(53), u"S 43 2"_s);
    EXPECT_EQ(f->cbGroupComp->currentText(), u"0043 - ADICIONAIS"_s) << "reloaded as saved";

    // Another product loaded in the same screen: the inactive group is gone.
    Redigitar(f->DBEdit43, u"54"_s);
    QTest::keyClick(f->DBEdit43, Qt::Key_Return);
    EXPECT_EQ(f->cbGroupComp->currentText(), u"0041 - MOLHOS"_s);
    EXPECT_EQ(f->cbGroupComp->findData(43), -1);
    salvarConfirmando(*f);
    EXPECT_EQ(complementoGravado(54), u"S 41 6"_s);
    // The empty entry still saves no group.
    f->cbGroupComp->setCurrentIndex(0);
    salvarConfirmando(*f);
    EXPECT_EQ(complementoGravado(54), u"S 0 6"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, NovoReadsTheTaxSituationsAgain)
{
    auto f = abrir(20);
    ASSERT_EQ(f->cbSituacaoTrib->findData(u"087"_s), -1);
    db().command(u"INSERT INTO T_CST (CODCST, DECST) VALUES ('087', ' ZZ SITUACAO NOVA ')"_s);
    f->BitBtn1->click();
    const int nova = f->cbSituacaoTrib->findData(u"087"_s);
    ASSERT_GE(nova, 0);
    EXPECT_EQ(f->cbSituacaoTrib->itemText(nova), u"087-ZZ SITUACAO NOVA"_s);
    EXPECT_EQ(f->cbSituacaoTrib->findText(u"087-ZZ SITUACAO NOVA"_s), nova);
    EXPECT_EQ(f->cbSituacaoTrib->currentIndex(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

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

// Prices refused by "Salvar" (here a cost of 0) are explained to every
// user, but the final page opens only with its right and the prices only
// with theirs: nothing the rights withhold is handed over by the refusal.
TEST_P(ProductScreenTest, ARefusedSaveOpensOnlyWhatTheRightsGive)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, MATPRIMA, "
                 "ITPRODSN, ATIVOSN, CODCST) VALUES (31, 1, 'BALDE', 'UN', 4, 0, 12, 11, 'N', 'N', 'S', '000')"_s);
    const QString recusa =
        u"ATENÇÃO: Por questões de vários cálculos internos o Preço de Custo não pode ser igual a zero!"_s;
    const struct
    {
        const char *quem;
        bool pagina, precos, administrador;
    } casos[] = {
        {"no right", false, false, false},
        {"final page only", true, false, false},
        {"prices only", false, true, false},
        {"both rights", true, true, false},
        {"administrator without the prices", false, false, true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.quem);
        direitosDoCadastro(k.pagina, k.precos, k.administrador);
        auto f = abrir(31);
        ASSERT_EQ(f->DBEdit44->text(), u"BALDE"_s);
        const bool verPagina = k.pagina || k.administrador;
        caixas.answer(u"OK"_s);
        f->BitBtn2->click();
        EXPECT_EQ(caixas.texts(), QStringList{recusa});
        EXPECT_EQ(paginaFinalVisivel(*f), verPagina);
        EXPECT_EQ(f->PageControl1->currentWidget(), verPagina ? f->TabSheet2 : f->TabSheet1);
        EXPECT_EQ(f->gbPrecos->isEnabled(), k.precos);
        if (verPagina && k.precos)
            EXPECT_EQ(QApplication::focusWidget(), f->dbedit62) << "the cost is where to mend it";
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 31 AND CUSTO = 0 AND PRECO = 12"_s), 1);
    }
    // A new product is typed whole: its prices open with the final page.
    contexto.habilitados = {u"ExibirGuiaPaginaFinal"_s};
    contexto.sessao.administrador = false;
    caixas.clear();
    auto f = abrir();
    f->DBEdit44->setFocus();
    f->DBEdit44->setText(u"CANECA"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn2->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
    EXPECT_TRUE(f->gbPrecos->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdit61);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Nothing guards the prices of a product being created: whatever the rights,
// a refused "Salvar" brings the user to them on the final page, where they
// are typed and the product is saved. Once saved and reloaded, the page and
// the prices are again only what the rights give.
TEST_P(ProductScreenTest, ARefusedNewProductIsBroughtToItsPricesWhateverTheRights)
{
    const struct
    {
        const char *quem;
        bool pagina, precos, administrador;
        const char16_t *descricao;
    } casos[] = {
        {"no right", false, false, false, u"CANECA AZUL"},
        {"final page only", true, false, false, u"CANECA VERDE"},
        {"prices only", false, true, false, u"CANECA ROXA"},
        {"administrator without the prices", false, false, true, u"CANECA PRETA"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.quem);
        const QString descricao = QString::fromUtf16(k.descricao);
        direitosDoCadastro(k.pagina, k.precos, k.administrador);
        auto f = abrir();
        EXPECT_EQ(paginaFinalVisivel(*f), k.pagina || k.administrador);
        recusarSemPrecos(*f, descricao);
        ASSERT_EQ(caixas.texts().size(), 1);
        EXPECT_TRUE(caixas.texts().at(0).startsWith(u"ATENÇÃO: Por questões de vários cálculos internos o Preço Mínimo"_s));
        EXPECT_TRUE(paginaFinalVisivel(*f));
        EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
        ASSERT_TRUE(f->gbPrecos->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), f->DBEdit61) << "the minimum is where to mend it";
        digitar(f->DBEdit1, u"2"_s);
        digitar(f->dbedit62, u"3"_s);
        digitar(f->DBEdit60, u"7"_s);
        digitar(f->DBEdit61, u"6"_s);
        salvarConfirmando(*f);
        const int codigo = f->cditem;
        ASSERT_GT(codigo, 0);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ? AND DEITEM = ? AND VALCMP = 2 AND CUSTO = 3 "
                         "AND PRECO = 7 AND PRECOMIN = 6"_s,
                         {codigo, descricao}),
                  1);
        EXPECT_EQ(f->DBEdit43->text(), QString::number(codigo));
        EXPECT_EQ(paginaFinalVisivel(*f), k.pagina || k.administrador) << "the saved product is a loaded one";
        EXPECT_EQ(f->gbPrecos->isEnabled(), k.precos);
    }
    // A loaded product whose code is emptied is saved as a new one: its
    // prices open too, and the product it was copied from keeps its own.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, MATPRIMA, "
                 "ITPRODSN, ATIVOSN, CODCST) VALUES (31, 1, 'BALDE', 'UN', 4, 0, 12, 11, 'N', 'N', 'S', '000')"_s);
    direitosDoCadastro(false, false, false);
    auto f = abrir(31);
    ASSERT_EQ(f->DBEdit44->text(), u"BALDE"_s);
    EXPECT_FALSE(f->gbPrecos->isEnabled());
    esvaziarCodigo(*f);
    caixas.answer(u"OK"_s);
    f->BitBtn2->click();
    EXPECT_EQ(caixas.texts(),
              QStringList{u"ATENÇÃO: Por questões de vários cálculos internos o Preço de Custo não pode ser igual a zero!"_s});
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
    ASSERT_TRUE(f->gbPrecos->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->dbedit62);
    digitar(f->dbedit62, u"5"_s);
    salvarConfirmando(*f);
    ASSERT_GT(f->cditem, 0);
    EXPECT_NE(f->cditem, 31) << "saved as a product of its own";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ? AND DEITEM = 'BALDE' AND CUSTO = 5"_s, {f->cditem}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 31 AND CUSTO = 0 AND PRECO = 12"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The final page a refused new product opens for a user without its right
// holds the prices only: its boxes, the observation and the service are out of
// reach, clicked, typed or walked through with Enter, and the product is saved
// with the flags a new product starts with. With the right, or for an
// administrator, they are all there and saved as ticked; the saved product,
// and "Novo" after it, leave the page as the rights give it.
TEST_P(ProductScreenTest, ARefusedNewProductOpensOnlyItsPricesWithoutTheFinalPagesRight)
{
    const struct
    {
        const char *quem;
        bool pagina, administrador;
        const char16_t *descricao;
    } casos[] = {
        {"no right", false, false, u"PRATO FUNDO"},
        {"final page", true, false, u"PRATO RASO"},
        {"administrator", false, true, u"PRATO DE SOBREMESA"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.quem);
        const bool inteira = k.pagina || k.administrador;
        const QString descricao = QString::fromUtf16(k.descricao);
        direitosDoCadastro(k.pagina, false, k.administrador);
        auto f = abrir();
        recusarSemPrecos(*f, descricao);
        ASSERT_EQ(caixas.texts().size(), 1);
        ASSERT_TRUE(paginaFinalVisivel(*f));
        ASSERT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
        EXPECT_TRUE(f->gbPrecos->isEnabled());
        for (QWidget *w : f->gbPrecos->findChildren<QLineEdit *>())
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        const auto fora = [&](QWidget *w) { return w && f->TabSheet2->isAncestorOf(w) && !f->gbPrecos->isAncestorOf(w); };
        auto *observacao = f->findChild<QLineEdit *>(u"DBEdit10"_s);
        auto *servico = f->findChild<QCheckBox *>(u"DBCheckBox7"_s);
        for (QWidget *w : QList<QWidget *>{f->DBCheckBox9, f->DBCheckBox10, f->DBCheckBox3, f->DBCheckBox4,
                                           f->dbChkPedComp, f->dbchkMatPrim, observacao, servico, f->DBEdit22,
                                           f->cbcontrole, f->edtDias})
            EXPECT_EQ(w->isEnabled(), inteira) << w->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), f->DBEdit61);
        digitar(f->DBEdit1, u"2"_s);
        digitar(f->dbedit62, u"3"_s);
        digitar(f->DBEdit60, u"7"_s);
        digitar(f->DBEdit61, u"6"_s);
        // Enter out of the last price goes on past the rest of the page.
        auto *comissao = f->findChild<QLineEdit *>(u"DBEdit21"_s);
        comissao->setFocus();
        QTest::keyClick(comissao, Qt::Key_Return);
        EXPECT_EQ(fora(QApplication::focusWidget()), inteira)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        QTest::mouseClick(f->DBCheckBox9, Qt::LeftButton);
        QTest::mouseClick(f->DBCheckBox10, Qt::LeftButton);
        QTest::mouseClick(f->DBCheckBox4, Qt::LeftButton);
        observacao->setFocus();
        QTest::keyClicks(observacao, u"FRAGIL"_s);
        salvarConfirmando(*f);
        ASSERT_GT(f->cditem, 0);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ? AND DEITEM = ? AND PRECO = 7 AND PRECOMIN = 6 "
                         "AND NEGATIVO = ? AND ATIVOSN = ? AND LIBERADOCOMSENHA = ? AND COALESCE(OBSITEM, '') = ?"_s,
                         {f->cditem, descricao, inteira ? u"S"_s : u"N"_s, inteira ? u"N"_s : u"S"_s,
                          inteira ? u"S"_s : u"N"_s, inteira ? u"FRAGIL"_s : u""_s}),
                  1);
        EXPECT_EQ(paginaFinalVisivel(*f), inteira);
        f->BitBtn1->click();
        EXPECT_EQ(paginaFinalVisivel(*f), inteira);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A product opened by its typed code, edited and saved: its row takes what
// was typed, its IPI stays, its price change goes to the history and the
// cake made of it follows the new cost; saving again without a change
// records nothing more.
TEST_P(ProductScreenTest, AProductTypedByItsCodeIsSavedWithItsPriceHistory)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"cadprodutoAlterarDesc"_s
                         << u"EstoquecadastrodeProdutosAlterar1"_s;
    auto f = abrir();
    f->DBEdit43->setFocus();
    QTest::keyClicks(f->DBEdit43, u"10"_s);
    QTest::keyClick(f->DBEdit43, Qt::Key_Return);
    ASSERT_EQ(f->DBEdit44->text(), u"FARINHA"_s);
    digitar(f->DBEdit44, u"FARINHA DE TRIGO"_s);
    digitar(f->DBEdit26, u"9"_s);
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    digitar(f->dbedit62, u"6"_s);
    digitar(f->DBEdit60, u"12"_s);
    EXPECT_EQ(f->DBEdit3->text(), u"100,00"_s) << "12 × 100 / 6 − 100";
    caixas.answer(u"Sim"_s);
    f->BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja salvar alterações?"_s});
    EXPECT_EQ(f->cditem, 10);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10 AND CDEMP = 1 AND DEITEM = 'FARINHA DE TRIGO' "
                     "AND PERCIPI = 3"_s),
              1)
        << "the description typed, the IPI of the product kept";
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 10"_s), Currency::fromInt(6));
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s), Currency::fromInt(12));
    EXPECT_EQ(valor(u"SELECT MARGEM FROM T_ITENS WHERE CDITEM = 10"_s), Currency::fromInt(100));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT WHERE CDITEM = 10 AND EMPITEM = 1 AND OLDPRC = 10 AND NEWPRC = 12 "
                     "AND OLDCUSTO = 5 AND NEWCUSTO = 6"_s),
              1);
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 20"_s), Currency::fromInt(14)) << "12 + 2 × 1";
    EXPECT_EQ(f->dbedit62->text(), u"6,00"_s) << "reloaded as saved";
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f->BitBtn2->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT WHERE CDITEM = 10"_s), 1) << "the old prices are the saved ones";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Excluir" refuses a product sold in the company of its row, saying so, and
// deletes one sold only under another company, starting a new product.
TEST_P(ProductScreenTest, DeleteRefusesAProductSoldInItsCompanyOnly)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MATPRIMA, ITPRODSN, ATIVOSN) VALUES (32, 1, 'CAFE', 'UN', 1, 2, 3, 3, 3, 'N', 'N', 'S'), "
                 "(33, 1, 'CHA', 'UN', 1, 2, 3, 3, 3, 'N', 'N', 'S')"_s);
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, CDITEM_IV, EMPITEM, QTDESOL_IV) VALUES (1, 32, 1, 1), (2, 33, 2, 1)"_s);
    const struct
    {
        int codigo;
        const char *mensagem; // nullptr: deleted
    } casos[] = {{32, "Erro!, Existe movimento para este produto!"}, {33, nullptr}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.codigo);
        caixas.clear();
        auto f = abrir(k.codigo);
        caixas.answer(u"Sim"_s);
        if (k.mensagem)
            caixas.answer(u"OK"_s);
        f->BitBtn3->click();
        QStringList esperadas{u"Deseja excluir este item?"_s};
        if (k.mensagem)
            esperadas << QString::fromUtf8(k.mensagem);
        EXPECT_EQ(caixas.texts(), esperadas);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ?"_s, {k.codigo}), k.mensagem ? 1 : 0);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = ?"_s, {k.codigo}), k.mensagem ? 3 : 0);
        EXPECT_EQ(f->coditem, 0);
        if (!k.mensagem)
            EXPECT_TRUE(f->DBEdit44->text().isEmpty()) << "a new product";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A loaded product whose code was emptied is on its way to be saved as a
// new one: "Excluir" then has no product to delete, and the one it was
// copied from stays.
TEST_P(ProductScreenTest, DeleteAfterTheCodeWasEmptiedLeavesTheProductCopiedFrom)
{
    auto f = abrir(20);
    ASSERT_EQ(f->DBEdit44->text(), u"BOLO"_s);
    esvaziarCodigo(*f);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este item?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 20 AND DEITEM = 'BOLO'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = 20"_s), 1);
    EXPECT_EQ(f->coditem, 0);

    // With its code shown the same product is deleted.
    f = abrir(20);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este item?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 20"_s), 0);
    EXPECT_TRUE(f->DBEdit44->text().isEmpty()) << "a new product";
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

// Without the right to sell below the minimum a raw material typed by its
// code is raised to its minimum price, or only to its promotional price
// when a promotion of the city offers it below the minimum.
TEST_P(ProductScreenTest, ARawMaterialTypedByCodeIsFlooredByItsPromotion)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MATPRIMA, ATIVOSN) VALUES (17, 1, 'FERMENTO', 'UN', 2, 3, 4, 4.5, 0, 'S', 'S'), "
                 "(18, 1, 'MANTEIGA', 'UN', 2, 3, 4, 4.5, 0, 'S', 'S')"_s);
    db().command(u"INSERT INTO T_PROMO (AUTOCOD, CDEMP, DESCRICAO, DTVAL, ST, DTCRIACAO, CODIBGE) VALUES "
                 "(1, 1, 'OFERTA', '2026-05-10 00:00:00', 'A', '2026-04-01 08:00:00', ?), "
                 "(2, 1, 'INTERIOR', '2026-05-10 00:00:00', 'A', '2026-04-01 08:00:00', ?)"_s,
                 {Manaus, Manacapuru});
    db().command(u"INSERT INTO T_ITPROMO (CDPROMO, EMPROMO, CDITEM, EMPITEM, PRECO, PRECOMIN, PRECOPROMO, META) VALUES "
                 "(1, 1, 17, 1, 4, 4.5, 3.8, 0), (2, 1, 18, 1, 4, 4.5, 3.9, 0)"_s);
    auto f = abrir(20);
    ASSERT_EQ(f->lbtotalPreco->text(), u"20,00"_s) << "2 × 10,00";
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    digitar(f->DBEdit16, u"17"_s);
    digitar(f->DBEdit19, u"1"_s);
    EXPECT_EQ(f->lbtotalPreco->text(), u"24,00"_s) << "4,00 is above its promotional floor of 3,80";
    digitar(f->DBEdit16, u"18"_s);
    digitar(f->DBEdit19, u"1"_s);
    EXPECT_EQ(f->lbtotalPreco->text(), u"28,50"_s) << "no promotion of this city: raised to its minimum 4,50";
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

// In the raw material's code the Down arrow gives the code up and goes into
// the grid, Esc gives it up and leaves the screen open; neither looks it up.
TEST_P(ProductScreenTest, DownArrowAndEscInTheRawMaterialsCodeGiveItUp)
{
    auto f = abrir(20);
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Escape}) {
        SCOPED_TRACE(tecla == Qt::Key_Down ? "Down" : "Esc");
        f->DBEdit16->setFocus();
        QTest::keyClicks(f->DBEdit16, u"10"_s);
        QTest::keyClick(f->DBEdit16, tecla);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), tecla == Qt::Key_Down ? static_cast<QWidget *>(f->DBGrid1)
                                                                     : static_cast<QWidget *>(f->DBEdit16));
        EXPECT_TRUE(f->DBEdit16->text().isEmpty());
        EXPECT_EQ(f->DBGrid1->rowCount(), 1);
        EXPECT_TRUE(caixas.texts().isEmpty()) << "nothing looked up, nothing asked";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A picture address that cannot be downloaded leaves the default picture
// and shows no message; one that can shows its picture, over https or http.
TEST_P(ProductScreenTest, APictureThatCannotBeDownloadedShowsNoMessage)
{
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    StandInServer servidor;
    servidor.route("GET", "/fotos/falta.jpg", StandInResponse::text(404, "nao ha"));
    servidor.route("GET", "/fotos/falta.png", StandInResponse::text(404, "nao ha"));
    QImage foto(12, 8, QImage::Format_RGB32);
    foto.fill(Qt::red);
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    foto.save(&b, "JPEG");
    StandInServer::Options semTls;
    semTls.tls = false;
    StandInServer simples(semTls);
    simples.route("GET", "/fotos/farinha.jpg", StandInResponse::bytes("image/jpeg", jpeg));
    db().command(u"UPDATE T_ITENS SET LOCFOTITEM = ? WHERE CDITEM = 10"_s, {servidor.url(u"/fotos/falta.jpg"_s)});
    db().command(u"UPDATE T_ITENS SET LOCFOTITEM = ? WHERE CDITEM = 20"_s, {servidor.url(u"/fotos/falta.png"_s)});
    auto f = abrir(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return servidor.requestCount() >= 1; }, 30000));
    f->DBEdit43->setText(u"20"_s);
    f->DBEdit43Exit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return servidor.requestCount() >= 2; }, 30000));
    // The last address gives a picture: once it shows, the failures before it
    // had their answers too.
    db().command(u"UPDATE T_ITENS SET LOCFOTITEM = ? WHERE CDITEM = 10"_s, {simples.url(u"/fotos/farinha.jpg"_s)});
    f->DBEdit43->setText(u"10"_s);
    f->DBEdit43Exit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->Image1->pixmap().size() == QSize(12, 8) || !caixas.texts().isEmpty(); },
                          30000));
    EXPECT_EQ(f->Image1->pixmap().size(), QSize(12, 8));
    EXPECT_EQ(caixas.texts(), QStringList()) << "never an error for a picture";
    qunsetenv("VENDRIX_EXTRA_CA");
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Leaving the grid of a search returns it to the formula: the candidates
// are gone, so Enter on a formula row can never pick one of them.
TEST_P(ProductScreenTest, LeavingTheSearchGridReturnsItToTheFormula)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MATPRIMA, ATIVOSN, NEGATIVO) VALUES (13, 1, 'ACUCAR CRISTAL', 'KG', 3, 3.5, 5, 4, 0, 'S', 'S', 'S'), "
                 "(14, 1, 'ACUCAR MASCAVO', 'KG', 6, 7, 8, 7.5, 0, 'S', 'S', 'S')"_s);
    auto f = abrir(20);
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    const QStringList colunasDaFormula{u"Código"_s, u"Descrição"_s, u"UND"_s, u"QTDE"_s};
    auto colunas = [&f] {
        QStringList t;
        for (int c = 0; c < f->DBGrid1->columnCount(); ++c)
            t << f->DBGrid1->horizontalHeaderItem(c)->text();
        return t;
    };
    // The captions of the unit and quantity say what the last columns hold.
    auto legendas = [&f] { return QStringList{f->lbPainelUnidade->text(), f->lbPainelQuantidade->text()}; };
    EXPECT_EQ(legendas(), (QStringList{u"UND"_s, u"Qtde"_s}));
    for (const char *saida : {"click on the code", "F3"}) {
        SCOPED_TRACE(saida);
        digitar(f->DBEDIT17, u"acucar"_s);
        ASSERT_TRUE(f->EmBusca());
        ASSERT_EQ(f->DBGrid1->rowCount(), 2);
        EXPECT_EQ(legendas(), (QStringList{u"UND "_s, u"Valor"_s})) << "the search's prices";
        // Typing a price opens the grid's editor: still the search.
        f->DBGrid1->setCurrentCell(1, 3);
        QTest::keyClick(f->DBGrid1, Qt::Key_9);
        EXPECT_TRUE(f->EmBusca());
        f->DBGrid1->setFocus();
        if (QByteArray(saida) == "F3")
            QTest::keyClick(f->DBGrid1, Qt::Key_F3);
        else
            f->DBEdit16->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), f->DBEdit16);
        EXPECT_FALSE(f->EmBusca());
        EXPECT_EQ(colunas(), colunasDaFormula);
        EXPECT_EQ(legendas(), (QStringList{u"UND"_s, u"Qtde"_s}));
        ASSERT_EQ(f->DBGrid1->rowCount(), 1) << "the formula's own row";
        EXPECT_EQ(f->DBGrid1->item(0, 1)->text(), u"FARINHA"_s);
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, 1);
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        EXPECT_EQ(f->DBGrid1->rowCount(), 1) << "no candidate added";
    }
    EXPECT_EQ(f->lbtotalPreco->text(), u"20,00"_s);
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

// "Da Empresa:" offers the companies the logged user may use, by short name,
// after an empty entry; "Grupo" is read again each time it drops down, and
// the entry chosen filters by its own group's code; "F2" offers the suppliers
// that some product names and puts the chosen one into the supplier box.
TEST_P(ProductScreenTest, FilterDialogListsTheUsersCompaniesReadsTheGroupsAtEachDropDownAndLooksUpTheSupplier)
{
    contexto.usuario.SetCDUSU(u"ANA"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO, CIDEMP, ESTEMP, MATRIZ) VALUES "
                 "(4, '  ', 'SEM NOME', 'MANAUS', 'AM', 'N')"_s);
    db().command(u"INSERT INTO T_USERE (CODUSU, CODEMP) VALUES ('ANA', 3), ('ANA', 1), ('ANA', 4), ('BETO', 2)"_s);
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (5, 'MASSAS'), (3, 'BEBIDAS'), (9, 'DOCES')"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = CASE WHEN CDITEM = 10 THEN 5 ELSE 9 END, "
                 "CDFOR = CASE WHEN CDITEM = 10 THEN 7 ELSE NULL END"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'MOINHO'), (8, 1, 'ATACADAO')"_s);
    shell::RegistroDeTelas telas;
    stock::setupStockScreens(telas);
    shell::VisaoRapidaDeProdutos visao(db(), relogio);
    std::unique_ptr<QWidget> w(telas.criar(u"TF_FiltroLupa"_s, contexto, nullptr));
    auto *f = qobject_cast<stock::TF_FiltroLupa *>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    auto entradas = [](const QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    EXPECT_EQ(entradas(f->CbEmbresa), (QStringList{QString(), u"CENTRO"_s, u"INTERIOR"_s}))
        << "the user's companies with a name, not another user's";
    EXPECT_EQ(f->CbEmbresa->currentIndex(), 0);
    EXPECT_EQ(entradas(f->ComboBox1), QStringList{QString()}) << "read when it drops down";
    auto filtrar = [&] {
        f->btnConfirmar->click();
        EXPECT_EQ(f->result(), int(QDialog::Accepted));
        QList<int> r;
        for (const auto &l : visao.Pagina(f->property("filtro").value<shell::FiltroDeProdutos>(), 0, 10))
            r << l.cditem;
        f->setResult(0);
        return r;
    };
    f->ComboBox1->showPopup();
    EXPECT_EQ(entradas(f->ComboBox1), (QStringList{QString(), u"BEBIDAS"_s, u"DOCES"_s, u"MASSAS"_s}));
    f->ComboBox1->hidePopup();
    QApplication::setActiveWindow(f);
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(u"DOCES"_s));
    EXPECT_EQ(filtrar(), QList<int>{20}) << "the chosen group's code";
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'AVES')"_s);
    f->ComboBox1->showPopup();
    EXPECT_EQ(entradas(f->ComboBox1), (QStringList{QString(), u"AVES"_s, u"BEBIDAS"_s, u"DOCES"_s, u"MASSAS"_s}))
        << "a group registered meanwhile";
    f->ComboBox1->hidePopup();
    QApplication::setActiveWindow(f);
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(u"MASSAS"_s));
    EXPECT_EQ(filtrar(), QList<int>{10});
    f->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(filtrar(), (QList<int>{20, 10})) << "the empty entry: no group filter";

    dialogos.pedidos.clear();
    dialogos.resposta = u"7"_s;
    f->Edit4->setFocus();
    QTest::keyClick(f->Edit4, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    const shell::PedidoDeConsulta &p = dialogos.pedidos.at(0);
    EXPECT_EQ(p.tabela, u"t_for"_s);
    EXPECT_EQ(p.campos, (QStringList{u"defor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s}));
    EXPECT_EQ(p.titulos, (QStringList{u"Nome"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Codigo"_s}));
    EXPECT_EQ(p.campoRetorno, u"cdfor"_s);
    ASSERT_EQ(p.filtros.size(), 1);
    EXPECT_EQ(p.filtros.at(0).coluna, u"cdfor"_s);
    EXPECT_EQ(p.filtros.at(0).valor.toList(), QVariantList{7}) << "only the suppliers some product names";
    EXPECT_EQ(f->Edit4->text(), u"7"_s);
    EXPECT_EQ(QApplication::focusWidget(), f->Edit4);
    EXPECT_EQ(filtrar(), QList<int>{10});
    dialogos.resposta.clear();
    f->Edit4->clear();
    f->btnFornecedor->click();
    EXPECT_EQ(dialogos.pedidos.size(), 2) << "the button asks the same lookup";
    EXPECT_TRUE(f->Edit4->text().isEmpty()) << "nothing chosen, nothing put";

    // Esc leaves without a filter.
    QTest::keyClick(f->edtDescricao, Qt::Key_Escape);
    EXPECT_EQ(f->result(), int(QDialog::Rejected));
    EXPECT_FALSE(f->isVisible());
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
    // A "." typed in the promotional price is its decimal comma.
    digitarNaGrade(5, u"7.5"_s);
    digitarNaGrade(6, u"10/05/26"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 5)->text(), u"7,50"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 6)->text(), u"10/05/26"_s);
    f.btnSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND PRECOPROMO = 7.5 AND EMPROMO = 1"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The company box lists every store as "001-" and its nickname under an
// empty first entry, none chosen; a store chosen with "Somente em Promoção"
// keeps its own running promotions, and with "Todos os Itens" each row shows
// its own store.
TEST_P(ProductScreenTest, PromotionCompanyBoxChoosesTheStoreOfTheRunningPromotions)
{
    const QDate hoje = db().scalar(u"SELECT "_s + db().dialect().today()).toDate();
    auto dia = [&hoje](int n) { return hoje.addDays(n).toString(u"yyyy-MM-dd 00:00:00"_s); };
    db().command(u"INSERT INTO T_ITPROMO (EMPROMO, CDITEM, EMPITEM, PRECO, PRECOMIN, PRECOPROMO, DATA_PROMO) VALUES "
                 "(2, 10, 1, 10, 9, 8, ?), (3, 10, 1, 10, 9, 7, ?), (3, 10, 1, 10, 9, 6, ?)"_s,
                 {dia(3), dia(4), dia(-2)});
    stock::Tf_cadpromo f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    QStringList entradas;
    for (int i = 0; i < f.cbemp->count(); ++i)
        entradas << f.cbemp->itemText(i);
    EXPECT_EQ(entradas, (QStringList{QString(), u"001-CENTRO"_s, u"002-CENTRO SUL"_s, u"003-INTERIOR"_s}));
    EXPECT_EQ(f.cbemp->currentIndex(), -1);

    f.cbemp->setCurrentIndex(3);
    f.rbSomente->click();
    f.btnConsultar->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"3"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 5)->text(), u"7,00"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 6)->text(), hoje.addDays(4).toString(u"dd/MM/yy"_s));

    f.rbTodos->click();
    f.btnConsultar->click();
    QStringList linhas;
    for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
        linhas << QStringList{f.DBGrid1->item(r, 0)->text(), f.DBGrid1->item(r, 1)->text(),
                              f.DBGrid1->item(r, 5)->text(), f.DBGrid1->item(r, 6)->text()}
                      .join(u' ');
    EXPECT_EQ(linhas, (QStringList{u" 20  "_s, u"2 10 8,00 "_s + hoje.addDays(3).toString(u"dd/MM/yy"_s),
                                   u"3 10 7,00 "_s + hoje.addDays(4).toString(u"dd/MM/yy"_s), u"3 10 6,00 "_s}))
        << "BOLO without a promotion; the flour's ended promotion shows no date";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The promotion date is typed into its "dd/mm/yy" mask: the digits alone
// make the date; a mask left with no digit is no date, so the row is passed
// over without a word.
TEST_P(ProductScreenTest, PromotionDateIsTypedIntoItsMask)
{
    stock::Tf_cadpromo f(contexto);
    listarFarinha(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    DigitarNaCelula(f.DBGrid1, 0, 5, u"6,25"_s);
    DigitarNaCelula(f.DBGrid1, 0, 6, u"1"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F2);
    ASSERT_NE(QApplication::focusWidget(), f.DBGrid1) << "the date's editor is open";
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.DBGrid1->item(0, 6)->text(), QString()) << "an emptied mask is no date";
    f.btnSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO"_s), 0);

    DigitarNaCelula(f.DBGrid1, 0, 6, u"311226"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 6)->text(), u"31/12/26"_s);
    f.btnSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND PRECOPROMO = 6.25"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT DATA_PROMO FROM T_ITPROMO WHERE CDITEM = 10"_s).toDateTime(),
              QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    // Typed over a date, the digits replace it.
    DigitarNaCelula(f.DBGrid1, 0, 6, u"150127"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 6)->text(), u"15/01/27"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A date typed with the promotional price left blank saves nothing: a
// blank is no price, not a promotion at 0,00. The price typed, it saves.
TEST_P(ProductScreenTest, PromotionWithoutAPriceIsPassedOver)
{
    stock::Tf_cadpromo f(contexto);
    listarFarinha(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 5)->text(), QString());
    DigitarNaCelula(f.DBGrid1, 0, 6, u"311226"_s);
    f.btnSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO"_s), 0);
    DigitarNaCelula(f.DBGrid1, 0, 5, u"8,75"_s);
    f.btnSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND PRECOPROMO = 8.75"_s), 1);
    // A typed price shows as the grid's prices; decimals past the second,
    // when typed, stay in the cell and in the saved price.
    DigitarNaCelula(f.DBGrid1, 0, 5, u"1234.5"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 5)->text(), u"1.234,50"_s);
    DigitarNaCelula(f.DBGrid1, 0, 5, u"6,1234"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 5)->text(), u"6,1234"_s);
    f.btnSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND PRECOPROMO = 6.1234"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A promotional price below zero is no price: the save says so and writes
// nothing, while zero is passed to the save's own rule.
TEST_P(ProductScreenTest, PromotionPriceBelowZeroIsRefused)
{
    stock::Tf_cadpromo f(contexto);
    listarFarinha(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    DigitarNaCelula(f.DBGrid1, 0, 5, u"-5"_s);
    DigitarNaCelula(f.DBGrid1, 0, 6, u"311226"_s);
    caixas.answer(u"OK"_s);
    f.btnSalvar->click();
    EXPECT_TRUE(caixas.texts().value(0).startsWith(u"Preço promocional inválido no produto 10: \"-5"_s))
        << caixas.texts().value(0).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO"_s), 0);
    DigitarNaCelula(f.DBGrid1, 0, 5, u"0"_s);
    f.btnSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND PRECOPROMO = 0"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A stored promotion shows its price with two decimals and its date without
// the time; saving another row leaves it as stored, while typing over its
// cells changes it.
TEST_P(ProductScreenTest, PromotionNotTypedOverKeepsItsStoredPriceAndMoment)
{
    const QDate hoje = db().scalar(u"SELECT "_s + db().dialect().today()).toDate();
    const QDateTime fim(hoje.addDays(5), QTime(18, 30));
    db().command(u"INSERT INTO T_ITPROMO (EMPROMO, CDITEM, EMPITEM, PRECO, PRECOMIN, PRECOPROMO, DATA_PROMO) VALUES "
                 "(1, 10, 1, 10, 9, 7.1234, ?)"_s,
                 {fim.toString(u"yyyy-MM-dd HH:mm:ss"_s)});
    stock::Tf_cadpromo f(contexto);
    listarTodos(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    ASSERT_EQ(f.DBGrid1->item(1, 1)->text(), u"10"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 5)->text(), u"7,12"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 6)->text(), fim.toString(u"dd/MM/yy"_s));
    DigitarNaCelula(f.DBGrid1, 0, 5, u"21,5"_s);
    DigitarNaCelula(f.DBGrid1, 0, 6, u"311226"_s);
    f.btnSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 20 AND PRECOPROMO = 21.5"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND PRECOPROMO = 7.1234"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT DATA_PROMO FROM T_ITPROMO WHERE CDITEM = 10"_s).toDateTime(), fim);

    DigitarNaCelula(f.DBGrid1, 1, 5, u"7,12"_s);
    DigitarNaCelula(f.DBGrid1, 1, 6, hoje.addDays(9).toString(u"ddMMyy"_s));
    f.btnSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT DATA_PROMO FROM T_ITPROMO WHERE CDITEM = 10"_s).toDateTime(),
              QDateTime(hoje.addDays(9), QTime(0, 0)));
    DigitarNaCelula(f.DBGrid1, 1, 5, u"6,5"_s);
    f.btnSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND PRECOPROMO = 6.5"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The listed rows alternate white and light green from the first, with
// black text, the editable columns too; the current row stands in navy with
// white text.
TEST_P(ProductScreenTest, PromotionGridIsStripedWhiteAndGreen)
{
    db().command(u"INSERT INTO T_ITPROMO (EMPROMO, CDITEM, EMPITEM, PRECO, PRECOMIN, PRECOPROMO, DATA_PROMO) VALUES "
                 "(1, 10, 1, 10, 9, 8, '2026-06-01 00:00:00'), (2, 10, 1, 10, 9, 7, '2026-06-02 00:00:00')"_s);
    stock::Tf_cadpromo f(contexto);
    listarTodos(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"BOLO"_s);
    EXPECT_EQ(f.DBGrid1->item(2, 5)->text(), u"7,00"_s);
    const QColor verde(0xC0, 0xDC, 0xC0);
    const QColor fundos[] = {QColor(Qt::white), verde, QColor(Qt::white)};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < f.DBGrid1->columnCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
            EXPECT_EQ(f.DBGrid1->item(r, c)->background().color(), fundos[r]);
            EXPECT_EQ(f.DBGrid1->item(r, c)->foreground().color(), QColor(Qt::black));
        }
    EXPECT_EQ(f.DBGrid1->palette().color(QPalette::Active, QPalette::Highlight), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(f.DBGrid1->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The grid's columns in order, only the promotional price and its date
// typed, those two in blue; every price shown as ",0.00", thousands
// grouped, the typed one too.
TEST_P(ProductScreenTest, PromotionGridColumnsInOrderWithTheTypedOnesInBlue)
{
    db().command(u"UPDATE T_ITENS SET PRECO = 1234.5, PRECOMIN = 1200 WHERE CDITEM = 20"_s);
    stock::Tf_cadpromo f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    QStringList titulos;
    for (int c = 0; c < f.DBGrid1->columnCount(); ++c)
        titulos << f.DBGrid1->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{u"EMP"_s, u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"PREÇO"_s,
                                    u"PREÇO PROMOCIONAL"_s, u"DATA PROMOÇÃO"_s}));
    f.btnConsultar->click();
    ASSERT_GE(f.DBGrid1->rowCount(), 1);
    ASSERT_EQ(f.DBGrid1->item(0, 2)->text(), u"BOLO"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 4)->text(), u"1.234,50"_s);
    for (int c = 0; c < f.DBGrid1->columnCount(); ++c) {
        SCOPED_TRACE(testing::Message() << "column " << c);
        const bool digitada = c == 5 || c == 6;
        EXPECT_EQ(bool(f.DBGrid1->item(0, c)->flags() & Qt::ItemIsEditable), digitada);
        EXPECT_EQ(f.DBGrid1->horizontalHeaderItem(c)->foreground().color(), digitada ? QColor(Qt::blue) : QColor(Qt::black));
    }
    DigitarNaCelula(f.DBGrid1, 0, 5, u"1150.5"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 5)->text(), u"1.150,50"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The supplier, group and sub-group boxes each open their lookup by F2 and
// by the "F2" button beside them; the chosen code lands in the box, which
// takes the focus; a cancelled lookup leaves it as it was.
TEST_P(ProductScreenTest, ItemsOnPromotionLookupsByF2AndByButton)
{
    stock::TFrmItensEmPromocao f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    struct Caso
    {
        const char *regra;
        QLineEdit *caixa;
        QPushButton *botao;
        bool peloBotao;
        QString tabela, descricao, codigo, resposta, esperado;
    } casos[] = {
        {"F2 in the supplier", f.edt3, f.btnFornecedor, false, u"t_for"_s, u"defor"_s, u"cdfor"_s, u"7"_s, u"7"_s},
        {"the supplier's button", f.edt3, f.btnFornecedor, true, u"t_for"_s, u"defor"_s, u"cdfor"_s, u"8"_s, u"8"_s},
        {"F2 in the group", f.edt4, f.btnGrupo, false, u"t_gritens"_s, u"degru"_s, u"cdgru"_s, u"3"_s, u"3"_s},
        {"the group's button", f.edt4, f.btnGrupo, true, u"t_gritens"_s, u"degru"_s, u"cdgru"_s, u"4"_s, u"4"_s},
        {"the group's lookup cancelled", f.edt4, f.btnGrupo, true, u"t_gritens"_s, u"degru"_s, u"cdgru"_s, QString(),
         u"5"_s},
        {"F2 in the sub-group", f.Edit9, f.btnSubgrupo, false, u"t_subgr"_s, u"desub"_s, u"cdsub"_s, u"11"_s, u"11"_s},
        {"the sub-group's button", f.Edit9, f.btnSubgrupo, true, u"t_subgr"_s, u"desub"_s, u"cdsub"_s, u"12"_s,
         u"12"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        k.caixa->setText(u"5"_s);
        ASSERT_NE(k.botao, nullptr);
        EXPECT_EQ(k.botao->text(), u"F2"_s);
        const auto pedido = ConsultarPorF2(dialogos, k.caixa, k.peloBotao ? k.botao : nullptr, k.resposta);
        ASSERT_TRUE(pedido.has_value());
        const shell::PedidoDeConsulta &p = *pedido;
        EXPECT_EQ(p.tabela, k.tabela);
        EXPECT_EQ(p.campos, (QStringList{k.descricao, k.codigo}));
        EXPECT_EQ(p.titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
        EXPECT_EQ(p.campoRetorno, k.codigo);
        EXPECT_EQ(k.caixa->text(), k.esperado);
        EXPECT_EQ(QApplication::focusWidget(), k.caixa);
    }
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
    EXPECT_EQ(caixas.shown().last().caption, u"Confirmar"_s);
    EXPECT_EQ(caixas.shown().last().kind, DialogRequest::Kind::Pergunta);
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
    const QStringList fornecedor{u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s};
    const QStringList titulosDoFornecedor{u"Nome"_s, u"Nome Fantasia"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s};
    const QStringList grupo{u"degru"_s, u"cdgru"_s}, titulosDoGrupo{u"Descrição"_s, u"Código"_s};
    const QStringList produto{u"deitem"_s, u"cditem"_s, u"mrcitem"_s, u"codcst"_s};
    const QStringList titulosDoProduto{u"Descrição"_s, u"Código"_s, u"Fabricante"_s, u"Codcst"_s};
    const struct
    {
        const char *regra;
        QPushButton *botao;
        QLineEdit *tecla; // where F2 is pressed
        QLineEdit *filtro; // what the lookup fills
        QString tabela, retorno, valor;
        QStringList campos, titulos;
        bool soComSaldo;
    } casos[] = {
        {"supplier", f.SpeedButton1, f.edfor, f.edfor, u"t_for"_s, u"cdfor"_s, u"3"_s, fornecedor, titulosDoFornecedor,
         false},
        {"group", f.SpeedButton2, f.edgru, f.edgru, u"t_gritens"_s, u"cdgru"_s, u"7"_s, grupo, titulosDoGrupo, false},
        {"F2 in the tax situation looks the group up", nullptr, f.edtCST, f.edgru, u"t_gritens"_s, u"cdgru"_s,
         u"8"_s, grupo, titulosDoGrupo, false},
        {"product", f.SpeedButton4, f.Edit2, f.Edit2, u"t_itens"_s, u"cditem"_s, u"10"_s, produto, titulosDoProduto,
         true},
        {"product's second button", f.SpeedButton5, f.Edit2, f.Edit2, u"t_itens"_s, u"cditem"_s, u"20"_s, produto,
         titulosDoProduto, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        dialogos.pedidos.clear();
        dialogos.resposta = c.valor;
        if (c.botao) {
            c.botao->click();
            EXPECT_EQ(c.filtro->text(), c.valor);
            c.filtro->clear();
        }
        c.tecla->setFocus();
        QTest::keyClick(c.tecla, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), c.botao ? 2 : 1);
        for (const shell::PedidoDeConsulta &p : dialogos.pedidos) {
            EXPECT_EQ(p.tabela, c.tabela);
            EXPECT_EQ(p.campoRetorno, c.retorno);
            EXPECT_EQ(p.campos, c.campos);
            EXPECT_EQ(p.titulos, c.titulos);
            bool saldo = false;
            for (const shell::FiltroDaConsulta &k : p.filtros)
                saldo = saldo
                        || (k.coluna == u"t_saldoit.saldo"_s && k.operador == shell::FiltroDaConsulta::Operador::Maior
                            && k.valor.toInt() == 0);
            EXPECT_EQ(saldo, c.soComSaldo) << "products in stock only";
        }
        EXPECT_EQ(c.filtro->text(), c.valor);
        EXPECT_EQ(QApplication::focusWidget(), c.filtro);
        if (c.tecla != c.filtro) {
            EXPECT_TRUE(c.tecla->text().isEmpty());
        }
    }
    // The lookup's rows: a product without stock is not offered.
    {
        shell::PesquisaDaConsulta busca(db(), dialogos.pedidos.last(), 1);
        busca.Pesquisar(QString());
        QStringList achados;
        for (int r = 0; r < busca.QuantidadeDeLinhas(); ++r)
            achados << busca.Valor(r, u"cditem"_s).toString();
        EXPECT_EQ(achados, QStringList{u"10"_s}) << "the cake has no stock";
    }
    // A cancelled lookup changes nothing.
    dialogos.resposta.clear();
    f.Edit2->setText(u"20"_s);
    f.SpeedButton5->click();
    EXPECT_EQ(f.Edit2->text(), u"20"_s);
    f.Edit2->setText(u"10"_s);
    f.edfor->clear();
    f.edgru->clear();
    f.Edit2->setFocus();
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    ASSERT_EQ(f.qview->rowCount(), 1) << "Enter in a looked-up filter still searches";
    EXPECT_EQ(f.lbcodigo->text(), u"Cód.: 10"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Leaving the product's code shows its description in "Descrição", read
// once per screen; an unknown code or 0 clears it.
TEST_P(ProductScreenTest, PriceFormationCodeFieldShowsTheDescriptionOnLeaving)
{
    stock::TForm_FormaPreco f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto sair = [&f](const QString &codigo) {
        f.Edit2->setFocus();
        f.Edit2->clear();
        QTest::keyClicks(f.Edit2, codigo);
        f.edtCST->setFocus();
        return f.ednom->text();
    };
    EXPECT_EQ(sair(u"10"_s), u"FARINHA"_s);
    EXPECT_EQ(sair(u"20"_s), u"BOLO"_s);
    EXPECT_EQ(sair(u"99999"_s), QString()) << "no such product";
    f.ednom->setText(u"X"_s);
    EXPECT_EQ(sair(u"0"_s), QString()) << "a code of 0";
    db().command(u"UPDATE T_ITENS SET DEITEM = 'FARINHA FINA' WHERE CDITEM = 10"_s);
    EXPECT_EQ(sair(u"10"_s), u"FARINHA"_s) << "a code typed again is not read again";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The stripes start grey on the first row (its counter is 2), the selected
// cell pale green, the text black; the wholesale column only for who may
// change prices, in a wholesaler.
// The grid's titles in their order, and each calculated column showing its
// own result of the row (values that differ, so that a swap shows).
TEST_P(ProductScreenTest, PriceFormationGridTitlesInOrderAndTheCalculatedColumns)
{
    stock::TForm_FormaPreco f(contexto);
    QStringList titulos;
    for (int c = 0; c < f.qview->columnCount(); ++c)
        titulos << f.qview->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Nome do Produto"_s, u"UND"_s, u"Fabricante"_s, u"Compra"_s,
                                    u"DscIcms%"_s, u"DscPisCf%"_s, u"Custo Liq"_s, u"ST %"_s, u"Sufr %"_s,
                                    u"IcmsNtf %"_s, u"Frete%"_s, u"IPI %"_s, u"Custo de Compra"_s, u"MG"_s, u"Venda"_s,
                                    u"Min%"_s, u"Mínimo"_s, u"Atacado"_s, u"C.O. %"_s, u"TribFed%"_s, u"CST"_s,
                                    u"ICMS"_s, u"CredICMS"_s, u"CustoFinal"_s, u"L. Real%"_s, u"L. Real R$"_s,
                                    u"% C.Lq-Fx"_s, u"EMB"_s, u"Saldo"_s, u"Custo Anterior"_s, u"Preço Anterior"_s}));
    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->Linha(1).cditem, 10);
    stock::LinhaDaFormacao &l = f.qview->Linha(1);
    l.pagimp = u"S"_s;
    l.valcmp = Currency::fromInt(100);
    l.icmsent_p = Currency::fromInt(12);
    l.notifica_p = Currency::fromInt(7);
    l.custofix_p = Currency::fromInt(4);
    l.tribfed = Currency::fromInt(6);
    l.icms_l = Currency::fromInt(18);
    l.precomin = Currency::fromInt(150);
    const stock::TFormaPrecoResultado r = l.Calculo(f.qview->modo);
    const struct
    {
        const char *campo;
        Currency valor;
        const char *mostrado;
    } casos[] = {
        // 100 less 12 %; with 7 % notified and the flour's 3 % IPI of it.
        {"_e", r.CustoLiq, "88,00"},
        {"_J", r.CustoCompra, "96,80"},
        // 18 % of the minimum 150 less the notified 6,16.
        {"_caCredIcms", r.CredIcms, "20,84"},
        // 96,80 + 6 + 9 + 27 − 20,84.
        {"_caCustoFinal", r.CustoFinal, "117,96"},
        // Margin 100: 193,60, its minimum 10 % below 174,24, less 117,96.
        {"_caLucroLiquido", r.LucroLiquido, "56,28"},
        {"_caPercLucroLiq", r.PercLucroLiq, "32,30"},
    };
    QSet<QString> vistos;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.campo);
        const QString texto =
            f.qview->index(1, stock::ModeloDaFormacao::ColunaDoCampo(QString::fromLatin1(k.campo))).data().toString();
        EXPECT_EQ(texto, k.valor.toString(2));
        EXPECT_EQ(texto, QString::fromUtf8(k.mostrado));
        vistos.insert(texto);
    }
    EXPECT_EQ(vistos.size(), int(std::size(casos))) << "every column its own value";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, PriceFormationStripesAndTheWholesaleColumn)
{
    const int atacado = stock::ModeloDaFormacao::ColunaDoCampo(u"precoatac"_s);
    ASSERT_GE(atacado, 0);
    struct Caso
    {
        const char *regra;
        bool direito;
        const char *atacadista;
        bool visivel;
    };
    for (const Caso &k : {Caso{"right withheld", false, "S", false}, Caso{"right granted, a wholesaler", true, "S", true},
                          Caso{"right granted, not a wholesaler", true, "N", false}}) {
        SCOPED_TRACE(k.regra);
        contexto.HabilitarItem(u"EstoquecadastrodeProdutosAlterar1"_s, k.direito);
        contexto.empresa.setField(u"ATACADISTA", QString::fromLatin1(k.atacadista));
        stock::TForm_FormaPreco f(contexto);
        EXPECT_EQ(f.DBGrid1->isColumnHidden(atacado), !k.visivel);
        EXPECT_EQ(f.qview->headerData(atacado, Qt::Horizontal, Qt::DisplayRole).toString(), u"Atacado"_s);
    }
    stock::TForm_FormaPreco f(contexto);
    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->rowCount(), 2);
    const auto fundo = [&f](int r) { return f.qview->index(r, 1).data(Qt::BackgroundRole).value<QBrush>().color(); };
    EXPECT_EQ(fundo(0), QColor(239, 239, 239));
    EXPECT_EQ(fundo(1), QColor(255, 251, 240));
    EXPECT_EQ(f.qview->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_EQ(f.DBGrid1->palette().color(QPalette::Active, QPalette::Highlight), QColor(192, 220, 192));
    EXPECT_EQ(f.DBGrid1->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::black));
    // The hidden column kept for the export, empty; the package without
    // thousands.
    const int m = stock::ModeloDaFormacao::ColunaDoCampo(u"_M"_s);
    ASSERT_EQ(m, stock::ModeloDaFormacao::ColunaDoCampo(u"_caLucroLiquido"_s) + 1);
    EXPECT_TRUE(f.DBGrid1->isColumnHidden(m));
    EXPECT_EQ(f.qview->headerData(m, Qt::Horizontal, Qt::DisplayRole).toString(), u"% C.Lq-Fx"_s);
    EXPECT_EQ(f.qview->index(0, m).data().toString(), QString());
    f.qview->Linha(0).qtembitem = Currency::fromInt(1200);
    f.qview->Linha(0).valcmp = Currency::fromInt(1200);
    EXPECT_EQ(f.qview->index(0, stock::ModeloDaFormacao::ColunaDoCampo(u"qtembitem"_s)).data().toString(), u"1200,00"_s);
    EXPECT_EQ(f.qview->index(0, stock::ModeloDaFormacao::ColunaDoCampo(u"valcmp"_s)).data().toString(), u"1.200,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The form in the theme's background colour, its panels and the grid's
// titles in the secondary one; with several rows selected the grid paints
// them as any selection, without the stripes, and one row brings them back.
TEST_P(ProductScreenTest, PriceFormationThemeAndStripesWithSeveralRowsSelected)
{
    contexto.estilo.SecondaryColor = QColor(20, 60, 110);
    contexto.estilo.BackgroundColor = QColor(230, 235, 240);
    stock::TForm_FormaPreco f(contexto);
    f.show();
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(230, 235, 240));
    for (const char *nome : {"Panel1", "Panel4", "Panel5"}) {
        SCOPED_TRACE(nome);
        const auto *painel = f.findChild<QWidget *>(QString::fromLatin1(nome));
        ASSERT_NE(painel, nullptr);
        EXPECT_EQ(painel->palette().color(QPalette::Window), QColor(20, 60, 110));
    }
    // The grid's titles take the shared grid styling, of the global theme.
    const QColor titulos = TStyles::Styles().SecondaryColor;
    EXPECT_EQ(f.DBGrid1->property("vxTitleColor").value<QColor>(), titulos);
    EXPECT_TRUE(f.DBGrid1->horizontalHeader()->styleSheet().contains(titulos.name()));

    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->rowCount(), 2);
    const auto fundo = [&f](int r) { return f.qview->index(r, 1).data(Qt::BackgroundRole); };
    const QPalette paleta = f.DBGrid1->palette();
    ASSERT_EQ(paleta.color(QPalette::Active, QPalette::Highlight), QColor(192, 220, 192));
    f.DBGrid1->selectionModel()->select(f.qview->index(0, 1), QItemSelectionModel::ClearAndSelect);
    f.DBGrid1->selectionModel()->select(f.qview->index(0, 2), QItemSelectionModel::Select);
    EXPECT_TRUE(fundo(0).isValid()) << "two cells of one row";
    f.DBGrid1->selectionModel()->select(f.qview->index(1, 1), QItemSelectionModel::Select);
    EXPECT_FALSE(fundo(0).isValid()) << "two rows: no stripes";
    EXPECT_FALSE(fundo(1).isValid());
    EXPECT_FALSE(f.qview->index(0, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_NE(f.DBGrid1->palette().color(QPalette::Active, QPalette::Highlight), QColor(192, 220, 192));
    f.DBGrid1->selectionModel()->select(f.qview->index(1, 1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(fundo(0).value<QBrush>().color(), QColor(239, 239, 239)) << "one row again";
    EXPECT_EQ(fundo(1).value<QBrush>().color(), QColor(255, 251, 240));
    EXPECT_EQ(f.DBGrid1->palette().color(QPalette::Active, QPalette::Highlight), QColor(192, 220, 192));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Delete drops a row from the list only, never one being edited; the rows
// not read yet still come, none twice, none lost.
TEST_P(ProductScreenTest, PriceFormationDeleteAndTheRowsStillToCome)
{
    const int quantos = stock::ModeloDaFormacao::TamanhoDaPagina + 5;
    itensAlemDaPrimeiraPagina(quantos);
    const int todos = quantos + 2;
    stock::TForm_FormaPreco f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->rowCount(), stock::ModeloDaFormacao::TamanhoDaPagina) << "the first page";
    const auto codigos = [&f] {
        QList<int> r;
        for (const stock::LinhaDaFormacao &l : f.qview->Linhas())
            r << l.cditem;
        return r;
    };
    const int primeiro = f.qview->Linha(0).cditem;
    // Typed into, the row is being edited: Delete leaves it.
    const int compra = stock::ModeloDaFormacao::ColunaDoCampo(u"valcmp"_s);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.qview->index(0, compra));
    QTest::keyClicks(QApplication::focusWidget(), u"7"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.qview->editada(0));
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(f.qview->Linha(0).cditem, primeiro) << "a row being edited is not deleted";
    // Posted by moving on, it goes with Delete.
    f.DBGrid1->setCurrentIndex(f.qview->index(1, compra));
    f.DBGrid1->setCurrentIndex(f.qview->index(0, compra));
    ASSERT_FALSE(f.qview->editada(0));
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete);
    EXPECT_NE(f.qview->Linha(0).cditem, primeiro);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ?"_s, {primeiro}), 1) << "from the list only";
    f.qview->CarregarTudo();
    QList<int> lidos = codigos();
    EXPECT_EQ(lidos.size(), todos - 1);
    EXPECT_EQ(QSet<int>(lidos.cbegin(), lidos.cend()).size(), lidos.size()) << "no row twice";
    EXPECT_FALSE(lidos.contains(primeiro));
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // An invoice whose product is on a page not read yet: that row once,
    // and every row of the load still there.
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (5, 1, 'DISTRIBUIDORA NORTE')"_s);
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (700, 1, 5, '888', 1)"_s);
    const int ultimo = 1000 + quantos - 1;
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (700, 1, 1, ?, 1), "
                 "(700, 1, 1, 10, 1)"_s,
                 {ultimo});
    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->rowCount(), stock::ModeloDaFormacao::TamanhoDaPagina);
    f.PreencherComNota(5, u"888"_s);
    lidos = codigos();
    EXPECT_EQ(lidos.size(), todos);
    EXPECT_EQ(QSet<int>(lidos.cbegin(), lidos.cend()).size(), lidos.size()) << "no row twice";
    EXPECT_EQ(lidos.count(ultimo), 1);
    EXPECT_EQ(f.edfor->text(), u"5"_s);
    EXPECT_EQ(f.Numnf->text(), u"888"_s);
    EXPECT_EQ(f.defor, u"DISTRIBUIDORA NORTE"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Notas de Entrada" opens the entry-invoice list on this screen; a list
// closed by "Limpar" comes back with its last load before the invoice's
// products are appended, and with no load yet only the invoice's come.
TEST_P(ProductScreenTest, PriceFormationNotasDeEntradaFillsTheList)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (5, 1, 'DISTRIBUIDORA NORTE')"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, CODCST, "
                 "ATIVOSN, CDFOR) VALUES (30, 1, 'SAL', 'KG', 1, 2, 3, 2.5, '000', 'S', 5)"_s);
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (600, 1, 5, '777', 1)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (600, 1, 1, 30, 1), "
                 "(600, 1, 1, 10, 1)"_s);
    stock::TForm_FormaPreco f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto codigos = [&f] {
        QList<int> r;
        for (const stock::LinhaDaFormacao &l : f.qview->Linhas())
            r << l.cditem;
        return r;
    };
    bool aberta = false;
    modais.expect([&](QWidget *w) {
        auto *notas = dynamic_cast<stock::Tf_NotaForm *>(w);
        ASSERT_NE(notas, nullptr) << "the entry-invoice list";
        aberta = true;
        EXPECT_EQ(notas->property("formacao").value<QObject *>(), &f);
        // What the list does with the invoice chosen there.
        f.PreencherComNota(5, u"777"_s);
        notas->reject();
    });
    f.BitBtn6->click();
    EXPECT_TRUE(aberta);
    EXPECT_EQ(codigos(), (QList<int>{30, 10})) << "no load yet: the invoice's products alone, in its order";
    EXPECT_EQ(f.Numnf->text(), u"777"_s);

    // Loaded by the cake's code, cleared, then filled again from the invoice.
    f.Numnf->clear();
    f.edfor->clear();
    f.Edit2->setText(u"20"_s);
    f.BitBtn1->click();
    ASSERT_EQ(codigos(), QList<int>{20});
    f.qview->Linha(0).preco = Currency::fromInt(99); // unsaved: "Limpar" drops it
    f.Limpar->click();
    ASSERT_FALSE(f.qview->aberto());
    f.PreencherComNota(5, u"777"_s);
    EXPECT_EQ(codigos(), (QList<int>{20, 30, 10})) << "the last load's rows come back first";
    EXPECT_EQ(f.qview->Linha(0).preco, Currency::fromInt(30)) << "read again, not the dropped edit";
    EXPECT_EQ(f.qview->Linha(0).npreco, Currency::fromInt(30));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Imprimir" and "Sim" after a save write the list as it stands to
// "Relatorio.pdf" and open it; a list filled from an invoice names its
// supplier, and the save marks that invoice formed.
TEST_P(ProductScreenTest, PriceFormationPrintsFromTheButtonAndAfterTheSave)
{
    ScopedHome home;
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (5, 1, 'DISTRIBUIDORA NORTE')"_s);
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (600, 1, 5, '777', 1), "
                 "(601, 1, 5, '7770', 1)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (600, 1, 1, 10, 1)"_s);
    stock::TForm_FormaPreco f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto texto = [](const QString &arquivo) {
        QStringList r;
        for (const QString &l : programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s}).split(u'\n'))
            r << l.simplified();
        return r.join(u'\n');
    };
    f.PreencherComNota(5, u"777"_s);
    ASSERT_EQ(f.qview->rowCount(), 1);
    f.qview->Linha(0).preco = *Currency::parseInvariant(u"10.9"); // edited, not saved
    f.BitBtn3->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    EXPECT_EQ(QFileInfo(caixas.opened().last()).fileName(), u"Relatorio.pdf"_s);
    QString t = texto(caixas.opened().last());
    EXPECT_TRUE(t.contains(u"Fornecedor: 5 - DISTRIBUIDORA NORTE"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"LOJA MATRIZ"_s));
    EXPECT_TRUE(t.contains(u"000010 FARINHA"_s));
    EXPECT_TRUE(t.contains(u"10,90"_s)) << "the value as edited";

    caixas.answer(u"Sim"_s);
    caixas.answer(u"Sim"_s);
    f.BitBtn4->click();
    EXPECT_EQ(caixas.texts().last(), u"Deseja imprimir essa formação de preços?"_s);
    ASSERT_EQ(caixas.opened().size(), 2) << "printed after the save";
    EXPECT_TRUE(texto(caixas.opened().last()).contains(u"Fornecedor: 5 - DISTRIBUIDORA NORTE"_s));
    EXPECT_FALSE(f.qview->aberto());
    EXPECT_EQ(f.Numnf->text(), u"777"_s) << "the filters stay as they were";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE JAFORM = 'S' AND NRNFC = '777'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE JAFORM = 'S'"_s), 1) << "note 7770 is another";

    // Loaded by the screen's own filters: no supplier code, the label's text.
    f.Numnf->clear();
    f.edfor->clear();
    f.Edit2->setText(u"20"_s);
    f.BitBtn1->click();
    f.BitBtn3->click();
    ASSERT_EQ(caixas.opened().size(), 3);
    t = texto(caixas.opened().last());
    EXPECT_TRUE(t.contains(u"Fornecedor: Fornecedor:"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"000020 BOLO"_s));
    EXPECT_FALSE(t.contains(u"FARINHA"_s));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A "Relatorio.pdf" that cannot be replaced (here a folder of that name)
// says why and opens nothing; the list stays as it was.
TEST_P(ProductScreenTest, PriceFormationPrintoutThatCannotReplaceTheFileOpensNothing)
{
    ScopedHome home;
    ASSERT_TRUE(QDir(home.path()).mkpath(u"Relatorio.pdf/aberto"_s));
    stock::TForm_FormaPreco f(contexto);
    f.show();
    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->rowCount(), 2);
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_TRUE(caixas.opened().isEmpty());
    ASSERT_EQ(caixas.texts().size(), 2);
    EXPECT_TRUE(caixas.texts().last().contains(u"Relatorio.pdf"_s)) << caixas.texts().last().toStdString();
    EXPECT_TRUE(f.qview->aberto());
    EXPECT_EQ(f.qview->rowCount(), 2);
    EXPECT_TRUE(QFileInfo(home.path() + u"/Relatorio.pdf/aberto"_s).isDir());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Excel" goes through the main form's export; when that fails, the grid
// goes to the office-suite export instead (which says an empty grid has
// nothing to export).
TEST_P(ProductScreenTest, PriceFormationExcelFallsBackToTheOfficeSuiteExport)
{
    stock::TForm_FormaPreco f(contexto);
    f.show();
    const QTableView *exportada = nullptr;
    dialogos.aoExportar = [&exportada](const QTableView &g) { exportada = &g; };
    f.BitBtn5->click();
    EXPECT_EQ(dialogos.exportacoes, 1);
    EXPECT_EQ(exportada, f.DBGrid1);
    EXPECT_TRUE(caixas.texts().isEmpty());
    dialogos.aoExportar = [](const QTableView &) { throw Error(u"planilha indisponível"_s); };
    caixas.answer(u"OK"_s);
    f.BitBtn5->click();
    EXPECT_EQ(dialogos.exportacoes, 2);
    EXPECT_EQ(caixas.texts(), QStringList{u"O DataSet não possui registros para exportar."_s});
    dialogos.aoExportar = nullptr;

    // A list longer than a page goes out whole.
    itensAlemDaPrimeiraPagina(stock::ModeloDaFormacao::TamanhoDaPagina + 3);
    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->rowCount(), stock::ModeloDaFormacao::TamanhoDaPagina);
    int linhas = 0;
    dialogos.aoExportar = [&linhas](const QTableView &g) { linhas = g.model()->rowCount(); };
    f.BitBtn5->click();
    EXPECT_EQ(linhas, stock::ModeloDaFormacao::TamanhoDaPagina + 3 + 2) << "every row of the load";
    dialogos.aoExportar = nullptr;
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F9 in a number column puts the current row's value in every row, each
// posted with the cursor's column deciding what was edited, and comes back
// to the product it started from; the footer follows the current row and
// the profit's base follows "Custo" / "Minimo".
// F9 pressed while a value is still being typed into a cell takes that
// value into the cell first, then equalises the column with it.
TEST_P(ProductScreenTest, PriceFormationF9WhileACellIsTypedEqualisesTheTypedValue)
{
    stock::TForm_FormaPreco f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->rowCount(), 2);
    const int margem = stock::ModeloDaFormacao::ColunaDoCampo(u"margem"_s);
    ASSERT_NE(f.qview->Linha(0).margem, Currency::fromInt(45));
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.qview->index(1, margem));
    for (const QChar ch : u"45"_s)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, f.DBGrid1) << "the cell is being typed";
    ASSERT_TRUE(f.DBGrid1->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_F9);
    QCoreApplication::processEvents();
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const stock::LinhaDaFormacao &l = f.qview->Linha(r);
        EXPECT_EQ(l.margem, Currency::fromInt(45));
        EXPECT_FALSE(f.qview->editada(r)) << "posted";
        EXPECT_EQ(l.preco, stock::ArredondarParaCimaEmDecimos(l.Calculo(f.qview->modo).PrecoCalculado));
    }
    EXPECT_EQ(f.DBGrid1->currentIndex(), f.qview->index(1, margem));
    EXPECT_EQ(f.qview->index(1, margem).data().toString(), u"45,00"_s) << "no editor left over the cell";
    EXPECT_EQ(caixas.shown().size(), 1) << "no message";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A value typed into the flour's row and the row left with the cursor
// still in that column: the column decides what the posting derives. The
// flour: purchase 4 plus 3 % IPI, total cost 4,12; margin 100, so the
// calculated price is 8,24; minimum 10 % below.
TEST_P(ProductScreenTest, PriceFormationPostingLeavesTheRowByTheCursorsColumn)
{
    const struct
    {
        const char *regra;
        const char *campo, *digitado;
        const char *precoAntes; // the sale price before the row is left
        const char *preco, *margem, *percMinimo, *minimo;
    } casos[] = {
        {"the sale price gives the margin, the minimum from the calculated price", "preco", "15", "15", "15",
         "264.0777", "10", "7.5"},
        {"the minimum gives its percentage and stays as typed", "Precomin", "9.5", "10", "10", "100", "-15.2", "9.5"},
        {"the margin moves nothing until posted, then the price up to the tenth", "margem", "50", "10", "6.2", "50",
         "10", "5.6"},
        {"the purchase value moves the price at once", "valcmp", "5", "10.3", "10.3", "100", "10", "9.3"},
    };
    const auto c = [](const char *t) { return *Currency::parseInvariant(QString::fromLatin1(t)); };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        stock::TForm_FormaPreco f(contexto);
        ASSERT_NO_FATAL_FAILURE(formacaoComTudo(f));
        ASSERT_EQ(f.qview->Linha(1).Calculo(f.qview->modo).CustoTotal, c("4.12"));
        ASSERT_EQ(f.qview->Linha(1).percminpa_p, c("10"));
        const int coluna = stock::ModeloDaFormacao::ColunaDoCampo(QString::fromLatin1(k.campo));
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentIndex(f.qview->index(1, coluna));
        for (const QChar ch : QString::fromLatin1(k.digitado))
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        const stock::LinhaDaFormacao &farinha = f.qview->Linha(1);
        EXPECT_TRUE(f.qview->editada(1));
        EXPECT_EQ(farinha.preco, c(k.precoAntes));
        QTest::keyClick(f.DBGrid1, Qt::Key_Up);
        QCoreApplication::processEvents();
        ASSERT_EQ(f.DBGrid1->currentIndex().row(), 0);
        EXPECT_FALSE(f.qview->editada(1)) << "posted";
        EXPECT_EQ(farinha.preco, c(k.preco));
        EXPECT_EQ(farinha.margem, c(k.margem));
        EXPECT_EQ(farinha.percminpa_p, c(k.percMinimo));
        EXPECT_EQ(farinha.precomin, c(k.minimo));
        EXPECT_EQ(farinha.custo, farinha.Calculo(f.qview->modo).CustoCompra) << "the derived cost stored";
        EXPECT_EQ(f.qview->index(1, coluna).data().toString(), c(k.digitado).toString(2)) << "as typed";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductScreenTest, PriceFormationEqualisesAColumnAndFollowsTheCurrentRow)
{
    db().command(u"UPDATE T_CST SET PAGIMP = 'N'"_s);
    db().command(u"UPDATE T_ITENS SET VALCMP = 1234.5 WHERE CDITEM = 20"_s);
    stock::TForm_FormaPreco f(contexto);
    ASSERT_NO_FATAL_FAILURE(formacaoComTudo(f));
    const int margem = stock::ModeloDaFormacao::ColunaDoCampo(u"margem"_s);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.qview->index(1, margem));
    EXPECT_EQ(f.lbcodigo->text(), u"Cód.: 10"_s);
    EXPECT_EQ(f.lbdescricao->text(), u"FARINHA"_s);
    EXPECT_EQ(f.Label19->text(), u"Compra: R$ "_s);
    EXPECT_EQ(f.lbCompra->text(), u"4,00"_s);
    for (const QChar ch : u"50"_s)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(f.qview->Linha(1).margem, Currency::fromInt(50));
    QTest::keyClick(f.DBGrid1, Qt::Key_F9);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const stock::LinhaDaFormacao &l = f.qview->Linha(r);
        EXPECT_EQ(l.margem, Currency::fromInt(50));
        EXPECT_FALSE(f.qview->editada(r)) << "posted";
        const Currency calculado = l.Calculo(f.qview->modo).PrecoCalculado;
        EXPECT_EQ(l.preco, stock::ArredondarParaCimaEmDecimos(calculado)) << "posted as a margin edit";
    }
    // The cake, bought at 1234,50 with no additions, margin 50: 1851,75, up
    // to the tenth 1851,80.
    EXPECT_EQ(f.qview->Linha(0).preco, *Currency::parseInvariant(u"1851.80"));
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 1) << "back on the flour";
    EXPECT_EQ(f.DBGrid1->currentIndex().column(), margem);
    f.DBGrid1->setCurrentIndex(f.qview->index(0, margem));
    EXPECT_EQ(f.lbcodigo->text(), u"Cód.: 20"_s);
    EXPECT_EQ(f.lbCompra->text(), u"1.234,50"_s);

    // The real profit's percentage: of the minimum price, or of the cost.
    const int perc = stock::ModeloDaFormacao::ColunaDoCampo(u"_caPercLucroLiq"_s);
    const stock::LinhaDaFormacao &farinha = f.qview->Linha(1);
    EXPECT_EQ(f.qview->index(1, perc).data().toString(),
              farinha.Calculo(stock::TFormaPrecoModoLucro::fplMinimo).PercLucroLiq.toString(2));
    f.rbtcusto->click();
    EXPECT_EQ(f.qview->index(1, perc).data().toString(),
              farinha.Calculo(stock::TFormaPrecoModoLucro::fplCusto).PercLucroLiq.toString(2));
    EXPECT_NE(farinha.Calculo(stock::TFormaPrecoModoLucro::fplCusto).PercLucroLiq,
              farinha.Calculo(stock::TFormaPrecoModoLucro::fplMinimo).PercLucroLiq);

    f.Limpar->click();
    for (const QLabel *l : {f.lbcodigo, f.lbdescricao, f.Label19, f.lbCompra})
        EXPECT_TRUE(l->text().isEmpty()) << "no current row";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A load that fails says why, leaves the list closed (a load closes it
// before it reads) and the filters as they were typed.
TEST_P(ProductScreenTest, PriceFormationFailedLoadLeavesTheListClosedAndTheFilters)
{
    stock::TForm_FormaPreco f(contexto);
    f.show();
    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->rowCount(), 2);
    // An invoice number needs the supplier of the invoice.
    f.Numnf->setText(u"123"_s);
    f.ednom->setText(u"FAR"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"\"\" não é um número válido para o fornecedor."_s);
    EXPECT_FALSE(f.qview->aberto());
    EXPECT_EQ(f.qview->rowCount(), 0);
    EXPECT_EQ(f.Numnf->text(), u"123"_s);
    EXPECT_EQ(f.ednom->text(), u"FAR"_s);
    f.Numnf->clear();
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->rowCount(), 1) << "the model answers again after the failure";
    EXPECT_EQ(f.qview->Linha(0).cditem, 10);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// An invoice number typed after a load, with the supplier left blank, names
// no invoice: "Gravar" saves the list, marks nothing and empties the screen.
TEST_P(ProductScreenTest, PriceFormationSavedWithAnInvoiceNumberAndNoSupplier)
{
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (501, 1, 5, '1234', 1)"_s);
    stock::TForm_FormaPreco f(contexto);
    f.show();
    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->rowCount(), 2);
    QTest::keyClicks(f.Numnf, u"1234"_s);
    ASSERT_TRUE(f.edfor->text().isEmpty());
    const int antes = caixas.texts().size();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    f.BitBtn4->click();
    EXPECT_EQ(caixas.texts().mid(antes),
              (QStringList{u"Confirma Atualização?"_s, u"Deseja imprimir essa formação de preços?"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO"_s), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE JAFORM = 'S'"_s), 0);
    EXPECT_FALSE(f.qview->aberto());
    EXPECT_EQ(f.Numnf->text(), u"1234"_s) << "the filters stay as they were";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A page the grid asks for as it scrolls that fails to come says why, and
// so does a save or an "F9" that needs the rows still to come: the list
// stays as it is and nothing is written until every row can be read.
TEST_P(ProductScreenTest, PriceFormationPageThatFailsToComeIsShownAndNothingIsSaved)
{
    const int quantos = stock::ModeloDaFormacao::TamanhoDaPagina + 5;
    itensAlemDaPrimeiraPagina(quantos);
    stock::TForm_FormaPreco f(contexto);
    f.resize(1366, 768);
    f.show();
    QApplication::setActiveWindow(&f);
    caixas.answer(u"Não"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.qview->rowCount(), stock::ModeloDaFormacao::TamanhoDaPagina);
    const Currency compra = f.qview->Linha(0).valcmp, compraDaSegunda = f.qview->Linha(1).valcmp;
    ASSERT_NE(compra, compraDaSegunda);
    // The formation history the load joins is gone: the next page fails.
    db().command(u"ALTER TABLE T_FORMACAO RENAME TO T_FORMACAO_FORA"_s);
    caixas.answer(u"OK"_s);
    f.DBGrid1->scrollToBottom();
    QCoreApplication::processEvents();
    ASSERT_EQ(caixas.shown().size(), 2) << "the failed page is said";
    EXPECT_EQ(caixas.shown().last().kind, DialogRequest::Kind::Mensagem);
    EXPECT_FALSE(caixas.texts().last().isEmpty());
    EXPECT_EQ(f.qview->rowCount(), stock::ModeloDaFormacao::TamanhoDaPagina) << "the rows read stay";
    f.DBGrid1->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.shown().size(), 2) << "said once, not at every scroll";

    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn4->click();
    ASSERT_EQ(caixas.shown().size(), 4);
    EXPECT_EQ(caixas.texts().at(2), u"Confirma Atualização?"_s);
    EXPECT_NE(caixas.texts().last(), u"Deseja imprimir essa formação de preços?"_s);
    EXPECT_TRUE(f.qview->aberto()) << "the list stays for another try";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO_FORA"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 0);

    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.qview->index(0, stock::ModeloDaFormacao::ColunaDoCampo(u"valcmp"_s)));
    f.qview->Linha(0).valcmp = Currency::fromInt(77);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F9);
    ASSERT_EQ(caixas.shown().size(), 5) << "F9 needs every row";
    EXPECT_EQ(f.qview->Linha(1).valcmp, compraDaSegunda) << "nothing equalised";

    // Back again, the save reads the rest and writes every row.
    db().command(u"ALTER TABLE T_FORMACAO_FORA RENAME TO T_FORMACAO"_s);
    f.qview->Linha(0).valcmp = compra;
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    f.BitBtn4->click();
    EXPECT_EQ(caixas.texts().last(), u"Deseja imprimir essa formação de preços?"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO"_s), quantos + 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A product another terminal adds ahead of the rows already read moves the
// pages still to come: the rows of the list come once each all the same,
// and the save writes each once.
TEST_P(ProductScreenTest, PriceFormationRowsStillToComeAfterAnotherTerminalAddsAProduct)
{
    const int quantos = stock::ModeloDaFormacao::TamanhoDaPagina + 5;
    stock::TForm_FormaPreco f(contexto);
    ASSERT_NO_FATAL_FAILURE(primeiraPaginaDaFormacao(f, quantos));
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, CODCST, "
                 "ATIVOSN) VALUES (5000, 1, 'ACUCAR', 'KG', 2, 3, 6, 5, '000', 'S')"_s);
    f.qview->CarregarTudo();
    const QList<int> codigos = codigosDaFormacao(f);
    EXPECT_EQ(QSet<int>(codigos.cbegin(), codigos.cend()).size(), codigos.size()) << "no row twice";
    EXPECT_EQ(codigos.size(), quantos + 2) << "every row of the load";
    EXPECT_EQ(codigos.count(1000 + quantos - 1), 1);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    f.BitBtn4->click();
    EXPECT_EQ(caixas.texts().last(), u"Deseja imprimir essa formação de preços?"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO"_s), quantos + 2);
    EXPECT_EQ(contar(u"SELECT COUNT(DISTINCT CDITEM) FROM T_FORMACAO"_s), quantos + 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A product another terminal takes out of the load's choice (made
// inactive, its purchase value cleared, deleted) after the first page was
// read moves the pages still to come up: no row of the load is skipped.
TEST_P(ProductScreenTest, PriceFormationRowsStillToComeAfterAnotherTerminalTakesProductsOut)
{
    const int quantos = stock::ModeloDaFormacao::TamanhoDaPagina + 5;
    stock::TForm_FormaPreco f(contexto);
    ASSERT_NO_FATAL_FAILURE(primeiraPaginaDaFormacao(f, quantos));
    const QList<int> antes = codigosDaFormacao(f);
    ASSERT_TRUE(antes.contains(1000) && antes.contains(1001) && antes.contains(1002));
    ASSERT_FALSE(antes.contains(1000 + quantos - 7)) << "the first row of the next page";
    db().command(u"UPDATE T_ITENS SET ATIVOSN = 'N' WHERE CDITEM = 1000"_s);
    db().command(u"UPDATE T_ITENS SET VALCMP = 0 WHERE CDITEM = 1001"_s);
    db().command(u"DELETE FROM T_ITENS WHERE CDITEM = 1002"_s);
    f.qview->CarregarTudo();
    const QList<int> codigos = codigosDaFormacao(f);
    EXPECT_EQ(QSet<int>(codigos.cbegin(), codigos.cend()).size(), codigos.size()) << "no row twice";
    for (int c = 1000 + quantos - 7; c < 1000 + quantos; ++c)
        EXPECT_EQ(codigos.count(c), 1) << c;
    EXPECT_EQ(codigos.size(), quantos + 2) << "the rows read stay, the rest come";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A product another terminal renames after the first page was read keeps
// its place in the list: renamed to sort before the rows already read it
// still comes, renamed to sort after them it does not come twice.
TEST_P(ProductScreenTest, PriceFormationRowsStillToComeAfterAnotherTerminalRenamesThem)
{
    const int quantos = stock::ModeloDaFormacao::TamanhoDaPagina + 5;
    stock::TForm_FormaPreco f(contexto);
    ASSERT_NO_FATAL_FAILURE(primeiraPaginaDaFormacao(f, quantos));
    const QList<int> antes = codigosDaFormacao(f);
    const int ultimo = 1000 + quantos - 1, penultimo = 1000 + quantos - 2;
    ASSERT_TRUE(antes.contains(1000));
    ASSERT_FALSE(antes.contains(ultimo) || antes.contains(penultimo)) << "on the next page";
    db().command(u"UPDATE T_ITENS SET DEITEM = 'AAA RENOMEADO' WHERE CDITEM = ?"_s, {ultimo});
    db().command(u"UPDATE T_ITENS SET DEITEM = 'ITEM 100 B' WHERE CDITEM = ?"_s, {penultimo});
    db().command(u"UPDATE T_ITENS SET DEITEM = 'ZZZ RENOMEADO' WHERE CDITEM = 1000"_s);
    f.qview->CarregarTudo();
    const QList<int> codigos = codigosDaFormacao(f);
    EXPECT_EQ(QSet<int>(codigos.cbegin(), codigos.cend()).size(), codigos.size()) << "no row twice";
    for (int c = 1000 + stock::ModeloDaFormacao::TamanhoDaPagina - 2; c < 1000 + quantos; ++c)
        EXPECT_EQ(codigos.count(c), 1) << c;
    EXPECT_EQ(codigos.size(), quantos + 2) << "every row of the load";
    EXPECT_EQ(codigos.indexOf(ultimo), quantos + 1) << "in its place of the load";
    EXPECT_EQ(f.qview->Linha(quantos + 1).deitem, u"AAA RENOMEADO"_s) << "with the values it has now";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A product another terminal changed after the load is asked about before
// the save writes over it: "Não" keeps that terminal's price and saves the
// others, "Sim" writes the list's values over it.
TEST_P(ProductScreenTest, PriceFormationAsksBeforeWritingOverAnotherTerminalsChange)
{
    const struct
    {
        const char *resposta;
        const char *precoDaFarinha;
        int formacoesDaFarinha;
    } casos[] = {{"Não", "10.5", 0}, {"Sim", "14", 1}};
    // The cake made of the flour would take a price of its own from it.
    db().command(u"DELETE FROM T_FORMULAS"_s);
    for (const auto &k : casos) {
        SCOPED_TRACE(k.resposta);
        db().command(u"DELETE FROM T_FORMACAO"_s);
        db().command(u"UPDATE T_ITENS SET PRECO = 10 WHERE CDITEM = 10"_s);
        db().command(u"UPDATE T_ITENS SET PRECO = 30 WHERE CDITEM = 20"_s);
        stock::TForm_FormaPreco f(contexto);
        f.show();
        caixas.clear();
        caixas.answer(u"Não"_s);
        f.BitBtn1->click();
        ASSERT_EQ(f.qview->rowCount(), 2);
        ASSERT_EQ(f.qview->Linha(1).cditem, 10);
        f.qview->Linha(0).preco = Currency::fromInt(33);
        f.qview->Linha(1).preco = Currency::fromInt(14);
        db().command(u"UPDATE T_ITENS SET PRECO = 10.5 WHERE CDITEM = 10"_s);
        caixas.answer(u"Sim"_s);
        caixas.answer(QString::fromUtf8(k.resposta));
        caixas.answer(u"Não"_s);
        f.BitBtn4->click();
        ASSERT_EQ(caixas.shown().size(), 4);
        EXPECT_EQ(caixas.texts().at(2), u"Os produtos 10 foram alterados em outro terminal depois de carregados e não "
                                         "foram gravados.\nDeseja gravar os valores desta tela sobre eles?"_s);
        EXPECT_EQ(caixas.shown().at(2).kind, DialogRequest::Kind::Pergunta);
        EXPECT_EQ(caixas.texts().last(), u"Deseja imprimir essa formação de preços?"_s);
        EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s),
                  *Currency::parseInvariant(QString::fromLatin1(k.precoDaFarinha)));
        EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 20"_s), Currency::fromInt(33)) << "the other saved";
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO WHERE CDITEM = 10"_s), k.formacoesDaFarinha);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO WHERE CDITEM = 20"_s), 1);
        EXPECT_FALSE(f.qview->aberto());
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Each product the invoice appends is posted as it comes, the column the
// grid's cursor stands in deciding what was edited: from the margin the
// sale price goes up to the tenth; anywhere else only the minimum price and
// the derived costs follow the calculated price.
TEST_P(ProductScreenTest, PriceFormationInvoiceRowsArePostedAsTheyAreAppended)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, CODCST, "
                 "ATIVOSN, CDFOR) VALUES (30, 1, 'SAL', 'KG', 1.2, 2, 3, 2.5, '000', 'S', 5)"_s);
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (600, 1, 5, '777', 1)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (600, 1, 1, 30, 1)"_s);
    // The salt as loaded: margin 3 × 100 / 2 − 100 = 50, its minimum 2,5 of
    // 3 is 16,6667 % below; the calculated price is 1,2 × 1,5 = 1,80.
    const struct
    {
        const char *regra;
        const char *coluna; // where the cursor stands; none: no load yet
        const char *preco, *minimo;
    } casos[] = {
        {"no load yet: no column", nullptr, "3", "1.5"},
        {"the purchase value's column", "valcmp", "3", "1.5"},
        {"the margin's column", "margem", "1.8", "1.5"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        stock::TForm_FormaPreco f(contexto);
        f.show();
        const int coluna = k.coluna ? stock::ModeloDaFormacao::ColunaDoCampo(QString::fromLatin1(k.coluna)) : -1;
        if (k.coluna) {
            f.Edit2->setText(u"20"_s);
            f.BitBtn1->click();
            ASSERT_EQ(f.qview->rowCount(), 1);
            f.DBGrid1->setCurrentIndex(f.qview->index(0, coluna));
        }
        f.PreencherComNota(5, u"777"_s);
        ASSERT_EQ(f.qview->Linha(f.qview->rowCount() - 1).cditem, 30);
        const stock::LinhaDaFormacao &sal = f.qview->Linha(f.qview->rowCount() - 1);
        EXPECT_EQ(sal.margem, Currency::fromInt(50));
        EXPECT_EQ(sal.preco, *Currency::parseInvariant(QString::fromLatin1(k.preco)));
        EXPECT_EQ(sal.precomin, *Currency::parseInvariant(QString::fromLatin1(k.minimo)))
            << "1,80 less 16,6667 %, up to the tenth";
        EXPECT_EQ(sal.custo, *Currency::parseInvariant(u"1.2")) << "the purchase cost";
        EXPECT_EQ(sal.nprecomin, *Currency::parseInvariant(u"2.5")) << "the load-time copy stays";
        EXPECT_EQ(f.DBGrid1->currentIndex().row(), 0);
        if (k.coluna)
            EXPECT_EQ(f.DBGrid1->currentIndex().column(), coluna);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "F9" equalises every stored number of the list, also those the grid
// only shows ("Saldo", "Custo Anterior"); a calculated column is refused.
TEST_P(ProductScreenTest, PriceFormationEqualisesTheNumbersTheGridOnlyShows)
{
    stock::TForm_FormaPreco f(contexto);
    ASSERT_NO_FATAL_FAILURE(formacaoComTudo(f));
    ASSERT_EQ(f.qview->Linha(1).ncusto, Currency::fromInt(5));
    ASSERT_EQ(f.qview->Linha(1).saldo, Currency::fromInt(7));
    ASSERT_EQ(f.qview->Linha(0).ncusto, Currency::fromInt(12));
    ASSERT_EQ(f.qview->Linha(0).saldo, Currency());
    f.DBGrid1->setFocus();
    const struct
    {
        const char *campo;
        Currency stock::LinhaDaFormacao::*membro;
        Currency esperado; // the flour's, the row F9 is pressed on
    } casos[] = {
        {"ncusto", &stock::LinhaDaFormacao::ncusto, Currency::fromInt(5)},
        {"Saldo", &stock::LinhaDaFormacao::saldo, Currency::fromInt(7)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        const int coluna = stock::ModeloDaFormacao::ColunaDoCampo(QString::fromLatin1(c.campo));
        f.DBGrid1->setCurrentIndex(f.qview->index(1, coluna));
        QTest::keyClick(f.DBGrid1, Qt::Key_F9);
        EXPECT_EQ(f.qview->Linha(0).*c.membro, c.esperado);
        EXPECT_EQ(f.qview->Linha(1).*c.membro, c.esperado);
        EXPECT_EQ(f.DBGrid1->currentIndex().row(), 1);
    }
    EXPECT_TRUE(caixas.texts().size() == 1) << "no refusal for a number";
    const Currency custoLiquido = f.qview->Linha(0).Calculo(f.qview->modo).CustoLiq;
    f.DBGrid1->setCurrentIndex(f.qview->index(1, stock::ModeloDaFormacao::ColunaDoCampo(u"_e"_s)));
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F9);
    EXPECT_EQ(caixas.texts().last(), u"Este campo não é válido!"_s);
    EXPECT_EQ(f.qview->Linha(0).Calculo(f.qview->modo).CustoLiq, custoLiquido);

    // The cake's previous cost equalised is what its save keeps as the old
    // cost; the product itself was not changed by anyone since the load.
    const qsizetype vistas = caixas.shown().size();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    f.BitBtn4->click();
    ASSERT_EQ(caixas.shown().size(), vistas + 2);
    EXPECT_EQ(caixas.texts().last(), u"Deseja imprimir essa formação de preços?"_s) << "no question of another terminal";
    EXPECT_EQ(valor(u"SELECT OLDCUSTO FROM T_ITENS WHERE CDITEM = 20"_s), Currency::fromInt(5));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO"_s), 2);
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

// The limit stops what is typed past it, as a maximum length does: typing
// into a full text, or into one that came longer than the limit, loses none
// of its end.
TEST_P(ProductScreenTest, TheItemTextsLimitRefusesTypingAndKeepsTheTextsEnd)
{
    stock::TF_InfDetProd t;
    t.setTag(1);
    t.setSomenteLeitura(false);
    t.setLimite(12);
    modais.expect([&t](QWidget *) {
        t.Memo1->setFocus();
        t.Memo1->moveCursor(QTextCursor::Start);
        QTest::keyClick(t.Memo1, Qt::Key_X);
        EXPECT_EQ(t.Memo1->toPlainText(), u"NOTA DO ITEM"_s) << "full: the key is not taken";
        t.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(t.Memo1, Qt::Key_Backspace);
        QTest::keyClicks(t.Memo1, u"mz"_s);
        EXPECT_EQ(t.Memo1->toPlainText(), u"NOTA DO ITEM"_s) << "room for one letter";
        QTextCursor c = t.Memo1->textCursor();
        c.setPosition(5);
        t.Memo1->setTextCursor(c);
        QTest::keyClick(t.Memo1, Qt::Key_Delete);
        QTest::keyClicks(t.Memo1, u"na"_s);
        EXPECT_EQ(t.Memo1->toPlainText(), u"NOTA NO ITEM"_s) << "typed in the middle";
        QTest::keyClick(t.Memo1, Qt::Key_Escape);
    });
    t.execute(u"NOTA DO ITEM"_s);
    EXPECT_EQ(t.campos().obsit, u"NOTA NO ITEM"_s);

    // A text that came longer than the limit: typing adds nothing, and
    // what it held is written back whole.
    stock::TF_InfDetProd p;
    p.setTag(7);
    p.setSomenteLeitura(false);
    p.setLimite(10);
    p.setProperty("descricao", u"BOLO"_s);
    modais.expect([&p](QWidget *) {
        p.Memo1->setFocus();
        QTextCursor c = p.Memo1->textCursor();
        c.setPosition(4);
        p.Memo1->setTextCursor(c);
        QTest::keyClick(p.Memo1, Qt::Key_Y);
        EXPECT_EQ(p.Memo1->toPlainText(), u"COM COBERTURA DE CHOCOLATE"_s);
        QTest::keyClick(p.Memo1, Qt::Key_Escape);
    });
    p.execute(u"COM COBERTURA DE CHOCOLATE"_s);
    EXPECT_EQ(p.campos().obs, u"COM COBERTURA DE CHOCOLATE"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Pasted text takes only the room the limit leaves, in place of what was
// selected, upper-cased; the text around it is kept.
TEST_P(ProductScreenTest, TheItemTextsLimitTakesOnlyWhatFitsOfAPaste)
{
    stock::TF_InfDetProd t;
    t.setTag(2);
    t.setSomenteLeitura(false);
    t.setLimite(12);
    modais.expect([&t](QWidget *) {
        t.Memo1->setFocus();
        t.Memo1->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(u"em xyz"_s);
        QTest::keyClick(t.Memo1, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(t.Memo1->toPlainText(), u"NOTA DO ITEM"_s) << "two letters of six fit";
        EXPECT_EQ(t.Memo1->textCursor().position(), 12);
        QTextCursor c = t.Memo1->textCursor();
        c.setPosition(5);
        c.setPosition(7, QTextCursor::KeepAnchor);
        t.Memo1->setTextCursor(c);
        QGuiApplication::clipboard()->setText(u"da nova"_s);
        QTest::keyClick(t.Memo1, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(t.Memo1->toPlainText(), u"NOTA DA ITEM"_s) << "in place of the selection, as much as fits";
        EXPECT_EQ(t.Memo1->textCursor().position(), 7);
        QTest::keyClick(t.Memo1, Qt::Key_Escape);
    });
    t.execute(u"NOTA DO IT"_s);
    EXPECT_EQ(t.campos().obsit, u"NOTA DA ITEM"_s);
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
    QStringList linha, titulos;
    for (int c = 0; c < d.DBGrid1->columnCount(); ++c) {
        linha << d.DBGrid1->item(0, c)->text();
        titulos << d.DBGrid1->horizontalHeaderItem(c)->text();
    }
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Produto"_s, u"UND"_s, u"QTDE"_s, u"Preço"_s, u"LOC"_s}));
    EXPECT_EQ(linha, (QStringList{u"10"_s, u"FARINHA"_s, u"KG"_s, u"2,00"_s, u"9,50"_s, u"3"_s}))
        << "the raw material, its unit, quantity, price and the proposal's stock company";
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

// A product whose sub-group belongs to another group, or whose family to
// another sub-group, shows them and is saved with them as they were; the
// lists stay restricted to the record's group and sub-group.
TEST_P(ProductScreenTest, ASubGroupOutsideItsGroupIsShownAndSavedUnchanged)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'BEBIDAS'), (2, 'MASSAS')"_s);
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (5, 1, 'REFRIGERANTES'), (6, 2, 'SECAS')"_s);
    db().command(u"INSERT INTO T_FAMILIAIT (CDFAMIT, DEFAMIT, CDSBGRUIT) VALUES (8, 'LATAS', 5), (9, 'PACOTES', 6)"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 2, SUBGRU = 5, FAMILIAIT = 9 WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 2, SUBGRU = 6, FAMILIAIT = 8 WHERE CDITEM = 20"_s);
    const struct
    {
        int codigo;
        const char *subgrupo, *familia;
        int subgru, familiait;
    } casos[] = {{10, "REFRIGERANTES", "PACOTES", 5, 9}, {20, "SECAS", "LATAS", 6, 8}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.codigo);
        caixas.clear();
        auto f = abrir(k.codigo);
        EXPECT_EQ(f->DBLookupComboBox2->currentText(), u"MASSAS"_s);
        EXPECT_EQ(f->DBLookupComboBox4->currentText(), QString::fromUtf8(k.subgrupo));
        EXPECT_EQ(f->DBLookupComboBox5->currentText(), QString::fromUtf8(k.familia));
        QStringList subgrupos;
        for (int i = 0; i < f->DBLookupComboBox4->count(); ++i)
            subgrupos << f->DBLookupComboBox4->itemText(i);
        EXPECT_TRUE(subgrupos.contains(u"SECAS"_s)) << subgrupos.join(u'|').toStdString();
        caixas.answer(u"Sim"_s);
        f->BitBtn2->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Deseja salvar alterações?"_s});
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ? AND CDGRUIT = 2 AND SUBGRU = ? AND FAMILIAIT = ?"_s,
                         {k.codigo, k.subgru, k.familiait}),
                  1);
        EXPECT_EQ(f->DBLookupComboBox4->currentText(), QString::fromUtf8(k.subgrupo)) << "reloaded as saved";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The import takes the totals as their labels show them, in cents.
TEST_P(ProductScreenTest, ImportedPricesAreTheTotalsAsShown)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    kitDoce();
    auto f = abrir(36);
    const QStringList totais{f->lbtotalcompra->text(), f->lbtotalcusto->text(), f->lbtotalPreco->text(),
                             f->lbtotalmin->text(), f->lbtotalatac->text()};
    EXPECT_EQ(totais, (QStringList{u"1,06"_s, u"1,67"_s, u"2,28"_s, u"2,07"_s, u"1,99"_s}))
        << "half of 2,11, 3,33, 4,55, 4,13 and 3,97";
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    f->BtnImp->click();
    const QStringList precos{f->DBEdit1->text(), f->dbedit62->text(), f->DBEdit60->text(), f->DBEdit61->text(),
                             f->DBEdit12->text()};
    EXPECT_EQ(precos, totais) << "Valor Compra, Custo, Valor Venda, Preço mínimo, Preço atacado";
    EXPECT_EQ(f->DBEdit3->text(), u"36,53"_s) << "2,28 × 100 / 1,67 − 100";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The import writes the prices, so it is open only to whoever may change
// them: with the final page but without the prices right it stays
// disabled, whether the product is loaded composite, ticked composite or
// the page is selected again, and nothing changes; with the right it works.
TEST_P(ProductScreenTest, TheImportNeedsThePricesRight)
{
    kitDoce();
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "with the prices right" : "without the prices right");
        contexto.habilitados = {u"ExibirGuiaPaginaFinal"_s};
        if (direito)
            contexto.habilitados << u"EstoquecadastrodeProdutosAlterar1"_s;
        auto f = abrir(36);
        ASSERT_GE(f->PageControl1->indexOf(f->TabSheet3), 0);
        EXPECT_EQ(f->BtnImp->isEnabled(), direito) << "loaded composite";
        f->PageControl1->setCurrentWidget(f->TabSheet2);
        EXPECT_EQ(f->BtnImp->isEnabled(), direito) << "the final page selected";
        f->dbChkPedComp->click();
        f->dbChkPedComp->click();
        EXPECT_EQ(f->BtnImp->isEnabled(), direito) << "composition ticked again";
        f->BtnImpClick();
        const QStringList precos{f->DBEdit1->text(), f->dbedit62->text(), f->DBEdit60->text(), f->DBEdit61->text(),
                                 f->DBEdit12->text()};
        EXPECT_EQ(precos, direito ? QStringList({u"1,06"_s, u"1,67"_s, u"2,28"_s, u"2,07"_s, u"1,99"_s})
                                  : QStringList({u"1,00"_s, u"2,00"_s, u"9,00"_s, u"8,00"_s, u"7,00"_s}));
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A composite product copied by emptying its code is a new product: for a
// user without the prices right its prices and their import open together,
// and the import fills them from the formula.
TEST_P(ProductScreenTest, ACopiedCompositeOpensItsPricesAndTheirImportTogether)
{
    kitDoce();
    contexto.habilitados = {u"ExibirGuiaPaginaFinal"_s};
    auto f = abrir(36);
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    EXPECT_FALSE(f->gbPrecos->isEnabled());
    EXPECT_FALSE(f->BtnImp->isEnabled());
    f->PageControl1->setCurrentWidget(f->TabSheet1);
    esvaziarCodigo(*f);
    EXPECT_TRUE(f->gbPrecos->isEnabled());
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    EXPECT_TRUE(f->gbPrecos->isEnabled());
    EXPECT_TRUE(f->BtnImp->isEnabled());
    f->BtnImp->click();
    const QStringList precos{f->DBEdit1->text(), f->dbedit62->text(), f->DBEdit60->text(), f->DBEdit61->text(),
                             f->DBEdit12->text()};
    EXPECT_EQ(precos, QStringList({u"1,06"_s, u"1,67"_s, u"2,28"_s, u"2,07"_s, u"1,99"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Importar Preços da Formulação" on the final page follows "Pede
// Composição" as it is ticked, and the other boxes of its handler
// ("Serviço" among them) show it again after a load hid it.
TEST_P(ProductScreenTest, TheImportButtonFollowsTheCompositionBox)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    auto f = abrir(10);
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    EXPECT_FALSE(f->BtnImp->isHidden());
    EXPECT_FALSE(f->BtnImp->isEnabled()) << "not a composite product";
    f->dbChkPedComp->click();
    ASSERT_GE(f->PageControl1->indexOf(f->TabSheet3), 0);
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    EXPECT_TRUE(f->BtnImp->isEnabled()) << "ticked, though not saved yet";
    f->dbChkPedComp->click();
    f->PageControl1->setCurrentWidget(f->TabSheet1);
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    EXPECT_FALSE(f->BtnImp->isEnabled()) << "unticked";

    // A composite product saved without rows: the reload hides the button;
    // a click on "Serviço" shows it again, since the product is composite.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MATPRIMA, ITPRODSN, ATIVOSN, CODCST) VALUES (37, 1, 'CESTA', 'UN', 1, 2, 9, 8, 7, 'N', 'S', 'S', "
                 "'000')"_s);
    auto g = abrir(37);
    g->PageControl1->setCurrentWidget(g->TabSheet2);
    caixas.answer(u"Sim"_s);
    g->BitBtn2->click();
    ASSERT_EQ(caixas.texts(), QStringList{u"Deseja salvar alterações?"_s});
    ASSERT_TRUE(g->BtnImp->isHidden()) << "no formula rows";
    auto *servico = g->findChild<QCheckBox *>(u"DBCheckBox7"_s);
    ASSERT_TRUE(servico);
    servico->click();
    EXPECT_FALSE(g->BtnImp->isHidden());
    EXPECT_TRUE(g->BtnImp->isEnabled());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The invoice description is entered with the caret after its text, so
// what is typed goes on at its end.
TEST_P(ProductScreenTest, TheInvoiceDescriptionIsEnteredAtItsEnd)
{
    contexto.habilitados << u"HabDescFat"_s;
    db().command(u"UPDATE T_ITENS SET DEFAT = 'FARINHA DE TRIGO' WHERE CDITEM = 10"_s);
    auto f = abrir(10);
    ASSERT_EQ(f->DBMemo1->toPlainText(), u"FARINHA DE TRIGO"_s);
    f->DBMemo1->moveCursor(QTextCursor::Start);
    f->DBEdit44->setFocus();
    f->DBMemo1->setFocus();
    QTest::keyClicks(f->DBMemo1, u" ESPECIAL"_s);
    EXPECT_EQ(f->DBMemo1->toPlainText(), u"FARINHA DE TRIGO ESPECIAL"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Passing through the raw material's quantity with the keyboard keeps the
// rows as they are: the field shows the quantity of the row it edits, and
// after a row is entered the next entry is a new row, never the last one.
TEST_P(ProductScreenTest, TabbingThroughTheQuantityKeepsTheFormulaRows)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MATPRIMA, ATIVOSN) VALUES (12, 1, 'ACUCAR', 'KG', 3, 4, 6, 5, 0, 'S', 'S')"_s);
    auto f = abrir(20);
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    digitar(f->DBEdit16, u"12"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    digitar(f->DBEdit19, u"3"_s);
    ASSERT_EQ(QApplication::focusWidget(), f->DBEdit16);
    f->DBEDIT17->setText(u"ACUCAR"_s); // the description of the row just entered
    f->DBEdit19->setFocus();
    f->DBEdit16->setFocus();
    const auto tab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    tab(); // to the description
    EXPECT_TRUE(f->DBEDIT17->text().isEmpty()) << "entering the code started a new row";
    tab(); // to the unit
    tab(); // to the quantity
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdit19);
    tab(); // and on
    ASSERT_EQ(f->DBGrid1->rowCount(), 2) << "the row just entered stays";
    EXPECT_EQ(f->DBGrid1->item(1, 3)->text(), u"3,00"_s);
    EXPECT_EQ(f->lbtotalPreco->text(), u"38,00"_s) << "2 × 10 + 3 × 6";

    // A row chosen in the grid lends the field its quantity.
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, 0);
    f->DBEdit19->setFocus();
    EXPECT_EQ(f->DBEdit19->text(), u"2"_s);
    tab();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBGrid1->item(0, 3)->text(), u"2,00"_s);
    EXPECT_EQ(f->lbtotalPreco->text(), u"38,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The unit field shows the unit of the formula row it edits; one typed in
// it is the row's unit and is saved with the formula.
TEST_P(ProductScreenTest, TheUnitFieldSetsTheRawMaterialsUnit)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MATPRIMA, ATIVOSN) VALUES (12, 1, 'ACUCAR', 'KG', 3, 4, 6, 5, 0, 'S', 'S')"_s);
    auto f = abrir(20);
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    digitar(f->DBEdit16, u"12"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBEdit18->text(), u"KG"_s);
    digitar(f->DBEdit19, u"2"_s);
    // The row chosen in the grid, its unit typed over.
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, 0);
    EXPECT_EQ(f->DBEdit18->text(), u"KG"_s) << "the first row's own unit";
    f->DBGrid1->setCurrentCell(1, 0);
    digitar(f->DBEdit18, u"SC"_s);
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdit19) << "Enter in the unit moves on";
    EXPECT_EQ(f->DBGrid1->item(1, 2)->text(), u"SC"_s);
    EXPECT_EQ(f->DBEdit19->text(), u"2"_s);
    QTest::keyClick(f->DBEdit19, Qt::Key_Return);
    caixas.answer(u"Sim"_s);
    f->BitBtn2->click();
    ASSERT_EQ(caixas.texts(), QStringList{u"Deseja salvar alterações?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = 20 AND MATPRIMA = 12 AND UNDMP = 'SC' AND QTDEMP = 2"_s),
              1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = 20 AND MATPRIMA = 10 AND UNDMP = 'KG'"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A composite product saved in a store where its raw material has no
// balance row keeps that raw material in its formula: the register shows
// the row and the save writes it again.
TEST_P(ProductScreenTest, ASaveInAStoreWithoutTheRawMaterialsBalanceKeepsTheFormula)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO, CIDEMP, ESTEMP, MATRIZ) VALUES "
                 "(4, 'LOJA QUATRO', 'NOVA', 'MANAUS', 'AM', 'N')"_s);
    db().command(u"DELETE FROM T_SALDOIT WHERE CDEMP = 4"_s);
    contexto.empresa.SetCDEMP(4);
    contexto.habilitados << u"cadprodutoAlterarDesc"_s;
    auto f = abrir(20);
    ASSERT_EQ(f->DBEdit44->text(), u"BOLO"_s);
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1) << "the flour, though store 4 holds no balance of it";
    if (f->DBGrid1->rowCount() > 0)
        EXPECT_EQ(f->DBGrid1->item(0, 1)->text(), u"FARINHA"_s);
    digitar(f->DBEdit44, u"BOLO DE FUBA"_s);
    caixas.answer(u"Sim"_s);
    f->BitBtn2->click();
    ASSERT_EQ(caixas.texts(), QStringList{u"Deseja salvar alterações?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 20 AND DEITEM = 'BOLO DE FUBA'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = 20 AND EMPITEM = 1 AND MATPRIMA = 10 AND QTDEMP = 2"_s),
              1)
        << "the formula as it was";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The supplier's company a product was saved with stays when the supplier
// is not found under the company of "Cadastro", and is never the one of the
// product shown before.
TEST_P(ProductScreenTest, TheSuppliersCompanyIsKeptWhenItsSupplierIsNotShown)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, FANT) VALUES (12, 1, 'MOINHO NORTE', 'MOINHO'), "
                 "(13, 2, 'ATACADO LESTE', 'LESTE')"_s);
    db().command(u"UPDATE T_ITENS SET CDFOR = 12, EMPFOR = 1 WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET CDFOR = 13, EMPFOR = 2 WHERE CDITEM = 20"_s);
    auto f = abrir(10);
    EXPECT_EQ(f->lbFornecedor->text(), u"MOINHO NORTE"_s);
    digitar(f->DBEdit43, u"20"_s);
    ASSERT_EQ(f->DBEdit44->text(), u"BOLO"_s);
    EXPECT_EQ(f->lbFornecedor->text(), QString()) << "supplier 13 is one of company 2";
    caixas.answer(u"Sim"_s);
    f->BitBtn2->click();
    ASSERT_EQ(caixas.texts(), QStringList{u"Deseja salvar alterações?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 20 AND CDFOR = 13 AND EMPFOR = 2"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10 AND CDFOR = 12 AND EMPFOR = 1"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Leaving "Preço atacado" spares the next exit of the wholesale markup in
// that record only: the next product loaded recomputes its wholesale price.
TEST_P(ProductScreenTest, TheWholesalePricesMarkStaysWithItsRecord)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    auto f = abrir(10);
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    f->DBEdit12->setFocus();
    f->DBEdit60->setFocus(); // left "Preço atacado" for another field
    digitar(f->DBEdit43, u"20"_s);
    ASSERT_EQ(f->DBEdit44->text(), u"BOLO"_s);
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    digitar(f->DBEdit13, u"50"_s);
    EXPECT_EQ(f->DBEdit12->text(), u"18,00"_s) << "12,00 × 1,5";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The unit and quantity fields always show the formula row the grid points
// at: after another product is loaded or a row is deleted, passing through
// them changes no row.
TEST_P(ProductScreenTest, TheUnitAndQuantityFollowTheRowShownAfterALoadOrADelete)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MATPRIMA, ITPRODSN, ATIVOSN, CODCST) VALUES (12, 1, 'ACUCAR', 'KG', 3, 4, 6, 5, 0, 'S', 'N', 'S', "
                 "'000'), (36, 1, 'KIT DOCE', 'UN', 1, 2, 9, 8, 7, 'N', 'S', 'S', '000')"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDEMP, CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV) "
                 "VALUES (1, 36, 1, 'UN', 12, 0.5, 'SC', 1, 'KIT DOCE'), (1, 36, 1, 'UN', 10, 3, 'LT', 1, 'KIT DOCE')"_s);
    const auto tab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    const auto passarPelosCampos = [&](stock::Tf_CadPro &f) {
        f.PageControl1->setCurrentWidget(f.TabSheet3);
        f.DBEdit16->setFocus();
        tab(); // the description
        tab(); // the unit
        tab(); // the quantity
        ASSERT_EQ(QApplication::focusWidget(), f.DBEdit19);
        tab(); // and on
    };
    auto f = abrir(20);
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, 0);
    ASSERT_EQ(f->DBEdit19->text(), u"2"_s) << "the flour of the cake";

    digitar(f->DBEdit43, u"36"_s);
    ASSERT_EQ(f->DBEdit44->text(), u"KIT DOCE"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    const int atual = f->DBGrid1->currentRow();
    ASSERT_GE(atual, 0);
    EXPECT_EQ(f->DBEdit18->text(), f->DBGrid1->item(atual, 2)->text());
    EXPECT_EQ(f->DBEdit19->text(), atual == 0 ? u"0,5"_s : u"3"_s);
    passarPelosCampos(*f);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBGrid1->item(0, 2)->text(), u"SC"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 3)->text(), u"0,50"_s);
    EXPECT_EQ(f->DBGrid1->item(1, 2)->text(), u"LT"_s);
    EXPECT_EQ(f->DBGrid1->item(1, 3)->text(), u"3,00"_s);

    // The sugar deleted: the flour is the row shown, with its own unit and quantity.
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, 0);
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBEdit18->text(), u"LT"_s);
    EXPECT_EQ(f->DBEdit19->text(), u"3"_s);
    passarPelosCampos(*f);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 2)->text(), u"LT"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 3)->text(), u"3,00"_s);
    caixas.answer(u"Sim"_s);
    f->BitBtn2->click();
    ASSERT_EQ(caixas.texts(), QStringList{u"Deseja salvar alterações?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = 36"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = 36 AND MATPRIMA = 10 AND QTDEMP = 3 AND UNDMP = 'LT'"_s),
              1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = 20 AND MATPRIMA = 10 AND QTDEMP = 2 AND UNDMP = 'KG'"_s),
              1)
        << "the cake's formula untouched";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A new record, by "Novo" or by a code that finds nothing, holds no formula:
// neither the grid nor its totals show the rows of the product before, and
// a save writes none of them to the new product.
TEST_P(ProductScreenTest, ANewRecordShowsAndSavesNoFormulaOfTheProductBefore)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s
                         << u"cadprodutoAlterarDesc"_s;
    {
        auto f = abrir(20);
        ASSERT_EQ(f->DBGrid1->rowCount(), 1);
        ASSERT_EQ(f->lbtotalPreco->text(), u"20,00"_s);
        f->BitBtn1->click();
        f->dbChkPedComp->click();
        ASSERT_GE(f->PageControl1->indexOf(f->TabSheet3), 0);
        EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "Novo";
        const QStringList totais{f->lbtotalcompra->text(), f->lbtotalcusto->text(), f->lbtotalPreco->text(),
                                 f->lbtotalmin->text(), f->lbtotalatac->text()};
        EXPECT_EQ(totais, QStringList(5, u"0,00"_s));
    }
    auto f = abrir(20);
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit43, u"999"_s);
    ASSERT_EQ(caixas.texts(), QStringList{u"Produto não encontrado pode ter sido cadastrado em outra empresa!!!"_s});
    EXPECT_EQ(f->PageControl1->indexOf(f->TabSheet3), -1) << "no composite product shown";
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    EXPECT_EQ(f->lbtotalPreco->text(), u"0,00"_s);
    digitar(f->DBEdit44, u"PAO DOCE"_s);
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    Redigitar(f->dbedit62, u"5"_s);
    Redigitar(f->DBEdit60, u"10"_s);
    Redigitar(f->DBEdit61, u"9"_s);
    caixas.answer(u"Sim"_s);
    f->BitBtn2->click();
    ASSERT_EQ(caixas.texts().last(), u"Deseja salvar alterações?"_s);
    const int novo = contar(u"SELECT CDITEM FROM T_ITENS WHERE DEITEM = 'PAO DOCE'"_s);
    ASSERT_GT(novo, 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = ?"_s, {novo}), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = 20"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The rights over the description and the prices hold for a loaded
// product: after an unknown code the record is a new one, whose description
// and prices are typed whatever those rights, as after "Novo".
TEST_P(ProductScreenTest, AnUnknownCodeAfterALoadedProductLetsTheNewOneBeTyped)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s;
    auto f = abrir(20);
    ASSERT_EQ(f->DBEdit44->text(), u"BOLO"_s);
    ASSERT_FALSE(f->DBEdit44->isEnabled()) << "without the right the loaded description is kept";
    ASSERT_FALSE(f->gbPrecos->isEnabled()) << "without the right the loaded prices are kept";
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit43, u"999"_s);
    ASSERT_EQ(caixas.texts(), QStringList{u"Produto não encontrado pode ter sido cadastrado em outra empresa!!!"_s});
    EXPECT_TRUE(f->DBEdit44->isEnabled());
    EXPECT_TRUE(f->gbPrecos->isEnabled());
    Redigitar(f->DBEdit44, u"PAO DE QUEIJO"_s);
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    Redigitar(f->dbedit62, u"4"_s);
    Redigitar(f->DBEdit60, u"9"_s);
    Redigitar(f->DBEdit61, u"8"_s);
    salvarConfirmando(*f);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE DEITEM = 'PAO DE QUEIJO' AND CUSTO = 4 AND PRECO = 9 "
                     "AND PRECOMIN = 8"_s),
              1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 20 AND DEITEM = 'BOLO' AND PRECO = 30"_s), 1)
        << "the product shown before is left as it was";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Emptying the code of a loaded product makes the record a new product,
// which starts as a new product does: stock may not go negative, it is for
// sale, its formula is fixed, and no discount or base reduction is taken
// over from the product it was copied from. A new record keeps what was
// ticked in it when the empty code is merely passed through.
TEST_P(ProductScreenTest, EmptyingALoadedProductsCodeStartsANewProductsFlags)
{
    db().command(u"UPDATE T_ITENS SET NEGATIVO = 'S', ATIVOSN = 'N', FIXAFORM = 'N', ACEITADESC = 'S', "
                 "REDBASE_C = 'S' WHERE CDITEM = 10"_s);
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s
                         << u"cadprodutoAlterarDesc"_s;
    auto f = abrir(10);
    auto *fixa = qobject_cast<QCheckBox *>(f->campo(u"FIXAFORM"_s));
    ASSERT_TRUE(fixa);
    ASSERT_TRUE(f->DBCheckBox9->isChecked());
    ASSERT_FALSE(f->DBCheckBox10->isChecked());
    ASSERT_FALSE(fixa->isChecked());
    esvaziarCodigo(*f);
    EXPECT_FALSE(f->DBCheckBox9->isChecked()) << "Aceita negativo";
    EXPECT_TRUE(f->DBCheckBox10->isChecked()) << "Disponível para venda";
    EXPECT_TRUE(fixa->isChecked()) << "Fixar Fórmula";
    Redigitar(f->DBEdit44, u"FARINHA FINA"_s);
    salvarConfirmando(*f);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE DEITEM = 'FARINHA FINA' AND NEGATIVO = 'N' AND ATIVOSN = 'S' "
                     "AND FIXAFORM = 'S' AND ACEITADESC = 'N' AND REDBASE_C = 'N'"_s),
              1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10 AND NEGATIVO = 'S' AND ATIVOSN = 'N' "
                     "AND FIXAFORM = 'N' AND ACEITADESC = 'S' AND REDBASE_C = 'S'"_s),
              1)
        << "the product copied from is left as it was";

    // A new record: what was ticked stays when the empty code is left.
    f->BitBtn1->click();
    f->DBCheckBox9->click();
    ASSERT_TRUE(f->DBCheckBox9->isChecked());
    esvaziarCodigo(*f);
    EXPECT_TRUE(f->DBCheckBox9->isChecked());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A loaded product whose code is emptied is saved as a new product: a
// description it shares with another product, its own included, is refused
// as it is for a product typed from the start, and leaves the product shown
// before as it was.
TEST_P(ProductScreenTest, AnEmptiedCodeRefusesARepeatedDescription)
{
    contexto.habilitados << u"cadprodutoAlterarDesc"_s;
    auto f = abrir(10);
    ASSERT_EQ(f->DBEdit44->text(), u"FARINHA"_s);
    esvaziarCodigo(*f);
    caixas.clear();
    caixas.answer(u"OK"_s);
    Redigitar(f->DBEdit44, u"BOLO"_s);
    QTest::keyClick(f->DBEdit44, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Aviso item já cadastrado!!!"_s});
    EXPECT_TRUE(f->DBEdit44->text().isEmpty()) << "the screen starts a new product";
    EXPECT_TRUE(f->DBEdit43->text().isEmpty());
    EXPECT_EQ(f->coditem, 0);

    // Its own description, passed through unchanged, is a repeat as well.
    f = abrir(20);
    ASSERT_EQ(f->DBEdit44->text(), u"BOLO"_s);
    esvaziarCodigo(*f);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->DBEdit44->setFocus();
    QTest::keyClick(f->DBEdit44, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Aviso item já cadastrado!!!"_s});
    EXPECT_TRUE(f->DBEdit44->text().isEmpty());

    // A description of its own passes; the invoice description of the
    // product copied from stays as it was typed there.
    f = abrir(20);
    f->DBMemo1->setPlainText(u"BOLO DE FESTA"_s);
    esvaziarCodigo(*f);
    caixas.clear();
    Redigitar(f->DBEdit44, u"BOLO DE MILHO"_s);
    QTest::keyClick(f->DBEdit44, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(f->DBEdit44->text(), u"BOLO DE MILHO"_s);
    EXPECT_EQ(f->DBMemo1->toPlainText(), u"BOLO DE FESTA"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS"_s), 2) << "nothing written";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 20 AND DEITEM = 'BOLO'"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A formula row keeps the store it was recorded for (a store that serves
// it through a requisition, say), distinct from the raw material's owning
// company: a save of the product writes it back unchanged.
TEST_P(ProductScreenTest, AFormulaRowKeepsTheStoreItWasRecordedFor)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                 "MATPRIMA, ATIVOSN) VALUES (12, 1, 'ACUCAR', 'KG', 3, 4, 6, 5, 0, 'S', 'S')"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDEMP, CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV) "
                 "VALUES (3, 20, 1, 'UN', 12, 1.5, 'KG', 1, 'BOLO')"_s);
    auto f = abrir(20);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    caixas.answer(u"Sim"_s);
    f->BitBtn2->click();
    ASSERT_EQ(caixas.texts(), QStringList{u"Deseja salvar alterações?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = 20 AND EMPITEM = 1 AND MATPRIMA = 12 AND CDEMP = 3 "
                     "AND EMPITEMMP = 1 AND QTDEMP = 1.5"_s),
              1)
        << "store 3, not the raw material's owning company 1";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = 20 AND MATPRIMA = 10 AND CDEMP = 1"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// In a store of another city the formula's totals, and the prices imported
// from them, are worked out of the raw materials' prices of that city, as
// for a raw material typed in there.
TEST_P(ProductScreenTest, ABranchCitysFormulaTotalsAreOfItsOwnPrices)
{
    contexto.habilitados << u"ExibirGuiaPaginaFinal"_s << u"EstoquecadastrodeProdutosAlterar1"_s;
    const struct
    {
        const char *regra;
        int empresa;
        QStringList totais; // Compra, Custo, Preço, Mínimo, Atacado
    } casos[] = {
        {"head office: the flour's own prices, twice", 1, {u"8,00"_s, u"10,00"_s, u"20,00"_s, u"18,00"_s, u"16,00"_s}},
        {"branch city: the flour's city prices, twice", 3, {u"9,00"_s, u"11,00"_s, u"22,00"_s, u"20,00"_s, u"18,00"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        contexto.empresa.SetCDEMP(k.empresa);
        auto f = abrir(20);
        ASSERT_EQ(f->DBGrid1->rowCount(), 1);
        const QStringList totais{f->lbtotalcompra->text(), f->lbtotalcusto->text(), f->lbtotalPreco->text(),
                                 f->lbtotalmin->text(), f->lbtotalatac->text()};
        EXPECT_EQ(totais, k.totais);
        f->PageControl1->setCurrentWidget(f->TabSheet2);
        f->BtnImp->click();
        const QStringList precos{f->DBEdit1->text(), f->dbedit62->text(), f->DBEdit60->text(), f->DBEdit61->text(),
                                 f->DBEdit12->text()};
        EXPECT_EQ(precos, k.totais);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(ProductScreenTest);

} // namespace
} // namespace vx::test
