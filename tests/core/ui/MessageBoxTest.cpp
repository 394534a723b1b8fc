/*
 * Exercises the message box functions along two paths. Most tests of their return values go
 * through the recording service reached by dialogs(), which takes a scripted answer and keeps the
 * request for checking. Tests that create RealDialogs switch that service off, so a real
 * TFormMensagemBox opens and a handler queued with modals().expect() plays the user. Layout,
 * colour and dragging tests build the form themselves and show it without a modal call. In both
 * scripted paths the answer has to be queued before the box function is called, because that call
 * returns only once the box is answered.
 */
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TFormMensagemBox.h"
#include "core/ui/TStyles.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QGuiApplication>
#include <QStringEncoder>
#include <QTest>

#include <gtest/gtest-spi.h>

using namespace vx;
using namespace vx::test;

namespace {

// Puts the real widget service back for one test, so that real dialogs open
// (and the ModalGuard answers them like a user would).
class RealDialogs
{
public:
    // setCurrent returns the service it replaces. That pointer is kept without ownership, so that
    // the destructor can put the same service back when the scope ends, even after a failed ASSERT
    // leaves the test early.
    RealDialogs() : m_previous(DialogService::setCurrent(nullptr)) {}
    ~RealDialogs() { DialogService::setCurrent(m_previous); }

private:
    DialogService *m_previous;
};

// Worked example: "ã" is C3 A3 in UTF-8 and comes back as the two characters "Ã£"; a second pass
// turns those into "ÃƒÂ£". Latin-1 would not give the same result, because the byte 83 of the
// second pass is "ƒ" in Windows-1252 but a control character in Latin-1.
QString damaged(const QString &text)
{
    // UTF-8 bytes read back as Windows-1252.
    return QStringDecoder("windows-1252").decode(text.toUtf8());
}

} // namespace

class MessageBoxes : public GuiTest
{
};

TEST_F(MessageBoxes, EveryKindThroughTheSink)
{
    using K = DialogRequest::Kind;
    // One row is one call: what to show, how the user answers, what the recorded request must hold
    // and what the caller gets back.
    struct Case
    {
        const char *name;
        std::function<int(const QString &)> show;
        std::optional<QString> press; // nullopt: closed without a button
        K kind;
        QString caption;
        QStringList buttons;
        // 1 for OK or Sim, 0 for Não or a box closed without a button, -1 for the functions that
        // return nothing.
        int result;
    };
    const QStringList ok{QStringLiteral("OK")};
    const QStringList simNao{QStringLiteral("Sim"), QStringLiteral("Não")};
    // Adapts the void functions, which also take a caption, to the signature of the table. The
    // inner lambda copies f because the parameter is gone by the time the row runs; the -1 it
    // returns cannot be mistaken for an answer of 0 or 1.
    auto plain = [](void (*f)(const QString &, const QString &)) {
        return [f](const QString &t) {
            f(t, QStringLiteral("Aviso"));
            return -1;
        };
    };
    // The closed rows pin down that closing a question counts as Não, and that closing an OK box
    // can be told from pressing OK (0 against 1).
    const Case cases[] = {
        {"MensagemOK pressed", MensagemOK, QStringLiteral("OK"), K::Mensagem, QStringLiteral("Mensagem..."), ok, 1},
        {"MensagemOK closed", MensagemOK, std::nullopt, K::Mensagem, QStringLiteral("Mensagem..."), ok, 0},
        {"MensagemSimNao Sim", MensagemSimNao, QStringLiteral("Sim"), K::Pergunta, QStringLiteral("Mensagem..."), simNao, 1},
        {"MensagemSimNao Não", MensagemSimNao, QStringLiteral("Não"), K::Pergunta, QStringLiteral("Mensagem..."), simNao, 0},
        {"MensagemSimNao closed", MensagemSimNao, std::nullopt, K::Pergunta, QStringLiteral("Mensagem..."), simNao, 0},
        {"ConfirmaSimNao Sim", ConfirmaSimNao, QStringLiteral("Sim"), K::Pergunta, QStringLiteral("Mensagem..."), simNao, 1},
        {"ConfirmaSimNao Não", ConfirmaSimNao, QStringLiteral("Não"), K::Pergunta, QStringLiteral("Mensagem..."), simNao, 0},
        {"plain information box", plain(MostraMensagem), QStringLiteral("OK"), K::Informacao, QStringLiteral("Aviso"), ok, -1},
        {"plain error box", plain(MostraErro), QStringLiteral("OK"), K::Erro, QStringLiteral("Aviso"), ok, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous row's record, so that the size check below counts the boxes of this
        // row alone.
        dialogs().clear();
        if (c.press)
            dialogs().answer(*c.press);
        else
            dialogs().close();
        // The row's name goes into the text, for example "Deseja gravar a venda MensagemOK
        // pressed?", so a request left over from another row would not match.
        const QString text = QStringLiteral("Deseja gravar a venda %1?").arg(QString::fromUtf8(c.name));
        EXPECT_EQ(c.show(text), c.result);
        // Fatal, because last() below needs a recorded request.
        ASSERT_EQ(dialogs().shown().size(), 1);
        const DialogRequest &r = dialogs().last();
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.caption, c.caption);
        EXPECT_EQ(r.text, text);
        EXPECT_EQ(r.buttons, c.buttons);
        // An index into buttons: 0 is OK in a message and Sim in a question.
        EXPECT_EQ(r.defaultButton, 0);
        // The heading is checked for these two kinds alone; the information and error boxes are
        // told apart by kind and caption.
        if (c.kind == K::Mensagem || c.kind == K::Pergunta) {
            EXPECT_EQ(r.title, QStringLiteral("Atenção!!!"));
        }
    }
}

