#pragma once

#include "core/net/IModuloDeRede.h"

// TCP through the network module (Qt Network is loaded the first time a
// connection is made or a port is tried, not at every start).
namespace vx {

// The module; throws Error ("Não foi possível carregar o módulo de rede: …")
// when it cannot be loaded.
IModuloDeRede &moduloDeRede();

// Whether host:porta accepts a TCP connection within `esperaMs`; false too
// when the module cannot be loaded (nothing can be reached without it).
bool PortaTcpAberta(const QString &host, quint16 porta, int esperaMs);

} // namespace vx
