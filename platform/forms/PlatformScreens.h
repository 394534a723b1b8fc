#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::platform {

// Registers the online platform's screens the main menu opens by class name.
void setupPlatformScreens(shell::RegistroDeTelas &registry);

} // namespace vx::platform
