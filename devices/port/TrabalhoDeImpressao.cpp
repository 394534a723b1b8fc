#include "devices/port/TrabalhoDeImpressao.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>

namespace vx::devices {

void ExecutarImpressao(const std::function<void()> &trabalho)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        trabalho();
        return;
    }
    std::exception_ptr falha;
    QEventLoop espera;
    QThread *worker = QThread::create([&] {
        try {
            trabalho();
        } catch (...) {
            falha = std::current_exception();
        }
    });
    QObject::connect(worker, &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    // Input is held back while the job runs, so no second print can start
    // from the same window; painting and timers go on.
    if (!worker->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    delete worker;
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace vx::devices
