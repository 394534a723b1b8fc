#pragma once

#include "fiscal/nfse/core/RespostasNFSe.h"

#include <QStringList>

namespace vx::nfse::test {

// The code of each message of a response's list, in its order.
inline QStringList codigosDe(const TNFSeEventoCollection &l)
{
    QStringList c;
    for (const auto &m : l)
        c << m.Codigo;
    return c;
}

} // namespace vx::nfse::test