// Tests the repair function directly, then once through MensagemOK to show that the box functions
// apply it on their way to the service.
TEST_F(MessageBoxes, DamagedAccentsAreRepairedBeforeTheyAreShown)
{
    const QString word = QStringLiteral("Atenção: não há estoque");
    struct Case
    {
        const char *name;
        QString in;
        QString out;
    };
    // The second row needs the repair to run more than once. The last row is the trap: "ÃO" would
    // be the bytes C3 4F, and 4F cannot continue a UTF-8 sequence, so this Ã is a real letter and
    // must stay.
    const Case cases[] = {
        {"damaged once", damaged(word), word},
        {"damaged twice", damaged(damaged(word)), word},
        {"correct text unchanged", word, word},
        {"plain ASCII unchanged", QStringLiteral("Venda gravada"), QStringLiteral("Venda gravada")},
        {"lone Ã followed by a letter", QStringLiteral("ÃO"), QStringLiteral("ÃO")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TFormMensagemBox::RepararAcentos(c.in), c.out) << c.name;

    dialogs().answer(QStringLiteral("OK"));
    MensagemOK(damaged(word));
    // The recorded request already holds the repaired text, so the repair does not depend on which
    // service shows the box.
    EXPECT_EQ(dialogs().texts(), QStringList{word});
}

// Answers real forms by key, click and window close, and checks that the return values agree with
// those of the recorded path.
TEST_F(MessageBoxes, RealDialogAnswersKeysAndButtons)
{
    // Has to be in place before the first box function runs; until then requests go to the
    // recording service and no form opens.
    RealDialogs real;
    struct Case
    {
        const char *name;
        bool question;
        // Runs while the box is open and has to end it, or the box function would not return.
        std::function<void(TFormMensagemBox *)> user;
        int result;
    };
    const Case cases[] = {
        {"OK box, Enter", false, [](TFormMensagemBox *f) { QTest::keyClick(f, Qt::Key_Return); }, 1},
        {"OK box, Esc", false, [](TFormMensagemBox *f) { QTest::keyClick(f, Qt::Key_Escape); }, 0},
        {"question, Enter presses Sim", true, [](TFormMensagemBox *f) { QTest::keyClick(f, Qt::Key_Return); }, 1},
        {"question, click Sim", true, [](TFormMensagemBox *f) { QTest::mouseClick(f->BitBtn1, Qt::LeftButton); }, 1},
        {"question, click Não", true, [](TFormMensagemBox *f) { QTest::mouseClick(f->BitBtn2, Qt::LeftButton); }, 0},
        {"question, Esc", true, [](TFormMensagemBox *f) { QTest::keyClick(f, Qt::Key_Escape); }, 0},
        {"question, window closed (Alt+F4)", true, [](TFormMensagemBox *f) { f->close(); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString seenText;
        // Starts as true so that an OK row fails below if the handler never ran. In a question row
        // the empty seenText plays that part.
        bool secondButtonVisible = true;
        QString firstCaption;
        // Queued before the call below, which blocks until the box closes. Capturing the locals
        // and the row by reference works because the handler runs inside that call, within the
        // same pass of the loop.
        modals().expect([&](QWidget *w) {
            auto *form = qobject_cast<TFormMensagemBox *>(w);
            // A failed ASSERT leaves the handler alone, not the whole test.
            ASSERT_NE(form, nullptr);
            seenText = form->Label3->text();
            firstCaption = form->BitBtn1->text();
            secondButtonVisible = form->BitBtn2->isVisible();
            // A form reused from the row before would still carry its answer, for instance 1 after
            // Enter.
            EXPECT_EQ(form->retorno, 0) << "every box starts on a fresh form";
            EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
            // The size of a box with a short text; longer texts make it grow, as a later test
            // checks.
            EXPECT_EQ(form->size(), QSize(485, 180));
            // Comes last because it closes the form, and the checks above read it while it is
            // still open.
            c.user(form);
        });
        const QString text = QStringLiteral("Confirma a operação?");
        const int result = c.question ? MensagemSimNao(text) : MensagemOK(text);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(seenText, text);
        EXPECT_EQ(firstCaption, c.question ? QStringLiteral("Sim") : QStringLiteral("OK"));
        EXPECT_EQ(secondButtonVisible, c.question);
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// Covers the variant that preselects Não, first in the recorded request and then on the real form.
TEST_F(MessageBoxes, AQuestionWhoseSafeAnswerIsNaoTakesItOnEnter)
{
    dialogs().answer(QStringLiteral("Não"));
    EXPECT_EQ(MensagemSimNaoPadraoNao(QStringLiteral("Deseja sair do sistema?")), 0);
    // Index 1 is Não: the order of the buttons stays Sim, Não and only the preselection moves.
    EXPECT_EQ(dialogs().last().defaultButton, 1);
    EXPECT_EQ(dialogs().last().buttons, (QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}));

    // Created halfway through on purpose: the checks above need the recording service, the loop
    // below needs real forms.
    RealDialogs real;
    // Enter must take the default and give 0, while a click on Sim must still give 1. Together
    // they show that the default does not override a button chosen by hand.
    for (const bool enter : {true, false}) {
        modals().expect([&](QWidget *w) {
            auto *form = qobject_cast<TFormMensagemBox *>(w);
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->BitBtn2->isDefault());
            EXPECT_FALSE(form->BitBtn1->isDefault());
            if (enter)
                QTest::keyClick(form, Qt::Key_Return);
            else
                QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        });
        EXPECT_EQ(MensagemSimNaoPadraoNao(QStringLiteral("Deseja sair do sistema?")), enter ? 0 : 1);
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// Enter answers with the button the focus is on: the default one as the box
// opens, the other one once Tab (or Shift+Tab) has moved there; Space the same.
TEST_F(MessageBoxes, EnterAndSpaceAnswerWithTheButtonTheFocusIsOn)
{
    RealDialogs real;
    // Pairs a starting default with an optional focus move and an answering key. The rows that
    // move the focus end in the opposite of the default, so a box that answered with its default
    // regardless would fail them.
    const struct
    {
        const char *name;
        bool padraoNao;
        Qt::Key mover; // Qt::Key_unknown: the focus stays where the box put it
        Qt::Key tecla;
        int result;
    } cases[] = {
        {"default Sim, Enter", false, Qt::Key_unknown, Qt::Key_Return, 1},
        {"default Sim, Tab to Não, Enter", false, Qt::Key_Tab, Qt::Key_Return, 0},
        {"default Sim, Tab to Não, Space", false, Qt::Key_Tab, Qt::Key_Space, 0},
        {"default Não, Enter", true, Qt::Key_unknown, Qt::Key_Return, 0},
        {"default Não, Shift+Tab to Sim, Enter", true, Qt::Key_Backtab, Qt::Key_Return, 1},
        {"default Não, Shift+Tab to Sim, Space", true, Qt::Key_Backtab, Qt::Key_Space, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Filled by the handler and compared after the box has closed.
        QString focado;
        modals().expect([&](QWidget *w) {
            auto *form = qobject_cast<TFormMensagemBox *>(w);
            ASSERT_NE(form, nullptr);
            // Makes the box the active window, so that its focus handling works as it would for a
            // user.
            form->activateWindow();
            // A lambda and not a stored pointer, because the focus is asked for again after Tab
            // has moved it. When no child has the focus yet, the form itself receives the key.
            const auto emFoco = [form] { return form->focusWidget() ? form->focusWidget() : static_cast<QWidget *>(form); };
            // Key_Backtab in the table stands for Shift+Tab and is sent as Tab with the Shift
            // modifier, the way the keys are pressed.
            if (c.mover != Qt::Key_unknown)
                QTest::keyClick(emFoco(), c.mover == Qt::Key_Backtab ? Qt::Key_Tab : c.mover,
                                c.mover == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            // Read before the answering key, since that key closes the box.
            focado = emFoco()->objectName();
            QTest::keyClick(emFoco(), c.tecla);
        });
        const QString text = QStringLiteral("Confirma a operação?");
        const int result = c.padraoNao ? MensagemSimNaoPadraoNao(text) : MensagemSimNao(text);
        // The expected button follows from the result: BitBtn1 is Sim and gives 1, BitBtn2 is Não
        // and gives 0. A right result from the wrong button would therefore still fail.
        EXPECT_EQ(focado, c.result == 1 ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
        EXPECT_EQ(result, c.result);
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// Shows forms without blocking and measures them, from a text that fits the design size to one
// that outgrows the screen.
TEST_F(MessageBoxes, ALongTextGrowsTheBoxAndALongerOneScrollsNothingIsCut)
{
    const QString mensagem = QStringLiteral(
        "Não foi possível conectar ao banco de dados \"vendrix\" no servidor 192.168.10.20, porta 5432.\n\n"
        "Verifique se o servidor está ligado e o PostgreSQL em execução nele; se o endereço e a porta do arquivo de "
        "conexão estão corretos e se a rede deste terminal chega ao servidor; e se a senha do banco de dados está "
        "configurada neste terminal.");
    // The technical part goes to its own label, lbDetalhe, which must be visible exactly when a
    // detail was passed.
    const QString detalhe = QStringLiteral("connection to server at \"192.168.10.20\", port 5432 failed: "
                                           "Connection refused\n\tIs the server running on that host and accepting "
                                           "TCP/IP connections?");
    struct Case
    {
        const char *name;
        QString text;
        QString detail;
        // True when the box must leave its 485 by 180 design size.
        bool grows;
        // True when even a box grown as far as the screen allows cannot show the whole text.
        bool scrolls;
    };
    const Case cases[] = {
        {"a short text keeps the design size", QStringLiteral("Venda gravada."), QString(), false, false},
        {"a connection failure with the driver's words", mensagem, detalhe, true, false},
        {"a text longer than the screen", mensagem.repeated(12), detalhe, true, true},
    };
    // The available area leaves out panels and docks, so a box within it is not hidden behind
    // them.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFormMensagemBox form(TStyles::atual());
        // Turns the form into an OK box; as in the other tests here, it is called before
        // prepare().
        form.configurarComoMensagem();
        form.prepare(c.text, c.detail);
        form.show();
        // Lets the pending layout events run; sizes read straight after show() might not be final.
        processEvents(20);
        EXPECT_EQ(form.size() != QSize(485, 180), c.grows) << form.width() << "x" << form.height();
        EXPECT_LE(form.width(), area.width());
        EXPECT_LE(form.height(), area.height());
        EXPECT_EQ(form.lbDetalhe->isVisible(), !c.detail.isEmpty());
        // Each text gets all the height it needs inside the scroll area...
        EXPECT_GE(form.Label3->height(), form.Label3->heightForWidth(form.Label3->width()));
        if (!c.detail.isEmpty())
            EXPECT_GE(form.lbDetalhe->height(), form.lbDetalhe->heightForWidth(form.lbDetalhe->width()));
        // ...which shows it whole, or scrolls to every line of it.
        const QScrollBar *barra = form.ScrollBox->verticalScrollBar();
        // A scroll bar whose maximum is 0 has nothing to scroll.
        EXPECT_EQ(barra->maximum() > 0, c.scrolls);
        // The maximum is how far the top can move, so adding the visible height gives the lowest
        // point that can be reached. With a content of 900 and a viewport of 500, a maximum of 400
        // just reaches the end; 380 would leave 20 pixels out of reach.
        EXPECT_GE(barra->maximum() + form.ScrollBox->viewport()->height(), form.ScrollBox->widget()->height());
        // The text has to wrap to the width of the box and not run off to the side.
        EXPECT_EQ(form.ScrollBox->horizontalScrollBar()->maximum(), 0);
        // Holds for the connection failure row alone, so the picture file is written once.
        if (c.grows && !c.scrolls) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            ASSERT_TRUE(form.grab().save(&buffer, "PNG"));
            writeArtifact(QStringLiteral("ui"), QStringLiteral("MensagemLonga.png"), png);
        }
    }
}

TEST_F(MessageBoxes, FrameBlinksAndColoursComeFromTheTheme)
{
    TFormMensagemBox form(TStyles::atual());
    form.prepare(QStringLiteral("x"));
    form.show();
    // Read before any event runs, so the timer cannot have changed the pen yet.
    EXPECT_EQ(form.framePen(), Qt::DashLine);
    // The frame changes every half second; the limits only guard a timer that never fires.
    EXPECT_TRUE(waitUntil([&] { return form.framePen() == Qt::DashDotDotLine; }, 30000))
        << "the frame did not change to dash-dot-dot; it is " << int(form.framePen());
    // The second wait shows that the frame alternates and does not change just once.
    EXPECT_TRUE(waitUntil([&] { return form.framePen() == Qt::DashLine; }, 30000))
        << "the frame did not change back to dashes; it is " << int(form.framePen());
    // Exact values on purpose: a change of the theme's colours shows up here.
    EXPECT_EQ(form.Panel2->palette().color(QPalette::Window), QColor(25, 71, 45));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(247, 247, 247));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Atenção!!!"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Mensagem..."));
}

// The box has no title bar: a press on any point of it (the message, the
// band, the picture) drags it, and a move without the button leaves it.
TEST_F(MessageBoxes, AnyPointOfTheBoxDragsIt)
{
    // The form is shown without a modal call, so the test itself sends the press, the move and the
    // release.
    TFormMensagemBox form(TStyles::atual());
    form.prepare(QStringLiteral("Confirma a operação?"));
    // Starts at a known place with room on the screen for the drags to the right and down.
    form.move(100, 100);
    form.show();
    // The position is compared below, so the window has to be on the screen before it is first
    // read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The casts give the list a single element type; the compiler could not deduce one from
    // different widget classes.
    for (QWidget *ponto : {static_cast<QWidget *>(form.Label3), static_cast<QWidget *>(form.Label1),
                           static_cast<QWidget *>(form.Image1)}) {
        SCOPED_TRACE(ponto->metaObject()->className());
        // Read again on each pass because the drag before has moved the box: from (100, 100) to
        // (130, 120), then (160, 140), then (190, 160).
        const QPoint antes = form.pos();
        const QPoint centro = ponto->rect().center();
        QTest::mousePress(ponto, Qt::LeftButton, {}, centro);
        // The points are relative to the widget, which travels with the box. The release names the
        // same local point as the move, so it must not shift the box a second time: the total
        // stays (30, 20).
        QTest::mouseMove(ponto, centro + QPoint(30, 20));
        QTest::mouseRelease(ponto, Qt::LeftButton, {}, centro + QPoint(30, 20));
        EXPECT_EQ(form.pos(), antes + QPoint(30, 20));
    }
    const QPoint parado = form.pos();
    QTest::mouseMove(form.Label3, form.Label3->rect().center() + QPoint(5, 5));
    EXPECT_EQ(form.pos(), parado) << "a move without the button does not drag";
}

// Writes pictures of the boxes for a person to look at; the assertions only make sure that there
// was something to draw.
TEST_F(MessageBoxes, RenderEveryKindForALook)
{
    const QString text = QStringLiteral("Não foi possível gravar a venda: o caixa está fechado.");
    for (bool question : {false, true}) {
        TFormMensagemBox form(TStyles::atual());
        // Without this call the form stays a question with Sim and Não.
        if (!question)
            form.configurarComoMensagem();
        form.prepare(text);
        form.show();
        processEvents(20);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(form.grab().save(&buffer, "PNG"));
        writeArtifact(QStringLiteral("ui"), question ? QStringLiteral("MensagemSimNao.png") : QStringLiteral("MensagemOK.png"),
                      png);
        // The text fits: the font in use is a real one and the label wraps it.
        EXPECT_FALSE(QFontInfo(form.Label3->font()).family().isEmpty());
        // A label without word wrap reports -1 here.
        EXPECT_GT(form.Label3->heightForWidth(form.Label3->width()), 0);
    }
    for (auto icon : {QMessageBox::Information, QMessageBox::Critical}) {
        QMessageBox box(icon, QStringLiteral("Vendrix"), text, QMessageBox::Ok);
        // Non-modal, and shown with show() in place of exec(), so the test goes on and can take
        // the picture.
        box.setWindowModality(Qt::NonModal);
        box.show();
        processEvents(20);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(box.grab().save(&buffer, "PNG"));
        writeArtifact(QStringLiteral("ui"),
                      icon == QMessageBox::Information ? QStringLiteral("Informacao.png") : QStringLiteral("Erro.png"), png);
    }
}

// Depends on the machine: the Liberation families must be installed and the font configuration
// must map the requested names to them. QFont keeps the name that was asked for, while QFontInfo
// tells which family is really used.
TEST_F(MessageBoxes, TheProgramsFontsResolveToInstalledFamilies)
{
    struct Case
    {
        const char *requested;
        const char *expected;
    };
    const Case cases[] = {{"Arial", "Liberation Sans"},
                          {"Times New Roman", "Liberation Serif"},
                          {"Courier New", "Liberation Mono"},
                          {"Tahoma", "Liberation Sans"}};
    for (const Case &c : cases)
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(c.requested))).family(), QString::fromLatin1(c.expected))
            << c.requested;
}

// Intercepts the failure that an unexpected box reports, so that this test can pass because of it.
TEST_F(MessageBoxes, AnUnscriptedBoxFailsTheTestInsteadOfBlocking)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Nothing was scripted, so the question must come back as 0. The check sits inside the
        // interception: were it to fail, its own failure would join the list and the count below
        // would be 2.
        EXPECT_EQ(MensagemSimNao(QStringLiteral("Excluir o cliente?")), 0);
    }
    // The reporter is gone by now, so failures from here on count for real. Fatal because the
    // first entry is read next.
    ASSERT_EQ(failures.size(), 1);
    // The failure has to quote the question, so that whoever reads the log knows which box opened.
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("Excluir o cliente?"), std::string::npos);
}

