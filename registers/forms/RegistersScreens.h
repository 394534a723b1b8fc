#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::registers {

// Registers the customer and supplier screens the main menu opens by class
// name.
void setupRegistersScreens(shell::RegistroDeTelas &registry);

} // namespace vx::registers
