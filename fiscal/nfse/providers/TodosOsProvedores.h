#pragma once

namespace vx::nfse {

// Every city system's class in the provider factory: those with layouts of
// their own (by their provider rows), the national standard and the systems'
// own interfaces on it. The program does it once at start.
void RegistrarTodosOsProvedores();

} // namespace vx::nfse
