#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace vx::test {

// A PostgreSQL server on 127.0.0.1 that refuses every password: it answers
// libpq's start-up as a server with MD5 password authentication does
// (declining SSL and GSS encryption first), takes the password message and
// answers it with the server's refusal, SQLSTATE 28P01. It records who
// asked for what. It runs on a thread of its own, so a client that blocks
// the test's thread is still answered.
class PgAuthStandIn
{
public:
    PgAuthStandIn();
    ~PgAuthStandIn(); // closes the socket and joins the thread
    PgAuthStandIn(const PgAuthStandIn &) = delete;
    PgAuthStandIn &operator=(const PgAuthStandIn &) = delete;

    quint16 port() const { return m_port; }
    // Start-up messages received, and whether a password message followed.
    int startups() const { return m_startups.load(); }
    int passwords() const { return m_passwords.load(); }
    // The "user" and "database" of the last start-up.
    QString lastUser() const;
    QString lastDatabase() const;

private:
    void run();
    void serve(int client);

    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic_bool m_stop{false};
    std::atomic_int m_startups{0};
    std::atomic_int m_passwords{0};
    mutable std::mutex m_lock;
    QString m_user;
    QString m_database;
    std::thread m_thread;
};

} // namespace vx::test
