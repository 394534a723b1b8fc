#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::devices {

// Registers the device screens the main menu opens by class name: the
// product labels, the scale settings and items file, the terminal register
// and the fiscal-printer codes.
void setupDevicesScreens(shell::RegistroDeTelas &registry);

} // namespace vx::devices
