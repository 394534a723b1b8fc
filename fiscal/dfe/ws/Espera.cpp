/*
 * Polls an atomic flag between sleeps of 1 to 20 ms until the deadline passes or the flag is set.
 */
#include "fiscal/dfe/ws/Espera.h"

#include <QDeadlineTimer>
#include <QThread>

namespace vx::dfe {

bool TEsperaReal::Aguardar(int ms, const std::atomic<bool> *cancelar)
{
    QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired()) {
        if (cancelar && cancelar->load())
            return true;
        QThread::msleep(std::min<qint64>(20, std::max<qint64>(1, prazo.remainingTime())));
    }
    return cancelar && cancelar->load();
}

} // namespace vx::dfe
