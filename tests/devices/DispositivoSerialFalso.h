#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace vx::test {

// A serial device on the far side of a pseudo-terminal: each chunk written
// to the line is kept and answered by `responder` (nothing when it returns
// nothing), on a thread of its own so the code under test may block.
class DispositivoSerialFalso
{
public:
    explicit DispositivoSerialFalso(std::function<QByteArray(const QByteArray &)> responder = {})
        : m_responder(std::move(responder))
    {
        m_mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_mestre < 0 || ::grantpt(m_mestre) != 0 || ::unlockpt(m_mestre) != 0)
            throw std::runtime_error("no pseudo-terminal");
        m_escravo = QString::fromLocal8Bit(::ptsname(m_mestre));
        m_thread = std::thread([this] {
            while (!m_parar) {
                pollfd p{m_mestre, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                    continue;
                char buf[1024];
                const ssize_t n = ::read(m_mestre, buf, sizeof buf);
                if (n <= 0)
                    continue;
                const QByteArray novo(buf, n);
                {
                    std::lock_guard l(m_mutex);
                    m_recebido += novo;
                }
                m_chegou.notify_all();
                const QByteArray r = m_responder ? m_responder(novo) : QByteArray();
                if (!r.isEmpty())
                    (void)::write(m_mestre, r.constData(), size_t(r.size()));
            }
        });
    }
    ~DispositivoSerialFalso()
    {
        m_parar = true;
        m_thread.join();
        ::close(m_mestre);
    }
    QString porta() const { return m_escravo; }
    QByteArray recebido() const
    {
        std::lock_guard l(m_mutex);
        return m_recebido;
    }
    // The line is read on the device's own thread, after the code under test
    // wrote and closed it: waits until what arrived satisfies `completo`
    // (the limit only guards a hang; the bytes come in milliseconds).
    bool aguardar(const std::function<bool(const QByteArray &)> &completo, int timeoutMs = 60000) const
    {
        std::unique_lock l(m_mutex);
        return m_chegou.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return completo(m_recebido); });
    }
    bool aguardarBytes(qsizetype bytes, int timeoutMs = 60000) const
    {
        return aguardar([bytes](const QByteArray &b) { return b.size() >= bytes; }, timeoutMs);
    }

private:
    std::function<QByteArray(const QByteArray &)> m_responder;
    int m_mestre = -1;
    QString m_escravo;
    std::atomic<bool> m_parar{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_chegou;
    QByteArray m_recebido;
    std::thread m_thread;
};

} // namespace vx::test
