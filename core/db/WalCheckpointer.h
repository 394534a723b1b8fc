#pragma once

#include "core/db/ConnectionInfo.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

namespace vx {

class Session;

// Moves SQLite's WAL checkpoints off the connection that writes sales: a
// checkpoint inside the cashier's commit would make that commit wait for the
// copy of the whole log into the database. A worker thread with a connection
// of its own copies the log at every interval, and sooner when the writer's
// commits take the log past a limit (and once more, passively, when it stops).
//
// SQLite starts the log over only when a writer begins after a checkpoint
// that copied every frame, with no reader on the log. Under sustained writes
// a passive copy never ends between two commits, so the log would grow
// without bound (every commit then extends the file). Past the limit the
// worker therefore follows its passive copy with a RESTART checkpoint, which
// needs the write lock: the writer, at the end of its next commit, steps
// aside until that checkpoint has copied the frames committed meanwhile. It
// waits one short copy, never the whole log, and its next commit starts the
// log over. A reader holding an old snapshot keeps the frames it reads: the
// worker then only copies what it can, which holds nobody back, and tries
// again shortly; a RESTART the reader keeps waiting is tried further apart.
class WalCheckpointer
{
public:
    // Frames (pages written) in the log past which the writer calls for a
    // round: about 45 sales of 20 items, 4 MiB with a new file's 1 KiB
    // pages (16 MiB in an older file of 4 KiB pages). Each
    // RESTART holds the writer back for one short copy and two syncs (some
    // 5 ms); a quarter of this limit paid that every dozen sales.
    static constexpr int DefaultLogLimit = 4000;

    // Takes over the checkpoints of `writer`'s log: its commits no longer
    // checkpoint by themselves. The writer must be an open SQLite session,
    // used on the thread that owns the checkpointer, and outlive it; one
    // checkpointer at a time serves a connection (a writer opened again
    // gets a new one after the old one has gone).
    explicit WalCheckpointer(Session &writer, std::chrono::milliseconds interval = std::chrono::seconds(5),
                             int logLimit = DefaultLogLimit);
    ~WalCheckpointer(); // stops the worker and joins it; the writer keeps no checkpoint of its own
    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

    int checkpointsTaken() const { return m_taken.load(); }
    // RESTART checkpoints that copied the whole log, so that the writer's
    // next commit starts it over.
    int restartsTaken() const { return m_restarts.load(); }
    // Frames in the log and frames copied into the database at the last
    // checkpoint (SQLite's own answer).
    int lastLogFrames() const { return m_logFrames.load(); }
    int lastCheckpointedFrames() const { return m_checkpointed.load(); }

private:
    // SQLite's WAL hook on the writer: runs after each of its commits, with
    // the frames now in the log.
    static int afterCommit(void *self, sqlite3 *db, const char *schema, int frames);
    void run();
    enum class Outcome { Copied, Short, Failed };
    // One checkpoint in SQLite's `mode`: Short when a reader or the writer
    // kept it from copying the whole log; Failed is logged.
    Outcome checkpoint(sqlite3 *db, int mode);
    // PASSIVE, then RESTART when the log is still past the limit. Returns
    // the pause before the next request is served.
    std::chrono::milliseconds round(sqlite3 *db);
    // RESTART with the writer stepped aside at the end of its next commit.
    Outcome restart(sqlite3 *db);

    Session &m_writer;
    sqlite3 *m_writerHandle;
    TVendrixDbConnectionInfo m_info;
    std::chrono::milliseconds m_interval;
    int m_logLimit;
    std::chrono::milliseconds m_restartPause; // after a RESTART kept from finishing
    std::mutex m_mutex;
    std::condition_variable m_wake; // the worker: a stop or a request
    std::condition_variable m_turn; // the RESTART's hand-over between writer and worker
    bool m_stop = false;
    bool m_requested = false;       // a commit took the log past the limit
    bool m_restartWanted = false;   // the worker waits for the write lock
    bool m_writerWaiting = false;   // the writer has stepped aside for it
    std::atomic<int> m_taken{0};
    std::atomic<int> m_restarts{0};
    std::atomic<int> m_logFrames{0};
    std::atomic<int> m_checkpointed{0};
    std::thread m_thread;
};

} // namespace vx
