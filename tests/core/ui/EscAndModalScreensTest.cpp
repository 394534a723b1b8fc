/*
 * Drives two ways a screen goes away: the Esc hook, installed for the length of one test, and the
 * call that shows a screen modally and frees it. Screens that ignore, accept or filter Esc are
 * sent the key through their focused box, and the tests compare visibility with the number of
 * close requests. The modal cases run with and without delete-on-close and watch the screen
 * through a guarded pointer.
 */
#include "core/ui/FechamentoComEsc.h"
#include "core/ui/FormHelpers.h"
#include "tests/support/GuiFixture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// A screen window with a box that has the keyboard.
class Tela : public QWidget
{
public:
    // Ignora lets the key fall through to QWidget, Aceita consumes it in keyPressEvent, and Filtra
    // swallows it in an event filter before keyPressEvent runs.
    enum class Esc { Ignora, Aceita, Filtra };
    Tela(Esc esc, bool recusaFechar) : m_esc(esc), m_recusaFechar(recusaFechar)
    {
        setWindowFlag(Qt::Window);
        auto *lay = new QVBoxLayout(this);
        caixa = new QLineEdit(this);
        lay->addWidget(caixa);
        if (esc == Esc::Filtra)
            installEventFilter(this);
    }
    QLineEdit *caixa;
    int pedidosDeFechar = 0;

protected:
    // The key is sent to the line edit, which leaves Esc unhandled, so Qt passes it up to this
    // window.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (m_esc == Esc::Aceita && e->key() == Qt::Key_Escape) {
            e->accept();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    // Counts the request before deciding, so a refused close is still counted. A QCloseEvent
    // arrives accepted, so without ignore() the window hides.
    void closeEvent(QCloseEvent *e) override
    {
        ++pedidosDeFechar;
        if (m_recusaFechar)
            e->ignore();
    }
    // The screen filters only itself, so it sees Esc once the key has come up from the box.
    // Returning true ends the delivery there.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        return o == this && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape;
    }

private:
    Esc m_esc;
    bool m_recusaFechar;
};

struct CasoDeEsc
{
    const char *nome;
    Tela::Esc esc;
    bool recusaFechar;
    Qt::KeyboardModifiers modificadores;
    // Whether the window must be hidden afterwards. It is separate from the count below because a
    // refusing screen gets one request and still stays visible.
    bool fecha;
    int pedidosDeFechar;
};

class EscClosesTheScreen : public test::GuiTest, public ::testing::WithParamInterface<CasoDeEsc>
{
protected:
    // The hook acts on the whole application, so each test installs it and takes it out again;
    // otherwise it would act in later tests too.
    void SetUp() override { FechamentoComEsc::instalar(); }
    void TearDown() override { FechamentoComEsc::remover(); }
};

TEST_P(EscClosesTheScreen, UnlessTheScreenKeepsTheKey)
{
    const CasoDeEsc &c = GetParam();
    Tela tela(c.esc, c.recusaFechar);
    tela.show();
    tela.caixa->setFocus();
    processEvents();
    QTest::keyClick(tela.caixa, Qt::Key_Escape, c.modificadores);
    processEvents();
    EXPECT_EQ(tela.isVisible(), !c.fecha);
    EXPECT_EQ(tela.pedidosDeFechar, c.pedidosDeFechar);
}

INSTANTIATE_TEST_SUITE_P(
    Esc, EscClosesTheScreen,
    ::testing::Values(CasoDeEsc{"AScreenThatIgnoresItCloses", Tela::Esc::Ignora, false, Qt::NoModifier, true, 1},
                      CasoDeEsc{"AScreenThatUsesItStays", Tela::Esc::Aceita, false, Qt::NoModifier, false, 0},
                      CasoDeEsc{"AScreenThatFiltersItStays", Tela::Esc::Filtra, false, Qt::NoModifier, false, 0},
                      CasoDeEsc{"AScreenThatRefusesToCloseIsAskedOnce", Tela::Esc::Ignora, true, Qt::NoModifier,
                                false, 1},
                      CasoDeEsc{"ShiftEscIsAnotherKey", Tela::Esc::Ignora, false, Qt::ShiftModifier, false, 0}),
    [](const auto &info) { return std::string(info.param.nome); });

