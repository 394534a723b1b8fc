/*
 * Forwards TCP connections from a loopback port to a database server, adding a delay each way,
 * counting request and reply exchanges, and breaking connections where a test asks for it. One
 * thread runs the loop in run() and alone touches the forwarded sockets. The test's calls only set
 * fields of State under its mutex, and those that need attention at once also write to a pipe that
 * ends the thread's wait. Sessions opened through the proxy use the usual connection data with the
 * address replaced.
 */
#include "tests/support/RoundTripProxy.h"

#include "core/db/Session.h"
#include "tests/support/TestCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <list>
#include <stdexcept>
#include <vector>

namespace vx::test {

namespace {

using Clock = std::chrono::steady_clock;

// One thread serves all links, so a socket that blocked would stall the others. TCP_NODELAY keeps
// the kernel from holding back small writes, which would add to the delay the test set.
void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Tries each address the name resolves to until one connects, so a name with an IPv6 and an IPv4
// address works when the server listens on only one. Returns -1 when none does. The connect blocks
// the proxy's thread, and forwarding pauses meanwhile.
int connectTo(const QString &host, quint16 port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo *a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    return fd;
}

// Bytes read from one side, due to be written to the other.
struct Chunk
{
    Clock::time_point due;
    QByteArray bytes;
};

// One side of a forwarded connection: what waits for its delay and what is
// ready to be written to this socket.
struct Side
{
    // -1 once closed. Both queues hold bytes going to this socket: what the client sent waits in
    // the server's Side.
    int fd = -1;
    std::deque<Chunk> delayed;
    QByteArray ready;
};

struct Link
{
    Side client;
    Side server;
    // The client spoke since the server's last reply: more client bytes
    // belong to the same exchange.
    bool awaitingReply = false;
    // One side ended: nothing more is read from either, and the link closes once its queues are
    // empty.
    bool closing = false;
    // The reply to the exchange in flight is lost with the connection.
    bool dropReply = false;
};

// Closes both sockets and drops what was queued. It may be called twice, as the descriptors become
// -1. The Link itself stays in the list, because callers are iterating over it or hold pointers to
// it; run() removes it in its next turn.
void closeLink(Link &link)
{
    for (Side *s : {&link.client, &link.server}) {
        if (s->fd >= 0)
            ::close(s->fd);
        s->fd = -1;
    }
}

// Writes as much as the socket takes. A full socket buffer is no failure: the rest stays in
// `ready` for POLLOUT. False means the connection is dead. MSG_NOSIGNAL turns a write to a closed
// peer into an error instead of a SIGPIPE that would end the test program.
bool flushReady(Side &side)
{
    while (!side.ready.isEmpty()) {
        const ssize_t n = ::send(side.fd, side.ready.constData(), size_t(side.ready.size()), MSG_NOSIGNAL);
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        side.ready.remove(0, n);
    }
    return true;
}

} // namespace

struct RoundTripProxy::State
{
    std::mutex mutex;
    std::condition_variable cutDone;
    std::chrono::microseconds delay{0};
    // Zero means no cut is armed; 1 means the next exchange. The same holds for dropCountdown.
    int cutCountdown = 0;
    int dropCountdown = 0;
    bool cutAllRequested = false;
    // Empty means not armed. Each is cleared by its first match, and the bytes must lie within a
    // single read from the client.
    QByteArray cutNeedle, dropNeedle;
    bool refusing = false;
    bool stop = false;
    QByteArray sentByClients;
    int listenFd = -1;
    int wakeRead = -1;
    int wakeWrite = -1;

    // Makes the pipe readable, which ends a ppoll that may be waiting without a time limit.
    void wake() const
    {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &c, 1);
    }
};

