#include "tests/support/GuiFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QThread>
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
    if (!modal || m_allowed.contains(QByteArray(modal->metaObject()->className())))
        return;
    if (!m_expected.isEmpty()) {
        auto handler = m_expected.takeFirst();
        handler(modal);
        return;
    }
    ++m_unexpected;
    ADD_FAILURE() << "unexpected modal window: " << modal->metaObject()->className() << " \""
                  << modal->windowTitle().toStdString() << "\"";
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

void GuiTest::processEvents(int ms)
{
    QDeadlineTimer deadline(ms);
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (!deadline.hasExpired());
}

} // namespace vx::test

namespace vx::test {

bool GuiTest::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace vx::test
