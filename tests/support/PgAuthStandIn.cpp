/*
 * Plays the server side of a PostgreSQL login up to the refused password, over plain sockets. A
 * background thread accepts one client at a time and takes it through the encryption requests, the
 * start-up, the password request and the error. The test's thread reads the results meanwhile: the
 * counters are atomic, and the two names are kept under a mutex.
 */
#include "tests/support/PgAuthStandIn.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vx::test {

namespace {

namespace Protocol {
constexpr quint32 SslRequest = 80877103;
constexpr quint32 GssEncRequest = 80877104;
// The major version sits in the high 16 bits and the minor in the low ones: 3 * 65536 + 0.
constexpr quint32 Version3 = 196608;
constexpr quint32 Md5Password = 5;
} // namespace Protocol

// Reads exactly `n` bytes. A client sends each message at once; the limit
// for each piece only keeps a client that went silent from holding the
// stand-in, and is long enough for a loaded machine.
bool readAll(int fd, char *into, qsizetype n)
{
    while (n > 0) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 30000) <= 0)
            return false;
        // A stream may deliver a message in pieces, hence the loop; 0 means the client closed the
        // connection.
        const ssize_t got = ::recv(fd, into, size_t(n), 0);
        if (got <= 0)
            return false;
        into += got;
        n -= got;
    }
    return true;
}

bool sendAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; the SIGPIPE it
        // would otherwise raise ends the process by default.
        const ssize_t sent = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += sent;
    }
    return true;
}

QByteArray int32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// A message of the server: its type, its length (itself included), the body.
QByteArray message(char type, const QByteArray &body)
{
    // The type byte is not counted in the length: a body of 8 bytes is announced as 12.
    return type + int32(quint32(body.size() + 4)) + body;
}

} // namespace

PgAuthStandIn::PgAuthStandIn()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back, so test programs
    // running side by side do not collide.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_listen, 8) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        qFatal("PgAuthStandIn: cannot listen on 127.0.0.1: %s", strerror(errno));
    m_port = ntohs(a.sin_port);
    // Started last, when the socket listens and the port is known; run() uses the members from its
    // first moment.
    m_thread = std::thread([this] { run(); });
}

PgAuthStandIn::~PgAuthStandIn()
{
    // The thread sees the flag once its current wait or client is done. The socket is closed after
    // the join, because run() polls it until then.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

QString PgAuthStandIn::lastUser() const
{
    std::lock_guard lock(m_lock);
    return m_user;
}

QString PgAuthStandIn::lastDatabase() const
{
    std::lock_guard lock(m_lock);
    return m_database;
}

void PgAuthStandIn::run()
{
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        // The short wait bounds how long an idle thread takes to notice m_stop.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        serve(client);
        ::close(client);
    }
}

void PgAuthStandIn::serve(int client)
{
    // Encryption requests come first, each answered "N" (not offered); then
    // the start-up message.
    QByteArray body;
    for (;;) {
        char head[4];
        if (!readAll(client, head, 4))
            return;
        const quint32 length = qFromBigEndian<quint32>(head);
        // The length counts its own 4 bytes and the 4 of the code, hence at least 8; the upper
        // bound limits what the next line allocates.
        if (length < 8 || length > 10000)
            return;
        body = QByteArray(qsizetype(length - 4), '\0');
        if (!readAll(client, body.data(), body.size()))
            return;
        const quint32 code = qFromBigEndian<quint32>(body.constData());
        if (code == Protocol::SslRequest || code == Protocol::GssEncRequest) {
            // This answer is a bare byte, without the type and length of the later messages. The
            // client then goes on over the same connection.
            if (!sendAll(client, "N"))
                return;
            continue;
        }
        if (code != Protocol::Version3)
            return;
        break;
    }
    // "user\0webuser\0database\0vendrix\0…\0"
    const QList<QByteArray> fields = body.mid(4).split('\0');
    {
        std::lock_guard lock(m_lock);
        // Names and values alternate. The empty pieces left by the closing zeros match neither
        // name.
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
            if (fields[i] == "user")
                m_user = QString::fromUtf8(fields[i + 1]);
            else if (fields[i] == "database")
                m_database = QString::fromUtf8(fields[i + 1]);
        }
    }
    // Counted after the names are stored, so a test that sees the new count also finds the names
    // of that start-up.
    ++m_startups;
    // The four bytes after the code are the salt an MD5 request carries. The client's answer is
    // not compared with anything, so a fixed salt will do.
    if (!sendAll(client, message('R', int32(Protocol::Md5Password) + QByteArray("\x1f\x2e\x3d\x4c", 4))))
        return;
    char type = 0;
    char head[4];
    // A client that hangs up here, having no password to give, leaves startups() ahead of
    // passwords().
    if (!readAll(client, &type, 1) || type != 'p' || !readAll(client, head, 4))
        return;
    const quint32 length = qFromBigEndian<quint32>(head);
    if (length < 4 || length > 10000)
        return;
    QByteArray password(qsizetype(length - 4), '\0');
    if (!readAll(client, password.data(), password.size()))
        return;
    ++m_passwords;
    // As the server words it, with the source location it adds.
    QByteArray error;
    // Each field is a letter, its text and a zero, and a lone zero ends the list. The zeros are
    // appended by hand because a literal converted to QByteArray stops before its own.
    error += QByteArray("SFATAL") + '\0';
    error += QByteArray("VFATAL") + '\0';
    error += QByteArray("C28P01") + '\0';
    // lastUser() takes m_lock, which is not recursive, so the block that stored the names has to
    // have released it by now.
    error += "Mpassword authentication failed for user \"" + lastUser().toUtf8() + "\"" + '\0';
    error += QByteArray("Fauth.c") + '\0';
    error += QByteArray("L323") + '\0';
    error += QByteArray("Rauth_failed") + '\0';
    error += '\0';
    sendAll(client, message('E', error));
}

} // namespace vx::test
