#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::stock {

// Registers the stock screens the main menu opens by class name.
void setupStockScreens(shell::RegistroDeTelas &registry);

} // namespace vx::stock
