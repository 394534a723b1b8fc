#include "core/db/WalCheckpointer.h"

#include "core/db/Session.h"
#include "core/util/TLog.h"

namespace vx {

WalCheckpointer::WalCheckpointer(const TVendrixDbConnectionInfo &info, std::chrono::milliseconds interval)
    : m_info(info), m_interval(interval), m_thread([this] { run(); })
{
}

WalCheckpointer::~WalCheckpointer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void WalCheckpointer::DesligarCheckpointAutomatico(Session &writer)
{
    if (writer.dialect().isSQLite())
        writer.command(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
}

void WalCheckpointer::checkpoint(Session &session)
{
    QSqlQuery q = session.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    if (q.next()) {
        m_logFrames = q.value(1).toInt();
        m_checkpointed = q.value(2).toInt();
    }
    q.finish();
    ++m_taken;
}

void WalCheckpointer::run()
{
    try {
        // Qt connections belong to the thread that made them: this one is
        // made, used and removed here.
        Session session(m_info);
        session.open();
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, m_interval, [this] { return m_stop; });
            lock.unlock();
            try {
                checkpoint(session);
            } catch (const Error &e) {
                // A busy reader only delays the copy; the next round retries.
                TLog::Logar(QStringLiteral("WalCheckpointer"), e.message(), true, 0);
            }
            lock.lock();
        }
    } catch (const std::exception &e) {
        try {
            TLog::Logar(QStringLiteral("WalCheckpointer"), QString::fromUtf8(e.what()), true, 0);
        } catch (...) {
        }
    }
}

} // namespace vx
