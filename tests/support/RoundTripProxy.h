#pragma once

#include "core/db/ConnectionInfo.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace vx {
class Session;
}

namespace vx::test {

// A TCP forwarder on 127.0.0.1 in front of a database server, for tests and
// benchmarks that count how often a client talks to the server, make the
// network slow or cut it. It counts exchanges: a burst of client bytes sent
// after the server's last reply on that connection is one round trip,
// however many packets it takes. It runs on a thread of its own, so a test
// that blocks on the database (no event loop turning) is still served.
class RoundTripProxy
{
public:
    RoundTripProxy(QString targetHost, quint16 targetPort);
    ~RoundTripProxy(); // drops every connection and joins the thread
    RoundTripProxy(const RoundTripProxy &) = delete;
    RoundTripProxy &operator=(const RoundTripProxy &) = delete;

    // In front of the test cluster (postgresAdminInfo).
    static std::unique_ptr<RoundTripProxy> forTestCluster();

    quint16 port() const { return m_port; }
    // Holds every chunk this long before passing it on, in each direction.
    void setDelay(std::chrono::microseconds eachWay);
    // Exchanges over every connection since the start or the last reset().
    int roundTrips() const { return m_roundTrips.load(); }
    void reset();
    // Drops both sockets of the connection on which the n-th exchange from
    // now arrives, before passing it on; once. 0 disarms.
    void cutAfter(int exchanges);
    // Passes the n-th exchange from now on to the server, then drops both
    // sockets of its connection as the server's reply arrives, so the server
    // did the work and the client never hears it (a lost acknowledgement);
    // once. 0 disarms.
    void dropReplyOf(int exchanges);
    // The same two, armed for the first exchange from now whose client
    // bytes contain `bytes` (a statement's text, "COMMIT" with its ending
    // NUL): for a round trip told by what it carries rather than by its
    // place. Once; an empty `bytes` disarms.
    void cutExchangeWith(const QByteArray &bytes);
    void dropReplyOfExchangeWith(const QByteArray &bytes);
    // While set, a new connection is closed as soon as it is accepted (the
    // server cannot be reached); the open ones go on.
    void refuseConnections(bool refuse);
    // Drops every connection now (the server "restarts" for its clients).
    void cutAll();
    int connectionsAccepted() const { return m_accepted.load(); }
    // Connections passed on now; one the server closed counts until all it
    // sent reached the client and the client's socket was closed too.
    int openConnections() const { return m_open.load(); }
    // Every byte the clients sent since the start, in arrival order: what a
    // listener on the network would have seen.
    QByteArray clientBytes() const;

    // The settings of `base` pointed at the proxy.
    TVendrixDbConnectionInfo route(TVendrixDbConnectionInfo base) const;
    // A session on the test cluster through the proxy, open, in the schema
    // the running test works in (ScopedPostgresSchema's PGOPTIONS).
    std::unique_ptr<Session> openSession() const;
    std::unique_ptr<Session> openSession(const TVendrixDbConnectionInfo &base) const;

private:
    struct State;
    void run();

    QString m_targetHost;
    quint16 m_targetPort;
    quint16 m_port = 0;
    std::atomic<int> m_roundTrips{0};
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_open{0};
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace vx::test
