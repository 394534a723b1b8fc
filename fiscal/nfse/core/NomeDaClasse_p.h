#pragma once

#include <QString>

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace vx::nfse::detail {

// The class's own name without its namespaces ("TNFSeWClass"), for the
// messages that name the layout class that lacks an operation.
inline QString NomeDaClasse(const std::type_info &tipo)
{
    int status = 0;
    char *nome = abi::__cxa_demangle(tipo.name(), nullptr, nullptr, &status);
    QString r = QString::fromLatin1(status == 0 && nome ? nome : tipo.name());
    std::free(nome);
    const qsizetype fim = r.lastIndexOf(QStringLiteral("::"));
    return fim < 0 ? r : r.mid(fim + 2);
}

} // namespace vx::nfse::detail