// The pipe's read end and the listening socket are non-blocking because run() empties both in
// loops that stop when nothing is left. The thread starts last, when the descriptors it uses are
// in the state.
RoundTripProxy::RoundTripProxy(QString targetHost, quint16 targetPort)
    : m_targetHost(std::move(targetHost)), m_targetPort(targetPort), m_state(std::make_shared<State>())
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("RoundTripProxy: pipe failed");
    m_state->wakeRead = fds[0];
    m_state->wakeWrite = fds[1];
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);

    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0)
        throw std::runtime_error("RoundTripProxy: cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    m_state->listenFd = fd;
    m_thread = std::thread([this] { run(); });
}

// The wake is needed because an idle thread waits without a time limit. The descriptors are closed
// only after the join, as the loop uses them until it ends.
RoundTripProxy::~RoundTripProxy()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stop = true;
    }
    m_state->wake();
    m_thread.join();
    ::close(m_state->listenFd);
    ::close(m_state->wakeRead);
    ::close(m_state->wakeWrite);
}

// Returns null when no test server is configured, so the caller must check before use.
std::unique_ptr<RoundTripProxy> RoundTripProxy::forTestCluster()
{
    const TVendrixDbConnectionInfo admin = postgresAdminInfo();
    if (admin.Server.isEmpty())
        return nullptr;
    return std::make_unique<RoundTripProxy>(admin.Server, quint16(admin.Port.toUInt()));
}

// The delay applies to each direction, so 1500 microseconds make an exchange at least 3 ms longer.
// Chunks already queued keep the due time they were given.
void RoundTripProxy::setDelay(std::chrono::microseconds eachWay)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->delay = eachWay;
    }
    m_state->wake();
}

QByteArray RoundTripProxy::clientBytes() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->sentByClients;
}

// Clears only the exchange count; recorded client bytes and armed cuts stay.
void RoundTripProxy::reset()
{
    m_roundTrips.store(0);
}

// cutAfter(3) lets two exchanges pass and loses the third before the server sees it. Exchanges are
// counted over all connections together, and zero disarms.
void RoundTripProxy::cutAfter(int exchanges)
{
    std::lock_guard lock(m_state->mutex);
    m_state->cutCountdown = exchanges;
}

// Unlike cutAfter(), the request is forwarded and the connection closes when the first bytes of
// the reply arrive, so the server may have done the work while the client cannot tell.
void RoundTripProxy::dropReplyOf(int exchanges)
{
    std::lock_guard lock(m_state->mutex);
    m_state->dropCountdown = exchanges;
}

// Closes the connection on the first client chunk that contains these bytes, without forwarding
// that chunk, even in the middle of an exchange.
void RoundTripProxy::cutExchangeWith(const QByteArray &bytes)
{
    std::lock_guard lock(m_state->mutex);
    m_state->cutNeedle = bytes;
}

void RoundTripProxy::dropReplyOfExchangeWith(const QByteArray &bytes)
{
    std::lock_guard lock(m_state->mutex);
    m_state->dropNeedle = bytes;
}

// Links already open go on. A new client still completes its TCP connect, since the kernel accepts
// it, and then finds the connection closed.
void RoundTripProxy::refuseConnections(bool refuse)
{
    std::lock_guard lock(m_state->mutex);
    m_state->refusing = refuse;
}

void RoundTripProxy::cutAll()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->cutAllRequested = true;
    }
    m_state->wake();
    // The sockets are gone when this returns, so the test's next statement
    // meets a dead connection rather than racing the proxy's thread. The
    // thread does it at once; the limit is only a guard against a hang.
    std::unique_lock lock(m_state->mutex);
    if (!m_state->cutDone.wait_for(lock, std::chrono::seconds(30), [this] { return !m_state->cutAllRequested; }))
        throw std::runtime_error("RoundTripProxy: the proxy's thread did not drop its connections within 30 s");
}

// Only the address changes; user, database and other settings stay as in `base`, so they must fit
// the proxy's target server.
TVendrixDbConnectionInfo RoundTripProxy::route(TVendrixDbConnectionInfo base) const
{
    base.Server = QStringLiteral("127.0.0.1");
    base.Port = QString::number(m_port);
    return base;
}

