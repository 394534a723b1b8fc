// The value cells of the stock grids: a "." typed in a quantity, a price or
// a minimum is its decimal comma ("2.5" is two and a half, not 25), and
// Enter puts the value down in the grid.

#include "core/shell/DireitosDoUsuario.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/Tf_MovEst.h"
#include "stock/forms/Tf_TransfLojas.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDasGradesDoEstoqueTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    void conectado() override
    {
        contexto.empresa.SetAPELIDO(u"CENTRO"_s);
        db().command(u"INSERT INTO T_USERE (CODUSU, CODEMP) VALUES ('CAIXA1', 1), ('CAIXA1', 2)"_s);
    }
    void mostrar(QWidget &tela)
    {
        caixas.setDefaultAnswer(u"OK"_s);
        tela.show();
        QApplication::setActiveWindow(&tela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela)) << "the screen never became the active window";
    }
    // A row typed into the current cell of `grade`: the cell's text after it.
    QString digitarNaCelula(QWidget &tela, QTableWidget *grade, int linha, int coluna, const QString &digitado,
                            const char *regra)
    {
        grade->setCurrentCell(linha, coluna);
        EXPECT_TRUE(ConferirTeclas(&tela, caixas,
                                   {.regra = regra, .controle = grade->objectName(), .digitado = digitado,
                                    .foco = grade->objectName()}));
        return grade->item(linha, coluna) ? grade->item(linha, coluna)->text() : u"(no cell)"_s;
    }
};

TEST_P(TeclasDasGradesDoEstoqueTest, TheMovementsQuantityAndPriceTakeThePointAsTheComma)
{
    stock::Tf_MovEst f(contexto);
    ASSERT_NO_FATAL_FAILURE(mostrar(f));
    f.tipo->setCurrentIndex(0);
    f.edtItem->setFocus();
    QTest::keyClicks(f.edtItem, u"10"_s);
    QTest::keyClick(f.edtItem, Qt::Key_Return);
    ASSERT_EQ(f.grade->rowCount(), 1);
    EXPECT_EQ(digitarNaCelula(f, f.grade, 0, 1, u"2.5"_s, "a point in the quantity is its comma"), u"2,5"_s);
    EXPECT_EQ(digitarNaCelula(f, f.grade, 0, 1, u"3,25"_s, "the comma in the quantity itself"), u"3,25"_s);
    EXPECT_EQ(digitarNaCelula(f, f.grade, 0, 7, u"5.5"_s, "a point in the price is its comma"), u"5,50"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter moves along the header, the date going back to the document's
// number; Enter in the search box adds the line it finds and stays there.
TEST_P(TeclasDasGradesDoEstoqueTest, TheMovementsHeaderMovesOnAndItsSearchAddsTheLine)
{
    contexto.habilitados.insert(u"Transferenciaentrelojas1"_s);
    stock::Tf_MovEst f(contexto);
    ASSERT_NO_FATAL_FAILURE(mostrar(f));
    f.tipo->setCurrentIndex(0);
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem({u"edtNumDoc"_s, u"tipo"_s, u"cbemp"_s, u"data"_s});
    linhas.push_back({.regra = "Enter in the date goes back to the document's number", .controle = u"data"_s,
                      .foco = u"edtNumDoc"_s});
    // Tab walks the day, the month and the year before it leaves the date.
    linhas.push_back({.regra = "Tab out of the date goes back to the document's number", .controle = u"data"_s,
                      .teclas = {QKeyCombination(Qt::Key_Tab), QKeyCombination(Qt::Key_Tab),
                                 QKeyCombination(Qt::Key_Tab)},
                      .foco = u"edtNumDoc"_s});
    linhas.push_back({.regra = "Shift+Tab out of the date goes back to the document's number", .controle = u"data"_s,
                      .teclas = {QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)}, .foco = u"edtNumDoc"_s});
    linhas.push_back({.regra = "Enter in the department moves on", .controle = u"dep"_s, .foco = u"CheckBox1"_s});
    linhas.push_back({.regra = "Enter in the search box adds the line and stays", .controle = u"edtItem"_s,
                      .digitado = u"10"_s, .foco = u"edtItem"_s, .texto = u"10"_s});
    ConferirTabelaDeTeclas(&f, caixas, linhas);
    EXPECT_EQ(f.grade->rowCount(), 1);
    EXPECT_TRUE(f.edtItem->text().isEmpty());
    // A click elsewhere out of the date goes back to the number as well.
    f.data->setFocus();
    QTest::mouseClick(f.obs->viewport(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.edtNumDoc);
    // With the transfer ticked, Enter in a destination other than the
    // moving company moves on.
    QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
    ASSERT_TRUE(f.CheckBox1->isChecked());
    ASSERT_GT(f.ComboBox2->count(), 1);
    f.ComboBox2->setCurrentIndex(1);
    ASSERT_NE(f.ComboBox2->currentText(), f.cbemp->currentText());
    ConferirTabelaDeTeclas(&f, caixas,
                           {{.regra = "Enter in the destination moves on", .controle = u"ComboBox2"_s,
                             .foco = u"ChkDataSld"_s}});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasGradesDoEstoqueTest, TheMinimumStockTakesThePointAsTheComma)
{
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, true, {});
    stock::TF_PropItens f(contexto);
    f.setProperty("cditem", 10);
    f.setProperty("empitem", 1);
    f.setProperty("Tag", 1);
    ASSERT_NO_FATAL_FAILURE(mostrar(f));
    ASSERT_GE(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(digitarNaCelula(f, f.DBGrid1, 0, 6, u"2.5"_s, "a point in the minimum is its comma"), u"2,50"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasGradesDoEstoqueTest, TheTransferredQuantityTakesThePointAsTheComma)
{
    db().command(u"UPDATE T_EMP SET APELIDO = 'CENTRO SUL' WHERE CDEMP = 2"_s);
    stock::Tf_TransfLojas f(contexto);
    ASSERT_NO_FATAL_FAILURE(mostrar(f));
    f.btNova->click();
    f.emp2->setCurrentIndex(f.emp2->findText(u"002 - CENTRO SUL"_s));
    dialogos.resposta = u"10"_s;
    f.btMais->click();
    ASSERT_EQ(f.t_ven->rowCount(), 1);
    EXPECT_EQ(digitarNaCelula(f, f.t_ven, 0, 1, u"8.5"_s, "a point in the quantity is its comma"), u"8,5"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDasGradesDoEstoqueTest);

} // namespace
} // namespace vx::test
