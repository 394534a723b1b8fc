#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::nfe {

// Registers the screens that follow an issued document (the recipient
// manifest among them).
void setupPosEmissaoScreens(shell::RegistroDeTelas &telas);

} // namespace vx::nfe
