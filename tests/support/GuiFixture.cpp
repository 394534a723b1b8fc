/*
 * Drives windows as a user would and checks that they fit the screen. ModalGuard polls from a
 * timer, so it acts only while events run, a dialog's own loop included: unless the window's class
 * is allowed, a tick hands it to the next queued handler, or closes it and fails the test. The
 * screen checks share one test of the buttons and return an assertion result, leaving the caller
 * to expect or assert.
 */
#include "tests/support/GuiFixture.h"
#include "tests/support/GuardaDasJanelasModais.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/TestEnv.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>

namespace vx::test {

ModalGuard::ModalGuard()
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
    m_timer.start();
}

void ModalGuard::expect(std::function<void(QWidget *)> handler)
{
    m_expected.append(std::move(handler));
}

void ModalGuard::check()
{
    QWidget *modal = QApplication::activeModalWidget();
    // The class name must match exactly, so allowing a base class does not allow its subclasses.
    // An allowed window uses up no handler.
    if (!modal || m_allowed.contains(QByteArray(modal->metaObject()->className())))
        return;
    if (!m_expected.isEmpty()) {
        // Handlers serve windows in the order they were queued, one each. If a handler leaves its
        // window open, the next tick takes it for a new one and spends the next handler on it or
        // reports it.
        auto handler = m_expected.takeFirst();
        handler(modal);
        return;
    }
    ++m_unexpected;
    // The description is taken before the window is closed, while its texts can still be read.
    m_unexpectedWindows << DescricaoDaJanela(modal);
    ADD_FAILURE() << "unexpected modal window: " << m_unexpectedWindows.constLast().toStdString();
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

void GuiTest::processEvents(int ms)
{
    QDeadlineTimer deadline(ms);
    // The body runs before the deadline is tested, so the default of 0 ms still makes one pass
    // over the queued events.
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (!deadline.hasExpired());
}

} // namespace vx::test

namespace vx::test {

bool GuiTest::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline: one that already holds returns without running
    // events, and one met by the last pass still counts. The short sleep keeps the loop from
    // taking a whole core while workers run.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace vx::test

using namespace Qt::StringLiterals;

namespace vx::test {

bool MostrarNaTelaPequena(QWidget &janela)
{
    QScreen *tela = testScreen(1366, 768);
    if (!tela)
        return false;
    janela.setScreen(tela);
    janela.move(tela->availableGeometry().topLeft());
    janela.show();
    QApplication::processEvents();
    return true;
}

void ConferirAoRestaurar(QWidget &janela, const std::function<QString()> &naTela)
{
    const QString antes = naTela();
    // Only the minimized flag is set and cleared, so a maximized window comes back maximized.
    janela.setWindowState(janela.windowState() | Qt::WindowMinimized);
    QApplication::processEvents();
    janela.setWindowState(janela.windowState() & ~Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(naTela().toStdString(), antes.toStdString()) << "what was typed is kept";
}

void Redigitar(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    campo->selectAll();
    // Backspace empties the field by itself, so an empty text leaves it blank.
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, texto);
}

void RodarARoda(QWidget *w, int entalhes)
{
    const QPointF meio = QRectF(w->rect()).center();
    // One notch is 120, a 15-degree step in Qt's eighths of a degree, so -1 gives -120.
    QWheelEvent roda(meio, w->mapToGlobal(meio), QPoint(), QPoint(0, 120 * entalhes), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // Delivered as QTest delivers its mouse events: sendEvent would make it
    // a synthesized one, which stays with the widget it is sent to.
    QSpontaneKeyEvent::setSpontaneous(&roda);
    qApp->notify(w, &roda);
}

void DigitarESair(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
    // Where Tab does move the focus, the field may emit this signal too, so slots connected to it
    // must bear running twice.
    emit campo->editingFinished();
}

void OutraJanelaPorCima(QWidget &janela)
{
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    // Events run between the two switches so that the window handles losing the activation before
    // it gets it back.
    QApplication::processEvents();
    QApplication::setActiveWindow(&janela);
    QApplication::processEvents();
}

namespace {

// Every push button of the window that no scroll area holds lies inside it.
::testing::AssertionResult BotoesDentro(const QWidget *janela)
{
    const QRect dentro(janela->mapToGlobal(QPoint(0, 0)), janela->size());
    for (const QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || !qobject_cast<const QPushButton *>(b))
            continue;
        bool rolando = false;
        // The walk stops at the window itself: only a scroll area inside it excuses a button,
        // since scrolling can bring that button into view.
        for (const QWidget *p = b->parentWidget(); p && p != janela; p = p->parentWidget())
            rolando = rolando || qobject_cast<const QAbstractScrollArea *>(p);
        if (rolando)
            continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!dentro.contains(r))
            return ::testing::AssertionFailure() << "the button \"" << b->text().toStdString() << "\" lies outside";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult InteiraNaTela(const QWidget *janela)
{
    const QScreen *tela = janela->screen();
    if (!tela)
        return ::testing::AssertionFailure() << "no screen";
    // Both rectangles are in desktop coordinates, and the frame includes the title bar, so a
    // caption above the free area fails too.
    const QRect area = tela->availableGeometry();
    const QRect moldura = janela->frameGeometry();
    if (!area.contains(moldura))
        return ::testing::AssertionFailure()
               << janela->objectName().toStdString() << " at " << moldura.x() << "," << moldura.y() << " "
               << moldura.width() << "x" << moldura.height() << " is not within " << area.x() << "," << area.y()
               << " " << area.width() << "x" << area.height();
    return BotoesDentro(janela);
}

::testing::AssertionResult CabeNaTelaPequena(const QWidget *janela, bool barrasInteiras)
{
    const QScreen *tela = testScreen(1366, 768);
    if (!tela)
        return ::testing::AssertionFailure() << "no 1366 x 768 screen";
    // Only sizes are compared, so the window may stand on another screen. The free area can be
    // smaller than 1366 x 768 when the desktop reserves space.
    const QSize area = tela->availableGeometry().size();
    const QSize moldura = janela->frameGeometry().size();
    if (moldura.width() > area.width() || moldura.height() > area.height())
        return ::testing::AssertionFailure() << moldura.width() << "x" << moldura.height() << " is larger than "
                                             << area.width() << "x" << area.height();
    // A tool bar too narrow for its actions hides them behind its "»".
    for (const QToolButton *b : janela->findChildren<QToolButton *>(u"qt_toolbar_ext_button"_s))
        if (barrasInteiras && b->isVisible())
            return ::testing::AssertionFailure() << "tool bar actions hidden behind its extension button";
    return BotoesDentro(janela);
}

} // namespace vx::test
