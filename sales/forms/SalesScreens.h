#pragma once

class QWidget;

namespace vx::shell {
class IContextoDoMenu;
class RegistroDeTelas;
}

namespace vx::sales {

// Registers the register screens the main menu opens by class name.
void setupSalesScreens(shell::RegistroDeTelas &registry);

// The open-register check of the counter button and the rentals screen:
// true when the caller may go on (with the register in `codabe`).
bool VerificarCaixaDoOperador(shell::IContextoDoMenu &contexto, QWidget *dono, int *codabe = nullptr);

} // namespace vx::sales
