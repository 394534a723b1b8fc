/*
 * Asks the operating system for the host name, the account and an IPv4 address, and Qt or the
 * build for the version. The lookups do not depend on one another and keep nothing between calls;
 * when a source fails they answer with a fallback instead of raising an error. dotted() serves
 * both ways of finding the address, and FormatarVersao() brings whatever version was found to four
 * numbers.
 */
#include "core/util/SystemInfo.h"

#include <QCoreApplication>
#include <QStringList>
#include <QSysInfo>

#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>

namespace vx {

namespace {

QString dotted(const in_addr &a)
{
    // s_addr is in network byte order, so its bytes in memory already stand in printing order on
    // any processor.
    const auto b = reinterpret_cast<const unsigned char *>(&a.s_addr);
    return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
}

} // namespace

QString NomeDoComputador()
{
    QString name = QSysInfo::machineHostName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    // The cut comes last because upper-casing can lengthen a text ("ß" becomes "SS").
    return name.toUpper().left(15);
}

QString NomeDoUsuarioWindows()
{
    // Cleared first, so that an error left by some earlier call is not taken for one of
    // getpwuid().
    errno = 0;
    const passwd *pw = getpwuid(geteuid());
    if (pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name).left(20);
    const QString env = qEnvironmentVariable("USER");
    if (!env.isEmpty())
        return env.left(20);
    return QString::number(errno);
}

QString IpLocal()
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) == 0) {
        QString found;
        for (ifaddrs *i = list; i && found.isEmpty(); i = i->ifa_next) {
            // Interfaces without an address have a null ifa_addr; other families would make the
            // cast to sockaddr_in wrong.
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
                continue;
            if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK))
                continue;
            found = dotted(reinterpret_cast<const sockaddr_in *>(i->ifa_addr)->sin_addr);
        }
        freeifaddrs(list);
        if (!found.isEmpty())
            return found;
    }
    // No network interface: what the host name resolves to, as the original did.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo *result = nullptr;
    const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
    if (getaddrinfo(host.constData(), nullptr, &hints, &result) != 0 || !result)
        return {};
    const QString ip = dotted(reinterpret_cast<const sockaddr_in *>(result->ai_addr)->sin_addr);
    freeaddrinfo(result);
    return ip;
}

QString FormatarVersao(const QString &versao)
{
    const QStringList parts = versao.split(u'.');
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << QString::number(i < parts.size() ? parts[i].trimmed().toInt() : 0);
    return out.join(u'.');
}

QString VersaoDoExecutavel()
{
    QString v = QCoreApplication::instance() ? QCoreApplication::applicationVersion() : QString();
#ifdef VX_PROGRAM_VERSION
    if (v.isEmpty())
        v = QStringLiteral(VX_PROGRAM_VERSION);
#endif
    return v.isEmpty() ? QStringLiteral("0.0.0.0") : FormatarVersao(v);
}

} // namespace vx
