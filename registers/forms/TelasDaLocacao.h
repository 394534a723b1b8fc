#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::registers {

// The rental and collection screens.
void setupRentalScreens(shell::RegistroDeTelas &registry);

} // namespace vx::registers
