#include "core/net/NetworkChecks.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vx;
using namespace vx::test;

namespace {

// Column titles as in Linux's /proc/net/route. The IPv6 cases pass this line alone as the IPv4
// table, so the titles must not be taken for a route.
const QString RouteTitles = QStringLiteral(
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n");

// ICMP is open to a user through a datagram socket where the system allows it, or else through a
// raw socket, which needs privilege. One that opens is enough, and it is closed again at once.
bool canPing()
{
    for (int type : {SOCK_DGRAM, SOCK_RAW}) {
        const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
    }
    return false;
}

} // namespace

TEST(NetworkChecks, OnLineMeansADefaultRouteOnAnInterfaceThatIsUp)
{
    struct Case
    {
        const char *name;
        QString v4;
        QString v6;
        bool expected;
    };
    // Both IPv6 rows have a zero destination and prefix length, so the destination alone cannot
    // tell them apart. The flags do: 00000003 has the lowest bit, which marks a route as up, and
    // 00200200 lacks it. The IPv4 rows differ likewise, 0003 against 0002.
    const QString v6Default = QStringLiteral("00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                             "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n");
    const QString v6Reject = QStringLiteral("00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                            "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n");
    const Case cases[] = {
        {"IPv4 default route", RouteTitles + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", {}, true},
        {"only a local network", RouteTitles + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", {}, false},
        {"default route on an interface that is down",
         RouteTitles + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", {}, false},
        {"IPv6 default route only", RouteTitles, v6Default, true},
        {"IPv6 reject route on loopback", RouteTitles, v6Reject, false},
        {"nothing at all", {}, {}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NetworkChecks::temRotaPadrao(c.v4, c.v6), c.expected) << c.name;
}

TEST(NetworkChecks, TcpProbe)
{
    StandInServer server({.tls = false});
    // Limits where the answer is expected are only guards: a loaded machine
    // may be slow to accept; a refused port answers at once whatever the limit.
    EXPECT_TRUE(NetworkChecks::PortaAberta(QStringLiteral("127.0.0.1"), server.port(), 30000));
    const PortaRecusada fechada;
    EXPECT_FALSE(NetworkChecks::PortaAberta(QStringLiteral("127.0.0.1"), fechada.porta(), 2000));
    // The .invalid domain is reserved and has no hosts, so this fails at name lookup, before a
    // connection is tried.
    EXPECT_FALSE(NetworkChecks::PortaAberta(QStringLiteral("nao-existe.invalid"), 80, 2000));
}

TEST(NetworkChecks, PingOfLoopbackAnswersAndOfAnUnknownHostDoesNot)
{
    // These failures are expected with or without the right to send ICMP, so they are checked
    // before the skip, which leaves the test.
    EXPECT_FALSE(NetworkChecks::Pingar(QStringLiteral("nao-existe.invalid"), 500));
    EXPECT_FALSE(NetworkChecks::Pingar(QString(), 500));
    if (!canPing())
        GTEST_SKIP() << "this user may not send ICMP echo requests";
    EXPECT_TRUE(NetworkChecks::Pingar(QStringLiteral("127.0.0.1"), 30000));
}

TEST(NetworkChecks, HeadCheckCountsAnyAnswer)
{
    StandInServer server;
    server.route("HEAD", "/", StandInResponse::text(404, ""));
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    EXPECT_TRUE(NetworkChecks::ChecaInternetPorHead(server.url(QStringLiteral("/")), 30000));
    EXPECT_EQ(server.lastRequest().method, "HEAD");
    const PortaRecusada fechada;
    EXPECT_FALSE(NetworkChecks::ChecaInternetPorHead(
        QStringLiteral("https://127.0.0.1:%1/").arg(fechada.porta()), 3000));
    EXPECT_FALSE(NetworkChecks::ChecaInternetPorHead(QString(), 3000)) << "no check site configured";
    qunsetenv("VENDRIX_EXTRA_CA");
}

TEST(NetworkChecks, AsyncProbesReturnAtOnce)
{
    StandInServer server({.tls = false});
    QObject context;
    int answers = 0;
    bool open = false;
    NetworkChecks::PortaAbertaAsync(QStringLiteral("127.0.0.1"), server.port(), &context, [&](bool up) {
        ++answers;
        open = up;
    });
    EXPECT_EQ(answers, 0);
    QDeadlineTimer deadline(60000);
    // The callback is delivered while events are processed, which is why the count was still 0
    // right after the call. Each turn is limited to about 20 ms so that the deadline is looked at
    // regularly.
    while (answers == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(answers, 1) << "no answer of the probe within 60 s";
    EXPECT_TRUE(open);
}
