#pragma once

#include "core/util/QtForward.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>

namespace vx::test {

// A window as a failure names it: its class, its caption and what it says
// (a message box's text, an input's or a progress window's label, else the
// texts of its labels).
QString DescricaoDaJanela(const QWidget *janela);

// Watches the modal windows of a program with screens for its whole run,
// behind the ModalGuard of each screen test: a modal window that stays open
// for the limit with nobody to answer it (a test without a guard, a window
// a guard allows that never ends) fails the test that is running, naming
// the window and its text, and is closed, so the test goes on to its end
// instead of waiting in the window's loop until the watchdog stops it.
// The limit is generous: a test answers its own windows in milliseconds.
class GuardaDasJanelasModais final : public QObject
{
public:
    explicit GuardaDasJanelasModais(std::chrono::milliseconds limite = std::chrono::seconds(30));

private:
    void verificar();

    std::chrono::milliseconds m_limite;
    QTimer m_timer;
    QPointer<QWidget> m_janela;
    QElapsedTimer m_desde;
    int m_tentativas = 0;
};

} // namespace vx::test
