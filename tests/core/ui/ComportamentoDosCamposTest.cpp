// The fields of every screen as the filter on the application makes them
// take the mouse: the wheel scrolls a long form past its boxes, and a click
// past what a masked field holds lets the typing go on.

#include "core/ui/ComportamentoDosCampos.h"
#include "tests/support/GuiFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class ComportamentoDosCamposTest : public vx::test::GuiTest
{
protected:
    void SetUp() override { qApp->installEventFilter(&m_campos); }
    void TearDown() override { qApp->removeEventFilter(&m_campos); }

    vx::ui::ComportamentoDosCampos m_campos;
};

// A long form in a scroll area, with one box near its top.
struct FormularioLongo
{
    QScrollArea area;
    QWidget *form = new QWidget;
    QComboBox *regimeIss = new QComboBox(form);
    QSpinBox *parcelas = new QSpinBox(form);
    QDateEdit *vencimento = new QDateEdit(QDate(2026, 3, 10), form);
    QLineEdit *outro = new QLineEdit(form);

    FormularioLongo()
    {
        auto *lay = new QVBoxLayout(form);
        regimeIss->addItems({QString(), u"01"_s, u"02"_s, u"07"_s});
        parcelas->setRange(1, 12);
        parcelas->setValue(6);
        for (QWidget *w : std::initializer_list<QWidget *>{outro, regimeIss, parcelas, vencimento})
            lay->addWidget(w);
        lay->addSpacing(3000);
        area.setWidget(form);
        area.setWidgetResizable(true);
        area.resize(400, 300);
        area.show();
        area.activateWindow();
    }
};

struct CaixaDaRoda
{
    const char *caso;
    std::function<QWidget *(FormularioLongo &)> caixa;
    std::function<QString(QWidget *)> valor;
};

TEST_F(ComportamentoDosCamposTest, TheWheelChangesABoxOnlyWithTheFocusAndElseScrollsTheForm)
{
    const CaixaDaRoda casos[] = {
        {"a combo box", [](FormularioLongo &f) { return f.regimeIss; },
         [](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); }},
        {"a spin box", [](FormularioLongo &f) { return f.parcelas; },
         [](QWidget *w) { return static_cast<QSpinBox *>(w)->text(); }},
        {"a date", [](FormularioLongo &f) { return f.vencimento; },
         [](QWidget *w) { return static_cast<QDateEdit *>(w)->text(); }},
    };
    for (const CaixaDaRoda &c : casos) {
        SCOPED_TRACE(c.caso);
        FormularioLongo f;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.area));
        f.outro->setFocus();
        processEvents(20);
        QWidget *caixa = c.caixa(f);
        QScrollBar *barra = f.area.verticalScrollBar();
        ASSERT_GT(barra->maximum(), 0);
        const QString antes = c.valor(caixa);

        vx::test::RodarARoda(caixa);
        EXPECT_EQ(c.valor(caixa), antes) << "the value nobody looked at stays";
        EXPECT_FALSE(caixa->hasFocus()) << "the wheel gives no focus";
        EXPECT_GT(barra->value(), 0) << "the form scrolls";

        // With the focus, the box takes the wheel and the form stays.
        barra->setValue(0);
        caixa->setFocus();
        processEvents(20);
        ASSERT_TRUE(caixa->hasFocus());
        vx::test::RodarARoda(caixa);
        EXPECT_NE(c.valor(caixa), antes);
        EXPECT_EQ(barra->value(), 0);
    }
}

struct PosicaoLivre
{
    const char *caso;
    const char *mascara;
    const char *digitado;
    int posicao;
};

TEST_F(ComportamentoDosCamposTest, TheFirstFreePositionOfAMaskedField)
{
    const PosicaoLivre casos[] = {
        {"an empty CPF", "999.999.999-99;_", "", 0},
        {"a CPF typed up to its first dot", "999.999.999-99;_", "123", 4},
        {"a CPF typed halfway", "999.999.999-99;_", "12345", 6},
        {"a whole CPF", "999.999.999-99;_", "12345678901", -1},
        {"a phone starts after its bracket", "(99) 99999-9999;_", "", 1},
        {"an escaped letter is the mask's own", "\\A-999;_", "", 2},
        {"the case marks take no position", ">AA-999;_", "", 0},
        {"a blank that is a space", "99/99/9999", "12", 3},
        {"no mask", "", "", -1},
    };
    for (const PosicaoLivre &c : casos) {
        SCOPED_TRACE(c.caso);
        QLineEdit campo;
        campo.setInputMask(QString::fromLatin1(c.mascara));
        campo.setText(QString::fromLatin1(c.digitado));
        EXPECT_EQ(vx::ui::PrimeiraPosicaoLivre(&campo), c.posicao) << campo.displayText().toStdString();
    }
}

// The click to the right of "___.___.___-__" and the eleven digits typed
// then: the CPF is whole. A click inside what was typed keeps its place, to
// mend a digit.
TEST_F(ComportamentoDosCamposTest, AClickPastWhatAMaskedFieldHoldsLetsTheTypingGoOn)
{
    QWidget janela;
    auto *lay = new QVBoxLayout(&janela);
    auto *cpf = new QLineEdit(&janela);
    cpf->setInputMask(u"999.999.999-99;_"_s);
    cpf->setMinimumWidth(300);
    lay->addWidget(cpf);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    const QPoint direita(cpf->width() - 4, cpf->height() / 2);
    QTest::mouseClick(cpf, Qt::LeftButton, {}, direita);
    EXPECT_EQ(cpf->cursorPosition(), 0);
    QTest::keyClicks(cpf, u"12345678901"_s);
    EXPECT_EQ(cpf->text(), u"123.456.789-01");

    // Half typed, a click past it goes on after the last digit.
    cpf->clear();
    QTest::keyClicks(cpf, u"1234"_s);
    QTest::mouseClick(cpf, Qt::LeftButton, {}, direita);
    EXPECT_EQ(cpf->cursorPosition(), 5);
    QTest::keyClicks(cpf, u"5678901"_s);
    EXPECT_EQ(cpf->text(), u"123.456.789-01");

    // Inside what was typed the click stays where it fell, to mend a digit.
    cpf->clear();
    QTest::keyClicks(cpf, u"1234"_s);
    QPoint noTerceiro;
    for (int x = 0; x < cpf->width() && noTerceiro.isNull(); ++x)
        if (cpf->cursorPositionAt(QPoint(x, cpf->height() / 2)) == 2)
            noTerceiro = QPoint(x, cpf->height() / 2);
    ASSERT_FALSE(noTerceiro.isNull());
    QTest::mouseClick(cpf, Qt::LeftButton, {}, noTerceiro);
    EXPECT_EQ(cpf->cursorPosition(), 2);
}

} // namespace
