#pragma once

#include "core/db/ConnectionInfo.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vx {

class Session;

// Moves SQLite's WAL checkpoints off the connection that writes sales: a
// checkpoint inside the cashier's commit would make that commit wait for the
// copy of the whole log into the database. A worker thread with a connection
// of its own takes a passive checkpoint at every interval (and once more when
// it stops); the writer's connection stops checkpointing by itself.
class WalCheckpointer
{
public:
    explicit WalCheckpointer(const TVendrixDbConnectionInfo &info,
                             std::chrono::milliseconds interval = std::chrono::seconds(5));
    ~WalCheckpointer(); // stops the worker and joins it
    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

    // The writer's side: no checkpoint inside its commits from now on.
    static void DesligarCheckpointAutomatico(Session &writer);

    int checkpointsTaken() const { return m_taken.load(); }
    // Frames in the log and frames copied into the database at the last
    // checkpoint (SQLite's own answer).
    int lastLogFrames() const { return m_logFrames.load(); }
    int lastCheckpointedFrames() const { return m_checkpointed.load(); }

private:
    void run();
    void checkpoint(Session &session);

    TVendrixDbConnectionInfo m_info;
    std::chrono::milliseconds m_interval;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::atomic<int> m_taken{0};
    std::atomic<int> m_logFrames{0};
    std::atomic<int> m_checkpointed{0};
    std::thread m_thread;
};

} // namespace vx