// The messages end a line with a carriage return as often as with a line
// feed (or with both): each breaks the line in the box, once, and the text
// shown reads the same whichever was used.
TEST_F(MessageBoxes, ACarriageReturnBreaksTheLineOfTheBox)
{
    // Returns copies, since the form dies with the lambda. The height is asked for a fixed width
    // of 300, which makes the heights comparable without showing the box.
    const auto mostrado = [](const QString &texto) {
        TFormMensagemBox form(TStyles::atual());
        form.configurarComoMensagem();
        form.prepare(texto, QString());
        return std::make_pair(form.Label3->text(), form.Label3->heightForWidth(300));
    };
    const auto [umaLinha, alturaDeUma] = mostrado(QStringLiteral("Produto não encontrado!"));
    const auto [porLf, alturaPorLf] = mostrado(QStringLiteral("Produto não encontrado!\nVerifique o Cadastro!"));
    // Guards the comparisons below: if a line feed added no height, equal heights would prove
    // nothing.
    ASSERT_GT(alturaPorLf, alturaDeUma);
    for (const char *quebra : {"\r", "\r\n"}) {
        // In hexadecimal because the characters themselves cannot be read in a log: "0d" or
        // "0d0a".
        SCOPED_TRACE(QByteArray(quebra).toHex().toStdString());
        const auto [texto, altura] = mostrado(QStringLiteral("Produto não encontrado!") + QLatin1String(quebra) +
                                              QStringLiteral("Verifique o Cadastro!"));
        EXPECT_EQ(texto, porLf);
        // A CR LF pair taken for two breaks would add an empty line and make the text taller than
        // the line feed version.
        EXPECT_EQ(altura, alturaPorLf);
    }
}
