#pragma once

#include "core/util/Currency.h"

namespace vx::test {

// A sum of money as a user types it ("1.500,00").
inline Currency Dinheiro(const char *texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

// A sum of money as the database, XML and JSON write it ("1500.00").
inline Currency DinheiroInvariante(const char *texto)
{
    return *Currency::parseInvariant(QString::fromLatin1(texto));
}

} // namespace vx::test
