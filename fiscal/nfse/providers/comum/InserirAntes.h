#pragma once

#include <QString>

namespace vx::nfse {

// `bloco` put before the first (or, with `ultimo`, the last) `marco` of a
// message: the place a city system wants its credentials; the message as it
// is when it has no such mark.
inline QString InserirAntes(const QString &texto, const QString &marco, const QString &bloco, bool ultimo = false)
{
    QString t = texto;
    const qsizetype i = ultimo ? t.lastIndexOf(marco) : t.indexOf(marco);
    if (i >= 0)
        t.insert(i, bloco);
    return t;
}

} // namespace vx::nfse
