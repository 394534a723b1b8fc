#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::registers {

// The service-order screens, registered by setupRegistersScreens.
void setupServiceOrderScreens(shell::RegistroDeTelas &registry);

} // namespace vx::registers
