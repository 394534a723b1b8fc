#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::sales {

// The profitability reports, the profit calculation and the billing
// reports, by class name.
void setupRentabilidadeScreens(shell::RegistroDeTelas &registry);

} // namespace vx::sales
