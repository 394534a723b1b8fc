/*
 * Accepts TCP connections on a loopback port and keeps the bytes of each one, so a test can read
 * what was sent to a printer. A single thread runs the poll loop and fills the shared Estado; the
 * calling thread reads copies of it under the mutex or sleeps on the condition variable until a
 * count is reached. The second part makes a CUPS queue through lpadmin whose device is such a
 * listener, and deletes the queue with its object.
 */
#include "tests/support/PrinterStandIn.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace vx::test {

// The mutex guards trabalhos, volta, ultimaVoltaOciosa and responder. escuta and porta are written
// before the thread starts and not changed while it runs, so they are read without it.
struct PrinterStandIn::Estado
{
    int escuta = -1;
    quint16 porta = 0;
    std::atomic<bool> parar{false};
    std::thread thread;
    mutable std::mutex mutex;
    mutable std::condition_variable mudou;
    QList<QByteArray> trabalhos;
    // Turns of the loop, and the last one that ended with no connection open
    // and none waiting to be accepted.
    quint64 volta = 0;
    quint64 ultimaVoltaOciosa = 0;
    std::function<QByteArray(const QByteArray &, const QByteArray &)> responder;

    void rodar()
    {
        struct Conexao
        {
            int fd;
            // Position in trabalhos, which only grows, so it stays right after other connections
            // are erased from conexoes.
            qsizetype indice;
        };
        std::vector<Conexao> conexoes;
        while (!parar) {
            quint64 estaVolta = 0;
            {
                // The turn is numbered before the listener is looked at; aguardarFim() relies on
                // that order.
                std::lock_guard lock(mutex);
                estaVolta = ++volta;
            }
            std::vector<pollfd> fds{{escuta, POLLIN, 0}};
            for (const Conexao &c : conexoes)
                fds.push_back({c.fd, POLLIN, 0});
            // The 50 ms limit lets the loop see `parar` without a wake-up, so the destructor waits
            // about that long at most on an idle loop. It also keeps idle turns being counted
            // while nothing arrives.
            if (::poll(fds.data(), nfds_t(fds.size()), 50) <= 0) {
                marcarSeOciosa(estaVolta, conexoes.empty());
                continue;
            }
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept(escuta, nullptr, nullptr);
                if (fd >= 0) {
                    std::lock_guard lock(mutex);
                    // The new connection has no entry in fds during this turn. Being appended, it
                    // leaves the i - 1 mapping below intact and is first polled in the next turn.
                    // Its empty entry in trabalhos counts as a connection before any byte comes.
                    conexoes.push_back({fd, trabalhos.size()});
                    trabalhos.append(QByteArray());
                    mudou.notify_all();
                }
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                Conexao &c = conexoes[i - 1];
                char buf[4096];
                const ssize_t n = ::read(c.fd, buf, sizeof buf);
                if (n <= 0) {
                    ::close(c.fd);
                    // Only marked here: erasing inside the loop would shift conexoes against fds.
                    // The bytes received stay in trabalhos.
                    c.fd = -1;
                    continue;
                }
                QByteArray resposta;
                {
                    std::lock_guard lock(mutex);
                    trabalhos[c.indice].append(buf, n);
                    if (responder)
                        resposta = responder(trabalhos[c.indice], QByteArray(buf, n));
                    mudou.notify_all();
                }
                if (!resposta.isEmpty())
                    (void)::write(c.fd, resposta.constData(), size_t(resposta.size()));
            }
            std::erase_if(conexoes, [](const Conexao &c) { return c.fd < 0; });
            marcarSeOciosa(estaVolta, conexoes.empty());
        }
        for (const Conexao &c : conexoes)
            ::close(c.fd);
    }

    void marcarSeOciosa(quint64 estaVolta, bool nenhumaAberta)
    {
        // A connection may still sit in the listen queue when none is open. The zero time-out asks
        // without waiting, and such a turn does not count as idle.
        pollfd p{escuta, POLLIN, 0};
        if (!nenhumaAberta || ::poll(&p, 1, 0) != 0)
            return;
        std::lock_guard lock(mutex);
        ultimaVoltaOciosa = estaVolta;
        mudou.notify_all();
    }
};

