#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::nfse {

// The service-invoice screens: the issuing screen and the consultation.
void setupNfseScreens(shell::RegistroDeTelas &registry);

} // namespace vx::nfse
