#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::stock {

// Registers the product and stock screens that the main menu and other
// screens open by class name.
void setupStockScreens(shell::RegistroDeTelas &registry);

} // namespace vx::stock
