#pragma once

namespace vx::app {

class InstanciaUnica;

// The program's entry sequence: the exception log, one running copy, the
// main form with the first start and the login, then the event loop.
namespace Aplicacao {

// Takes the lock; when another copy runs, says so ("Aviso") and returns false.
bool VerificarInstanciaUnica(InstanciaUnica &instancia);

int Executar(int argc, char **argv);

} // namespace Aplicacao
} // namespace vx::app
