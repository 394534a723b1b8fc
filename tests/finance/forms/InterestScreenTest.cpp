/*
 * Drives the interest and costs dialogs with clicks and keys, then compares the grid, the message
 * boxes and the T_REC rows with what was typed. The tests that change values insert titles first
 * and hand their codes to the dialog as one string, before showing it. Where the caller's notice
 * matters, a lambda counts the callbacks, so that a missing call and a repeated one both fail. The
 * theme test needs no titles and never shows its dialog.
 */
#include "tests/finance/ScreenFixture.h"

#include "core/db/Session.h"
#include "core/ui/TStyles.h"
#include "finance/forms/Tf_alterarJurosPorTitulo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class InterestScreenTest : public FinanceScreenTest
{
};

TEST_P(InterestScreenTest, OneRateForAllOrTitleByTitleAndTheCallerIsToldOnClose)
{
    // The arguments are number, sequence, value, due date and daily rate; the returned code is the
    // title's AUTOCOD. The due dates differ so that the grid order is fixed.
    const int a = titulo(30, 1, "100", QDate(2024, 4, 10), "0.1");
    const int b = titulo(30, 2, "100", QDate(2024, 5, 10), "0.1");
    const int c = titulo(31, 1, "100", QDate(2024, 3, 10), "0.1");
    finance::forms::Tf_alterarJurosPorTitulo f(contexto);
    // The codes go in as b, a, c, which is neither insertion nor due-date order, so the grid must
    // sort them itself: c (March), a (April), b (May).
    f.setStrCodAuto(u"%1, %2, %3, "_s.arg(b).arg(a).arg(c));
    f.setLbCliente(u"MARIA SOUZA"_s);
    int avisos = 0;
    f.setExecProcedure([&avisos] { ++avisos; });
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_EQ(f.grade->rowCount(), 3);
    EXPECT_EQ(f.grade->item(0, 0)->text(), u"31"_s) << "by due date";
    EXPECT_EQ(f.lbCliente->text(), u"MARIA SOUZA"_s);

    // The answer is set before the click because the message appears during it. No rate has been
    // typed yet, so the click is refused and "Cancelar" stays enabled.
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Percentual de Juros Invalido."_s});
    EXPECT_TRUE(f.btCancelar->isEnabled());

    // Title by title: the one under the cursor, and the cursor moves on.
    f.cbAplicar->setChecked(false);
    // Row 1 is title 30/1, the April one. Only its rate may become 0.25, and the cursor then moves
    // to row 2.
    f.grade->setCurrentCell(1, 0);
    digitar(f.edValorPercentual, u"0.25"_s);
    f.BitBtn1->click();
    EXPECT_FALSE(f.btCancelar->isEnabled()) << "after a change the caller is always told";
    EXPECT_EQ(f.grade->currentRow(), 2);
    EXPECT_EQ(rows(u"SELECT NRTIT, SEQTIT, JURDIA FROM T_REC ORDER BY VENTIT"_s),
              (QStringList{u"31|1|0.10"_s, u"30|1|0.25"_s, u"30|2|0.10"_s}));
    f.cbAplicar->setChecked(true);
    digitar(f.edValorPercentual, u"1"_s);
    f.BitBtn1->click();
    // Three titles at 1 give 3. Had only the current row been written, the sum would be 0.10 +
    // 0.25 + 1 = 1.35.
    EXPECT_EQ(money(u"SELECT SUM(JURDIA) FROM T_REC"_s), reais("3"));
    f.btFechar->click();
    // Two changes were applied, yet the caller is told once, on closing.
    EXPECT_EQ(avisos, 1);
}

// Esc and the window's close button leave like "Cancelar": before a change
// nothing is told; after one the caller is told, as "Fechar" would.
TEST_P(InterestScreenTest, LeavingByEscapeAfterAChangeStillTellsTheCaller)
{
    const int a = titulo(40, 1, "100", QDate(2024, 4, 10), "0.1");
    struct Caso
    {
        const char *regra;
        bool mudar;
        bool porTecla;
        int avisos;
    };
    // A new dialog and a new counter for each case keep one case's change from counting in the
    // next; the title itself is shared, so its 0.5 remains after the loop.
    for (const Caso &c : {Caso{"Esc before any change", false, true, 0}, Caso{"Esc after a change", true, true, 1},
                          Caso{"the window closed after a change", true, false, 1}}) {
        finance::forms::Tf_alterarJurosPorTitulo f(contexto);
        f.setStrCodAuto(u"%1, "_s.arg(a));
        int avisos = 0;
        f.setExecProcedure([&avisos] { ++avisos; });
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f)) << c.regra;
        if (c.mudar) {
            digitar(f.edValorPercentual, u"0.5"_s);
            f.BitBtn1->click();
            ASSERT_FALSE(f.btCancelar->isEnabled()) << c.regra;
        }
        // The key goes to the edit field, not to the form, so Escape must work while the user is
        // typing.
        if (c.porTecla)
            QTest::keyClick(f.edValorPercentual, Qt::Key_Escape);
        else
            f.close();
        EXPECT_FALSE(f.isVisible()) << c.regra;
        EXPECT_EQ(avisos, c.avisos) << c.regra;
    }
    EXPECT_EQ(money(u"SELECT JURDIA FROM T_REC"_s), reais("0.5"));
}

