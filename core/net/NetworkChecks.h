#pragma once

#include "core/util/QtForward.h"

#include <QString>

#include <functional>

namespace vx {

// Whether the computer is on line and whether a host answers. The probes
// that wait on the network (Pingar, PortaAberta, ChecaInternetPorHead) block
// their caller: run them on a worker, or use the *Async forms, which return
// at once and answer on the context object's thread.
class NetworkChecks
{
public:
    // True when the system has a default route on an interface that is up
    // (IPv4 or IPv6): the machine has some way out. Reads only local state,
    // so it is quick enough for the user-interface thread.
    static bool TemConexaoInternet();
    static bool InternetConectada() { return TemConexaoInternet(); }
    // The rule behind TemConexaoInternet, over the text of /proc/net/route
    // and /proc/net/ipv6_route.
    static bool temRotaPadrao(const QString &ipv4Routes, const QString &ipv6Routes);

    // One ICMP echo request; true when an echo reply carrying data arrives
    // within the time-out.
    static bool Pingar(const QString &host, int timeoutMs = 5000);
    // A TCP connection to host:port succeeds within the time-out.
    static bool PortaAberta(const QString &host, quint16 port, int timeoutMs = 5000);
    // An HTTPS HEAD request to the installation's check site (setting
    // "Rede/SiteDeVerificacao", VENDRIX_ONLINE_CHECK_URL): true when any
    // answer arrives, whatever its status.
    static bool ChecaInternetPorHead();
    static bool ChecaInternetPorHead(const QString &url, int timeoutMs);
    static QString siteDeVerificacao();

    static void PingarAsync(const QString &host, QObject *context, std::function<void(bool)> done,
                            int timeoutMs = 5000);
    static void PortaAbertaAsync(const QString &host, quint16 port, QObject *context, std::function<void(bool)> done,
                                 int timeoutMs = 5000);
    static void ChecaInternetPorHeadAsync(QObject *context, std::function<void(bool)> done);
};

} // namespace vx
