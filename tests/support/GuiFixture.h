#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

class QWidget;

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
    int unexpectedCount() const { return m_unexpected; }

private:
    void check();
    QTimer m_timer;
    QList<std::function<void(QWidget *)>> m_expected;
    int m_unexpected = 0;
};

// Base of the screen tests: a ModalGuard for the test's life, and helpers to
// let queued events run.
class GuiTest : public ::testing::Test
{
protected:
    ModalGuard &modals() { return m_guard; }
    // Runs queued events for about `ms` milliseconds.
    static void processEvents(int ms = 0);

private:
    ModalGuard m_guard;
};

} // namespace vx::test
