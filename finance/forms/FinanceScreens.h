#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::finance {

// The finance screens, by their class names, for the main menu and for
// the screens of other areas that open them.
void setupFinanceScreens(shell::RegistroDeTelas &registry);

} // namespace vx::finance
