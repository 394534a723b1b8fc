#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::nfe {

// Registers the screens of the NF-e issuing.
void setupNfeScreens(shell::RegistroDeTelas &telas);

} // namespace vx::nfe
