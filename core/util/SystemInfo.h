#pragma once

#include <QString>

namespace vx {

// Identity of the terminal, stored by many writers with their rows.

// The computer's short host name in upper case, at most 15 characters.
QString NomeDoComputador();
// The logged-on user's name, at most 20 characters; when it cannot be read,
// the decimal system error code.
QString NomeDoUsuarioWindows();
// The first IPv4 address of this machine on its network (an interface that
// is up and not the loopback; the host name's address otherwise), as
// "%d.%d.%d.%d"; empty when there is none.
QString IpLocal();
// The program's version as "major.minor.release.build"; "0.0.0.0" when it
// has none.
QString VersaoDoExecutavel();
// Any dotted version as exactly four numbers ("1.2" gives "1.2.0.0").
QString FormatarVersao(const QString &versao);

} // namespace vx