class EscHook : public test::GuiTest
{
protected:
    void SetUp() override { FechamentoComEsc::instalar(); }
    void TearDown() override { FechamentoComEsc::remover(); }
};

TEST_F(EscHook, ADialogIsRejectedOnceAndAHolderClosesTheScreenThatHasTheKeyboard)
{
    QDialog dialogo;
    auto *lay = new QVBoxLayout(&dialogo);
    auto *caixa = new QLineEdit(&dialogo);
    lay->addWidget(caixa);
    int rejeitado = 0;
    // QDialog already rejects itself on Esc. The count must be 1, so the hook may not add a second
    // rejection.
    QObject::connect(&dialogo, &QDialog::rejected, [&] { ++rejeitado; });
    dialogo.show();
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_Escape);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(rejeitado, 1);

    // A window holding screens of its own: the holder decides, and is
    // told which widget had the keyboard.
    QWidget recipiente;
    auto *l2 = new QVBoxLayout(&recipiente);
    auto *naTela = new QLineEdit(&recipiente);
    auto *foraDela = new QLineEdit(&recipiente);
    l2->addWidget(naTela);
    l2->addWidget(foraDela);
    QList<QWidget *> pedidos;
    // The callback answers true for naTela and false for foraDela, and the window must stay
    // visible in both cases. It captures locals by reference, so the holder is removed before they
    // go out of scope.
    FechamentoComEsc::definirRecipiente(&recipiente, [&](QWidget *foco) {
        pedidos << foco;
        return foco == naTela;
    });
    recipiente.show();
    recipiente.activateWindow();
    naTela->setFocus();
    QTest::keyClick(naTela, Qt::Key_Escape);
    foraDela->setFocus();
    QTest::keyClick(foraDela, Qt::Key_Escape);
    EXPECT_TRUE(recipiente.isVisible()) << "the holder itself never closes on Esc";
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0], naTela);
    EXPECT_EQ(pedidos[1], foraDela);
    FechamentoComEsc::removerRecipiente(&recipiente);
}

// A screen opened modally, dialog or not: the call returns when it closes
// and it is freed once, whether or not it frees itself.
struct CasoModal
{
    const char *nome;
    bool dialogo;
    bool liberaSeAoFechar;
};

class ModalScreen : public test::GuiTest, public ::testing::WithParamInterface<CasoModal>
{
};

TEST_P(ModalScreen, WaitsUntilItClosesAndFreesIt)
{
    const CasoModal &c = GetParam();
    QWidget dono;
    QWidget *tela = c.dialogo ? new QDialog(&dono) : new QWidget(&dono);
    if (c.liberaSeAoFechar)
        tela->setAttribute(Qt::WA_DeleteOnClose);
    // QPointer turns null when the widget is deleted, so the check after the call never touches
    // freed memory.
    QPointer<QWidget> viva(tela);
    bool vistaModal = false;
    // Registered before the call below, which returns only after the screen has closed; the
    // handler runs during that wait.
    modals().expect([&](QWidget *w) {
        vistaModal = w == viva && viva->isVisible();
        w->close();
    });
    ExecutarTelaEDescartar(tela);
    EXPECT_TRUE(vistaModal) << "the screen was not shown modally while the call waited";
    EXPECT_FALSE(viva) << "the screen outlived its closing";
    processEvents();
}

INSTANTIATE_TEST_SUITE_P(Modal, ModalScreen,
                         ::testing::Values(CasoModal{"Dialog", true, false}, CasoModal{"DialogThatFreesItself", true, true},
                                           CasoModal{"Widget", false, false},
                                           CasoModal{"WidgetThatFreesItself", false, true}),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
