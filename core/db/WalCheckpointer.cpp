#include "core/db/WalCheckpointer.h"

#include "core/db/Session.h"
#include "core/db/SqliteHandle.h"
#include "core/util/TLog.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

namespace vx {

namespace {

const QString LogName = QStringLiteral("WalCheckpointer");

// How long the RESTART checkpoint waits for the write lock and for readers
// of the log's last frames; the writer, stepped aside, waits no longer than
// that and the copy. A longer transaction or reader leaves the log to the
// next interval.
constexpr int RestartWaitMs = 100;
// How long the worker waits for the writer's next commit before it takes
// the write lock anyway (a writer that has stopped writing holds none).
constexpr auto WriterArrival = std::chrono::milliseconds(100);
// The pause before a request is served again after a round a reader kept
// from copying the whole log.
constexpr auto RetryPause = std::chrono::milliseconds(200);
// The writer's bound on stepping aside, should the worker be slow to end.
constexpr auto WriterStepAside = std::chrono::seconds(1);

// A log that a reader kept from starting over grows past the limit; once it
// starts over, the writer cuts the file back to this many limits, so that
// the peak does not stay on disk. Two limits: in the usual cycle (the limit
// and the commits during the passive copy) the file is reused, not cut and
// grown again.
constexpr int KeptLimits = 2;

void logFailure(const QString &text)
{
    try {
        TLog::Logar(LogName, text, true, 0);
    } catch (...) {
    }
}

} // namespace

WalCheckpointer::WalCheckpointer(Session &writer, std::chrono::milliseconds interval, int logLimit)
    : m_writer(writer),
      m_writerHandle(sqliteHandleOf(writer.database())),
      m_info(writer.info()),
      m_interval(interval),
      m_logLimit(logLimit),
      m_restartPause(RetryPause)
{
    if (m_writerHandle) {
        const qint64 frameBytes = writer.scalar(QStringLiteral("PRAGMA page_size")).toLongLong() + 24;
        writer.scalar(QStringLiteral("PRAGMA journal_size_limit=%1").arg(frameBytes * m_logLimit * KeptLimits));
        // Replaces SQLite's own checkpoint after commit (wal_autocheckpoint).
        sqlite3_wal_hook(m_writerHandle, &WalCheckpointer::afterCommit, this);
    }
    m_thread = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer()
{
    // The hook points here: it goes before this object does, unless the
    // writer's connection went first (and the hook with it).
    if (m_writerHandle && sqliteHandleOf(m_writer.database()) == m_writerHandle)
        sqlite3_wal_hook(m_writerHandle, nullptr, nullptr);
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_turn.notify_all();
    m_thread.join();
}

int WalCheckpointer::afterCommit(void *self, sqlite3 *, const char *, int frames)
{
    auto *me = static_cast<WalCheckpointer *>(self);
    if (frames < me->m_logLimit)
        return SQLITE_OK;
    // Past the limit: the write lock is free here, between two transactions.
    std::unique_lock lock(me->m_mutex);
    if (me->m_restartWanted) {
        me->m_writerWaiting = true;
        me->m_turn.notify_all();
        me->m_turn.wait_for(lock, WriterStepAside, [me] { return !me->m_restartWanted; });
        me->m_writerWaiting = false;
    } else if (!me->m_requested) {
        me->m_requested = true;
        me->m_wake.notify_one();
    }
    return SQLITE_OK;
}

WalCheckpointer::Outcome WalCheckpointer::checkpoint(sqlite3 *db, int mode)
{
    int log = 0;
    int copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, &log, &copied);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        logFailure(QStringLiteral("Falha no checkpoint do log do SQLite: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
        return Outcome::Failed;
    }
    m_logFrames = log;
    m_checkpointed = copied;
    ++m_taken;
    return rc == SQLITE_OK && copied == log ? Outcome::Copied : Outcome::Short;
}

std::chrono::milliseconds WalCheckpointer::round(sqlite3 *db)
{
    switch (checkpoint(db, SQLITE_CHECKPOINT_PASSIVE)) {
    case Outcome::Failed:
        return m_interval;
    case Outcome::Short:
        // A reader on older frames: the RESTART would hold the writer back
        // while waiting for it. The passive copy blocks nobody; it is tried
        // again shortly, as the reader may be a brief one.
        return RetryPause;
    case Outcome::Copied:
        break;
    }
    if (m_logFrames < m_logLimit)
        return std::chrono::milliseconds(0);
    switch (restart(db)) {
    case Outcome::Failed:
        return m_interval;
    case Outcome::Short: {
        // A reader or a transaction outlasted the wait, with the writer held
        // back meanwhile: the next tries come further apart.
        const auto pause = m_restartPause;
        m_restartPause = std::min(m_restartPause * 2, std::max(m_interval, RetryPause));
        return pause;
    }
    case Outcome::Copied:
        break;
    }
    ++m_restarts;
    m_restartPause = RetryPause;
    return std::chrono::milliseconds(0);
}

WalCheckpointer::Outcome WalCheckpointer::restart(sqlite3 *db)
{
    {
        std::unique_lock lock(m_mutex);
        m_restartWanted = true;
        m_turn.wait_for(lock, WriterArrival, [this] { return m_writerWaiting || m_stop; });
    }
    const Outcome outcome = checkpoint(db, SQLITE_CHECKPOINT_RESTART);
    {
        std::lock_guard lock(m_mutex);
        m_restartWanted = false;
    }
    m_turn.notify_all();
    return outcome;
}

void WalCheckpointer::run()
{
    using Clock = std::chrono::steady_clock;
    try {
        // Qt connections belong to the thread that made them: this one is
        // made, used and removed here. It is opened for the first round, not
        // with the writer's: an opening reads the whole schema again, which
        // a program's start has no use for.
        Session session(m_info);
        sqlite3 *db = nullptr;
        const auto abrir = [&] {
            if (db)
                return;
            session.open();
            db = sqliteHandleOf(session.database());
            sqlite3_busy_timeout(db, RestartWaitMs);
        };
        std::unique_lock lock(m_mutex);
        auto timed = Clock::now() + m_interval; // the next round at the interval
        auto served = Clock::now();             // requests are served from then on
        while (!m_stop) {
            const auto now = Clock::now();
            if (now < timed && !(m_requested && now >= served)) {
                m_wake.wait_until(lock, m_requested ? std::min(timed, served) : timed);
                continue;
            }
            lock.unlock();
            abrir();
            const std::chrono::milliseconds pause = round(db);
            lock.lock();
            // Commits during the round asked for the round just taken.
            m_requested = false;
            timed = Clock::now() + m_interval;
            served = Clock::now() + pause;
        }
        lock.unlock();
        // Not into a file that went meanwhile: the opening would make it anew.
        if (!db && QFileInfo::exists(m_info.Database))
            abrir();
        if (db)
            checkpoint(db, SQLITE_CHECKPOINT_PASSIVE);
    } catch (const std::exception &e) {
        logFailure(QString::fromUtf8(e.what()));
    }
}

} // namespace vx