// The rate is kept to four places, as typed with a point or a comma; the
// grid shows it as "#0.00".
TEST_P(InterestScreenTest, TheRateIsWrittenToFourPlacesAndShownToTwo)
{
    const int a = titulo(41, 1, "100", QDate(2024, 4, 10), "0.1");
    const int b = titulo(41, 2, "100", QDate(2024, 5, 10), "0.2");
    finance::forms::Tf_alterarJurosPorTitulo f(contexto);
    f.setStrCodAuto(u"%1, %2, "_s.arg(a).arg(b));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.grade->item(1, 2)->text(), u"0,20"_s);
    // No row is chosen here: the change lands on row 0, where the cursor starts.
    f.cbAplicar->setChecked(false);
    digitar(f.edValorPercentual, u"0.1234"_s);
    EXPECT_EQ(f.edValorPercentual->text(), u"0,1234"_s);
    f.BitBtn1->click();
    EXPECT_EQ(f.grade->item(0, 2)->text(), u"0,12"_s);
    EXPECT_EQ(f.grade->item(1, 2)->text(), u"0,20"_s);
    // The grid's 0,12 is rounding for display only; the column must still hold 0.1234.
    EXPECT_EQ(money(u"SELECT JURDIA FROM T_REC WHERE AUTOCOD = ?"_s, {a}), reais("0.1234"));
    EXPECT_EQ(money(u"SELECT JURDIA FROM T_REC WHERE AUTOCOD = ?"_s, {b}), reais("0.2"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE DTSTA IS NULL AND USUSTA IS NULL"_s), 2)
        << "a rate change stamps neither date nor user";
}

// The costs dialog is the interest dialog over `custas`: its own words, its
// own refusal, the value written as money on every title or one by one.
TEST_P(InterestScreenTest, TheCostsDialogWritesTheCostsUnderItsOwnWords)
{
    const int a = titulo(30, 1, "100", QDate(2024, 4, 10));
    const int b = titulo(30, 2, "100", QDate(2024, 5, 10));
    finance::forms::Tf_alterarCustasPorTitulo f(contexto);
    f.setStrCodAuto(u"%1, %2, "_s.arg(b).arg(a));
    f.setLbCliente(u"MARIA SOUZA"_s);
    int avisos = 0;
    f.setExecProcedure([&avisos] { ++avisos; });
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), u"Alterar Custas"_s);
    EXPECT_EQ(f.cbAplicar->text(), u"Aplicar Custas Nos Título"_s);
    QStringList cabecalhos;
    for (int c = 0; c < f.grade->columnCount(); ++c)
        cabecalhos << f.grade->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalhos, (QStringList{u"Número do Título"_s, u"Sequência"_s, u"Custas"_s}));
    bool rotulo = false;
    for (const QLabel *l : f.findChildren<QLabel *>())
        rotulo = rotulo || l->text() == u"Valor da Custa"_s;
    EXPECT_TRUE(rotulo);

    caixas.answer(u"OK"_s);
    digitar(f.edValorPercentual, u"abc"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Valor de Custa Invalido."_s});
    // SUM over nothing but nulls is null, so COALESCE turns a cost never written into 0.
    EXPECT_EQ(money(u"SELECT SUM(COALESCE(CUSTAS, 0)) FROM T_REC"_s), reais("0")) << "nothing written";
    EXPECT_TRUE(f.btCancelar->isEnabled());

    f.cbAplicar->setChecked(false);
    // Row 0 is title a, due first, although b leads the code list.
    f.grade->setCurrentCell(0, 0);
    digitar(f.edValorPercentual, u"7,5"_s);
    f.BitBtn1->click();
    EXPECT_FALSE(f.btCancelar->isEnabled());
    EXPECT_EQ(money(u"SELECT COALESCE(CUSTAS, 0) FROM T_REC WHERE AUTOCOD = ?"_s, {a}), reais("7.5"));
    EXPECT_EQ(money(u"SELECT COALESCE(CUSTAS, 0) FROM T_REC WHERE AUTOCOD = ?"_s, {b}), reais("0"));
    EXPECT_EQ(f.grade->item(0, 2)->text(), u"7,50"_s);
    // Costs show as money, thousands apart.
    f.grade->setCurrentCell(1, 0);
    digitar(f.edValorPercentual, u"1500"_s);
    f.BitBtn1->click();
    EXPECT_EQ(f.grade->item(1, 2)->text(), u"1.500,00"_s);
    EXPECT_EQ(money(u"SELECT COALESCE(CUSTAS, 0) FROM T_REC WHERE AUTOCOD = ?"_s, {b}), reais("1500"));
    f.btFechar->click();
    EXPECT_EQ(avisos, 1);
}

// The costs dialog wears the theme: its background and its grid's titles.
TEST_P(InterestScreenTest, TheCostsDialogWearsTheTheme)
{
    // The colour is set before the dialog is built, and the checks follow without a show, so
    // construction alone must apply the theme.
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    finance::forms::Tf_alterarCustasPorTitulo f(contexto);
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(12, 34, 56));
    EXPECT_TRUE(f.autoFillBackground());
    EXPECT_EQ(f.grade->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor);
}

// TEST_P bodies run only when their suite is instantiated with parameters, which is left to this
// macro.
VX_DB_TEST_SUITE(InterestScreenTest);

} // namespace
} // namespace vx::test
