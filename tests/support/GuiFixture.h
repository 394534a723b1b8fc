#pragma once

#include "core/util/QtForward.h"
#include "tests/support/DialogSink.h"
#include "tests/support/EsperaNaTela.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace vx::test {

// Watches for modal windows while a test runs. Message boxes go through the
// dialog service, which tests script; any other modal window that opens
// unexpectedly is closed and the test fails, so a forgotten dialog can never
// hang a run.
class ModalGuard : public QObject
{
public:
    ModalGuard();
    // A handler for the next modal window: it gets the window and must close it.
    void expect(std::function<void(QWidget *)> handler);
    // Windows of this class may be modal while the test runs (a progress
    // window that closes itself); the guard leaves them alone.
    void allow(const char *className) { m_allowed << QByteArray(className); }
    int unexpectedCount() const { return m_unexpected; }
    // Those windows, as the failures named them, in the order they opened.
    const QStringList &unexpectedWindows() const { return m_unexpectedWindows; }

private:
    void check();
    QTimer m_timer;
    QList<std::function<void(QWidget *)>> m_expected;
    QList<QByteArray> m_allowed;
    int m_unexpected = 0;
    QStringList m_unexpectedWindows;
};

// Base of the screen tests: the dialog sink in place of the dialog service
// for the test's life (script answers and read the texts through
// dialogs()), a ModalGuard, and helpers to let queued events run.
class GuiTest : public ::testing::Test
{
protected:
    DialogSink &dialogs() { return m_dialogs; }
    ModalGuard &modals() { return m_guard; }
    // Runs queued events for about `ms` milliseconds.
    static void processEvents(int ms = 0);
    // Runs queued events until `done` holds or `timeoutMs` passed; returns `done()`.
    // The default is the guard against a hang that every wait of the tests uses.
    static bool waitUntil(const std::function<bool()> &done, int timeoutMs = EsperaMaximaMs);

private:
    DialogSink m_dialogs;
    ModalGuard m_guard;
};

// A shown window lies whole within its screen's free area, and every button
// of it that no scroll area holds is visible inside it: the user reaches
// them without moving the window.
::testing::AssertionResult InteiraNaTela(const QWidget *janela);
// The same wherever the window is: its frame no larger than the free area
// of the 1366 x 768 screen, every button no scroll area holds inside it and,
// with `barrasInteiras`, no tool bar hiding actions behind its "»".
::testing::AssertionResult CabeNaTelaPequena(const QWidget *janela, bool barrasInteiras = true);

// Types `texto` over what the field holds, as a user does: focus, select
// all, erase, type.
void Redigitar(QLineEdit *campo, const QString &texto);

// Types `texto` into the field and leaves it by Tab, as a user does: focus,
// select all, type, Tab; the field's editing ends even where the offscreen
// platform moves no focus.
void DigitarESair(QLineEdit *campo, const QString &texto);

// Another window takes the focus from `janela` and gives it back, as a
// lookup or a message box opened over it and closed does.
void OutraJanelaPorCima(QWidget &janela);

// One notch of the mouse wheel (downwards for a negative count) over the
// middle of the widget, as the window system delivers it: to the widget
// under the mouse first, then to those that hold it while none accepts it.
void RodarARoda(QWidget *w, int entalhes = -1);

} // namespace vx::test
