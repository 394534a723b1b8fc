#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::boleto {

// The boleto screens, by their class names: the issuing screen, the bank
// and carrier register and the remittance screen.
void setupBoletoScreens(shell::RegistroDeTelas &registry);

} // namespace vx::boleto
