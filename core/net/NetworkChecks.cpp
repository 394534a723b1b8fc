/*
 * Tells whether the machine has a way out and whether a host answers, by four means: the kernel's
 * routing tables, an ICMP echo, a TCP connection and an HTTP HEAD request. The blocking probes
 * keep their working state in local variables. Their asynchronous forms capture copies of the
 * arguments and go through runAsync, which does the work on the thread pool and returns the answer
 * through a future watcher.
 */
#include "core/net/NetworkChecks.h"

#include "core/net/HttpClient.h"
#include "core/net/NetSettings.h"
#include "core/net/Rede.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace vx {

namespace {

// The watcher is a child of the context, so call this on the context's thread. If the context goes
// first, done is not called, though work already running still goes on to its end.
void runAsync(QObject *context, std::function<bool()> work, std::function<void(bool)> done)
{
    auto *watcher = new QFutureWatcher<bool>(context);
    QObject::connect(watcher, &QFutureWatcher<bool>::finished, context, [watcher, done = std::move(done)] {
        const bool r = watcher->result();
        watcher->deleteLater();
        done(r);
    });
    // Set only after the signal is connected, so that even work that ends at once is reported.
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

// A file that cannot be opened reads as empty text, which temRotaPadrao takes as no routes;
// without ipv6_route the IPv4 table still decides.
QString readProc(const char *name)
{
    QFile f(QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

// The Internet checksum: the complement of the sum of big-endian 16-bit words, an odd last byte
// being the high half of its word. Bytes 08 00 00 01 00 01 add up to 0x0802 and give 0xF7FD. The
// packet's own checksum field must be zero while this runs.
quint16 checksum(const unsigned char *data, size_t len)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < len; i += 2)
        sum += quint32(data[i] << 8 | data[i + 1]);
    if (len & 1)
        sum += quint32(data[len - 1] << 8);
    // Folding once may carry again, hence the loop: 0x2FFFE becomes 0x10000, then 1.
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

// Closes the socket on every way out of Pingar.
struct Fd
{
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool NetworkChecks::temRotaPadrao(const QString &ipv4Routes, const QString &ipv6Routes)
{
    constexpr unsigned RouteUp = 0x1;
    const QStringList v4 = ipv4Routes.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < v4.size(); ++i) { // first line holds the titles
        const QStringList f = v4[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (f.size() < 8 || f[0] == u"lo")
            continue;
        bool okFlags = false;
        const unsigned flags = f[3].toUInt(&okFlags, 16);
        if (f[1] == u"00000000" && f[7] == u"00000000" && okFlags && (flags & RouteUp))
            return true;
    }
    // ipv6_route: destination, prefix length, …, flags (9th), device (10th).
    for (const QString &line : ipv6Routes.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (f.size() < 10 || f[9] == u"lo")
            continue;
        bool okFlags = false;
        const unsigned flags = f[8].toUInt(&okFlags, 16);
        if (f[0] == QString(32, u'0') && f[1] == u"00" && okFlags && (flags & RouteUp) && !(flags & 0x200))
            return true; // 0x200: a reject route, no way out
    }
    return false;
}

bool NetworkChecks::TemConexaoInternet()
{
    return temRotaPadrao(readProc("/proc/net/route"), readProc("/proc/net/ipv6_route"));
}

bool NetworkChecks::Pingar(const QString &host, int timeoutMs)
{
    const QByteArray name = host.trimmed().toUtf8();
    if (name.isEmpty())
        return false;
    addrinfo hints{};
    // IPv4 only: the address is copied into a sockaddr_in below and the sockets are AF_INET. Only
    // the first address found is tried.
    hints.ai_family = AF_INET;
    addrinfo *found = nullptr;
    if (getaddrinfo(name.constData(), nullptr, &hints, &found) != 0 || !found)
        return false;
    sockaddr_in target{};
    std::memcpy(&target, found->ai_addr, sizeof target);
    freeaddrinfo(found);

    // Unprivileged ping sockets where the system allows them, else a raw
    // socket (root or CAP_NET_RAW).
    Fd s;
    bool raw = false;
    s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd < 0) {
        s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = true;
    }
    if (s.fd < 0)
        return false;

    // A random id lets a raw socket tell this request's reply from those of other pings.
    const quint16 id = quint16(QRandomGenerator::global()->generate());
    const quint16 seq = 1;
    static const char payload[] = "Vendrix echo request 0123456789";
    unsigned char packet[sizeof(icmphdr) + sizeof payload] = {};
    auto *icmp = reinterpret_cast<icmphdr *>(packet);
    icmp->type = ICMP_ECHO;
    icmp->un.echo.id = htons(id);
    icmp->un.echo.sequence = htons(seq);
    std::memcpy(packet + sizeof(icmphdr), payload, sizeof payload);
    // Computed last, over the finished packet, whose checksum field is still zero from the
    // initialisation.
    icmp->checksum = htons(checksum(packet, sizeof packet));
    if (::sendto(s.fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr *>(&target), sizeof target) < 0)
        return false;

    QDeadlineTimer deadline(timeoutMs);
    unsigned char buffer[2048];
    while (!deadline.hasExpired()) {
        pollfd p{s.fd, POLLIN, 0};
        // Waits only for the time left, so unrelated packets do not extend the time-out. The
        // minimum of 1 ms keeps a negative value, an endless wait for poll, from getting through.
        const int ready = ::poll(&p, 1, int(qMax<qint64>(1, deadline.remainingTime())));
        if (ready <= 0)
            continue;
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(s.fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &fromLen);
        if (n <= 0 || from.sin_addr.s_addr != target.sin_addr.s_addr)
            continue;
        size_t offset = 0;
        if (raw) {
            // A raw socket delivers the IP header too, its length counted in 32-bit words: 5 means
            // the ICMP part starts at byte 20. A ping socket starts at the ICMP header, offset 0.
            offset = size_t(reinterpret_cast<iphdr *>(buffer)->ihl) * 4;
            if (size_t(n) < offset + sizeof(icmphdr))
                continue;
        }
        const auto *reply = reinterpret_cast<const icmphdr *>(buffer + offset);
        if (size_t(n) < offset + sizeof(icmphdr) || reply->type != ICMP_ECHOREPLY)
            continue;
        // A ping socket rewrites the id itself; a raw one sees every reply.
        if (raw && ntohs(reply->un.echo.id) != id)
            continue;
        if (ntohs(reply->un.echo.sequence) != seq)
            continue;
        // A reply of just the 8-byte ICMP header counts as a failure; the echoed 40-byte packet
        // passes.
        return size_t(n) > offset + sizeof(icmphdr);
    }
    return false;
}

bool NetworkChecks::PortaAberta(const QString &host, quint16 port, int timeoutMs)
{
    return PortaTcpAberta(host.trimmed(), port, timeoutMs);
}

QString NetworkChecks::siteDeVerificacao()
{
    return NetSettings::value(NetSettings::SiteDeVerificacao);
}

bool NetworkChecks::ChecaInternetPorHead(const QString &url, int timeoutMs)
{
    if (url.isEmpty())
        return false;
    HttpRequest request;
    request.method = "HEAD";
    request.url = url;
    request.timeoutMs = timeoutMs;
    // The connection gets at most 5 s of the total: 8000 gives 5000, 3000 stays 3000.
    request.connectTimeoutMs = qMin(timeoutMs, 5000);
    return HttpClient::perform(request).completed;
}

bool NetworkChecks::ChecaInternetPorHead()
{
    return ChecaInternetPorHead(siteDeVerificacao(), 8000);
}

void NetworkChecks::PingarAsync(const QString &host, QObject *context, std::function<void(bool)> done, int timeoutMs)
{
    runAsync(context, [host, timeoutMs] { return Pingar(host, timeoutMs); }, std::move(done));
}

void NetworkChecks::PortaAbertaAsync(const QString &host, quint16 port, QObject *context,
                                     std::function<void(bool)> done, int timeoutMs)
{
    runAsync(context, [host, port, timeoutMs] { return PortaAberta(host, port, timeoutMs); }, std::move(done));
}

void NetworkChecks::ChecaInternetPorHeadAsync(QObject *context, std::function<void(bool)> done)
{
    // The setting is read on the caller's thread; the worker gets only the copied address.
    const QString url = siteDeVerificacao();
    runAsync(context, [url] { return ChecaInternetPorHead(url, 8000); }, std::move(done));
}

} // namespace vx
