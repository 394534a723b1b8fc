#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::app {

// The program's own screens that the menu opens: the about box and the
// user accounts.
void setupAppScreens(shell::RegistroDeTelas &registry);

} // namespace vx::app