std::unique_ptr<Session> RoundTripProxy::openSession() const
{
    return openSession(postgresAdminInfo());
}

std::unique_ptr<Session> RoundTripProxy::openSession(const TVendrixDbConnectionInfo &base) const
{
    auto session = std::make_unique<Session>(route(base));
    session->open();
    return session;
}

// Each turn obeys pending requests, releases and writes what is due, closes finished links, waits,
// then accepts and reads. What is read is written at the start of a later turn.
void RoundTripProxy::run()
{
    State &st = *m_state;
    std::list<Link> links;
    std::vector<pollfd> fds;
    // Parallel to fds, with null owners for the pipe and the listener. The pointers hold through
    // the turn: a std::list does not move its elements on push_back, and links are removed only
    // before this is rebuilt.
    std::vector<std::pair<Link *, Side *>> owners;
    char buffer[64 * 1024];

    for (;;) {
        std::chrono::microseconds delay;
        {
            std::lock_guard lock(st.mutex);
            if (st.stop)
                break;
            if (st.cutAllRequested) {
                for (Link &l : links)
                    closeLink(l);
                links.clear();
                st.cutAllRequested = false;
                st.cutDone.notify_all();
            }
            delay = st.delay;
        }

        // Chunks whose delay is over become ready to write.
        const auto now = Clock::now();
        // The maximum stands for no chunk waiting, and ppoll then waits without a limit.
        auto nextDue = Clock::time_point::max();
        for (Link &l : links) {
            for (Side *s : {&l.client, &l.server}) {
                // Only the front is examined. If the delay was shortened, a later chunk may be due
                // earlier, yet it waits its turn, so the byte order of the stream is kept.
                while (!s->delayed.empty() && s->delayed.front().due <= now) {
                    s->ready += s->delayed.front().bytes;
                    s->delayed.pop_front();
                }
                if (!s->delayed.empty())
                    nextDue = std::min(nextDue, s->delayed.front().due);
                if (l.client.fd >= 0 && !flushReady(*s))
                    closeLink(l); // the peer is gone
            }
        }
        // A side that closed is passed on once everything it sent is
        // delivered (a server's last error reaches its client).
        for (Link &l : links) {
            const bool drained = l.client.delayed.empty() && l.client.ready.isEmpty() && l.server.delayed.empty()
                                 && l.server.ready.isEmpty();
            if (l.closing && drained)
                closeLink(l);
        }
        // The client's descriptor speaks for the whole link, since closeLink() closes both.
        links.remove_if([](const Link &l) { return l.client.fd < 0; });
        m_open = int(links.size());

        fds.clear();
        owners.clear();
        fds.push_back({st.wakeRead, POLLIN, 0});
        owners.emplace_back(nullptr, nullptr);
        fds.push_back({st.listenFd, POLLIN, 0});
        owners.emplace_back(nullptr, nullptr);
        for (Link &l : links) {
            for (Side *s : {&l.client, &l.server}) {
                // A socket at its end stays readable, so asking for POLLIN on a closing link would
                // keep ending the wait while its last bytes are still delayed.
                short events = l.closing ? short(0) : short(POLLIN);
                if (!s->ready.isEmpty())
                    events |= POLLOUT;
                fds.push_back({s->fd, events, 0});
                owners.emplace_back(&l, s);
            }
        }
        // ppoll: a delay of 1.5 ms must not become 2.
        timespec timeout{};
        timespec *wait = nullptr;
        if (nextDue != Clock::time_point::max()) {
            // The due time may have passed since `now` was taken; a negative time-out would make
            // ppoll fail.
            const qint64 ns = std::max<qint64>(
                0, std::chrono::duration_cast<std::chrono::nanoseconds>(nextDue - Clock::now()).count());
            // For 1.5 ms this gives 0 seconds and 1500000 nanoseconds.
            timeout.tv_sec = time_t(ns / 1000000000);
            timeout.tv_nsec = long(ns % 1000000000);
            wait = &timeout;
        }
        if (::ppoll(fds.data(), nfds_t(fds.size()), wait, nullptr) < 0 && errno != EINTR)
            break;

        {
            // Read again: a delay set while the thread waited applies to what
            // woke it.
            std::lock_guard lock(st.mutex);
            delay = st.delay;
        }
        // Emptied completely, so several wakes cost one turn and the pipe does not stay readable.
        if (fds[0].revents & POLLIN)
            while (::read(st.wakeRead, buffer, sizeof buffer) > 0) {
            }
        if (fds[1].revents & POLLIN) {
            for (;;) {
                const int client = ::accept(st.listenFd, nullptr, nullptr);
                if (client < 0)
                    break;
                bool refusing = false;
                {
                    std::lock_guard lock(st.mutex);
                    refusing = st.refusing;
                }
                if (refusing) {
                    ::close(client);
                    continue;
                }
                const int server = connectTo(m_targetHost, m_targetPort);
                if (server < 0) {
                    ::close(client);
                    continue;
                }
                setNonBlocking(client);
                setNonBlocking(server);
                Link l;
                l.client.fd = client;
                l.server.fd = server;
                links.push_back(std::move(l));
                // Counts only clients that also got a connection to the server.
                ++m_accepted;
            }
        }
        for (size_t i = 2; i < fds.size(); ++i) {
            auto [link, side] = owners[i];
            // The link may have been closed or marked closing through its other side earlier in
            // this pass, and its entry in fds is then out of date.
            if (link->client.fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || link->closing)
                continue;
            const bool fromClient = side == &link->client;
            const ssize_t n = ::recv(side->fd, buffer, sizeof buffer, 0);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            if (n <= 0) {
                link->closing = true;
                continue;
            }
            if (fromClient) {
                bool cut = false;
                {
                    std::lock_guard lock(st.mutex);
                    // Recorded before any cut is decided, so clientBytes() includes chunks that
                    // never reached the server.
                    st.sentByClients += QByteArray(buffer, n);
                    const QByteArrayView chunk(buffer, n);
                    if (!st.cutNeedle.isEmpty() && chunk.contains(st.cutNeedle)) {
                        st.cutNeedle.clear();
                        cut = true;
                    }
                    if (!st.dropNeedle.isEmpty() && chunk.contains(st.dropNeedle)) {
                        st.dropNeedle.clear();
                        link->dropReply = true;
                    }
                }
                if (cut) {
                    closeLink(*link);
                    continue;
                }
            }
            // Only the first client bytes after a reply open an exchange: a request arriving in
            // three reads counts once, and the next bytes sent after the server answered make it
            // two.
            if (fromClient && !link->awaitingReply) {
                link->awaitingReply = true;
                ++m_roundTrips;
                bool cut = false;
                {
                    std::lock_guard lock(st.mutex);
                    if (st.cutCountdown > 0 && --st.cutCountdown == 0)
                        cut = true;
                    if (st.dropCountdown > 0 && --st.dropCountdown == 0)
                        link->dropReply = true;
                }
                if (cut) {
                    // Both sockets go at once, nothing of the exchange reaches
                    // the server: a network that failed mid-conversation.
                    closeLink(*link);
                    continue;
                }
            }
            // The first bytes of the reply trigger this, and none of them are passed on.
            if (!fromClient && link->dropReply) {
                closeLink(*link);
                continue;
            }
            if (!fromClient)
                link->awaitingReply = false;
            Side &to = fromClient ? link->server : link->client;
            // With no delay the bytes still queue behind chunks that wait from an earlier setting,
            // as otherwise they would overtake them.
            if (delay.count() == 0 && to.delayed.empty())
                to.ready += QByteArray(buffer, n);
            else
                to.delayed.push_back({Clock::now() + delay, QByteArray(buffer, n)});
        }
    }
    // Reached when the proxy stops or ppoll fails; bytes still queued are dropped.
    for (Link &l : links)
        closeLink(l);
}

} // namespace vx::test