// Binds to port 0, so the kernel picks a free port, which getsockname() then reads back. The
// thread holds its own shared_ptr to the state.
PrinterStandIn::PrinterStandIn() : m_estado(std::make_shared<Estado>())
{
    Estado &e = *m_estado;
    e.escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (e.escuta < 0 || ::bind(e.escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
        || ::listen(e.escuta, 16) != 0) {
        // Taken before close(), which may change errno.
        const std::string erro = std::strerror(errno);
        if (e.escuta >= 0)
            ::close(e.escuta);
        throw std::runtime_error("printer stand-in: cannot listen on 127.0.0.1: " + erro);
    }
    socklen_t len = sizeof a;
    ::getsockname(e.escuta, reinterpret_cast<sockaddr *>(&a), &len);
    e.porta = ntohs(a.sin_port);
    e.thread = std::thread([estado = m_estado] { estado->rodar(); });
}

// The thread is joined before the listening socket is closed, because it polls that descriptor
// until its last turn.
PrinterStandIn::~PrinterStandIn()
{
    m_estado->parar = true;
    m_estado->thread.join();
    ::close(m_estado->escuta);
}

quint16 PrinterStandIn::porta() const { return m_estado->porta; }

void PrinterStandIn::setResponder(std::function<QByteArray(const QByteArray &, const QByteArray &)> r)
{
    std::lock_guard lock(m_estado->mutex);
    m_estado->responder = std::move(r);
}

QList<QByteArray> PrinterStandIn::trabalhos() const
{
    std::lock_guard lock(m_estado->mutex);
    return m_estado->trabalhos;
}

// Joined connection by connection, in order of arrival, so bytes of two connections open at once
// are not interleaved.
QByteArray PrinterStandIn::tudo() const
{
    QByteArray b;
    for (const QByteArray &t : trabalhos())
        b += t;
    return b;
}

// Counts over all connections: 300 bytes on one and 212 on another satisfy a wait for 512. Returns
// false when the time-out passes first.
bool PrinterStandIn::aguardarBytes(qsizetype bytes, int timeoutMs) const
{
    std::unique_lock lock(m_estado->mutex);
    return m_estado->mudou.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        qsizetype total = 0;
        for (const QByteArray &t : m_estado->trabalhos)
            total += t.size();
        return total >= bytes;
    });
}

bool PrinterStandIn::aguardarFim(int timeoutMs) const
{
    std::unique_lock lock(m_estado->mutex);
    // A turn that began after this call saw every connection made before it.
    const quint64 desde = m_estado->volta;
    // If the call falls in turn 7, that turn may already have passed its look at the listener, so
    // only an idle turn 8 or later ends the wait.
    return m_estado->mudou.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return m_estado->ultimaVoltaOciosa > desde && !m_estado->trabalhos.isEmpty();
    });
}

// Counts connections since construction, closed ones included.
bool PrinterStandIn::aguardarConexoes(int n, int timeoutMs) const
{
    std::unique_lock lock(m_estado->mutex);
    return m_estado->mudou.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return m_estado->trabalhos.size() >= n; });
}

namespace {

// lpadmin against the private scheduler (never another one the machine may
// name); the exit code and what lpadmin said, or why it did not run.
std::pair<bool, QString> lpadmin(const QStringList &argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("lpadmin"),
            QStringList{QStringLiteral("-h"), qEnvironmentVariable("VENDRIX_TEST_CUPS_SERVER")} + argumentos);
    // A guard only: the scheduler answers in milliseconds.
    if (!p.waitForFinished(60000)) {
        // Reached also when lpadmin could not be started, not only when it hangs.
        p.kill();
        p.waitForFinished(5000);
        return {false, QStringLiteral("no answer within a minute (%1)").arg(p.errorString())};
    }
    const QString dito = QString::fromLocal8Bit(p.readAll()).trimmed();
    return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, dito};
}

} // namespace

// m_impressora is declared before m_nome, so it already listens when its port goes into the device
// URI. A throw here skips the destructor, so no deletion is tried for a queue that was not made.
FilaCupsDeTeste::FilaCupsDeTeste()
    : m_nome(QStringLiteral("vendrix-") + QUuid::createUuid().toString(QUuid::Id128).left(16))
{
    // retry-job: a job the backend could not deliver waits and is sent
    // again rather than stopping the queue.
    const auto [ok, dito] = lpadmin({QStringLiteral("-p"), m_nome, QStringLiteral("-E"), QStringLiteral("-v"),
                                     QStringLiteral("socket://127.0.0.1:%1").arg(m_impressora.porta()),
                                     QStringLiteral("-o"), QStringLiteral("printer-error-policy=retry-job")});
    if (!ok)
        throw std::runtime_error("lpadmin could not make the CUPS queue " + m_nome.toStdString() + " on "
                                 + qEnvironmentVariable("VENDRIX_TEST_CUPS_SERVER").toStdString() + ": "
                                 + dito.toStdString());
}

// Reports a test failure instead of throwing, since an exception leaving a destructor ends the
// program. The printer member is destroyed after this body, so it still listens while the queue is
// deleted.
FilaCupsDeTeste::~FilaCupsDeTeste()
{
    const auto [ok, dito] = lpadmin({QStringLiteral("-x"), m_nome});
    if (!ok)
        ADD_FAILURE() << "lpadmin could not delete the CUPS queue " << m_nome.toStdString() << ": "
                      << dito.toStdString();
}

} // namespace vx::test
