#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::app {

// Every area's screens into the main form's registry: the one place that
// lists the setup<Area>Screens calls of the forms targets.
void setupAllScreens(shell::RegistroDeTelas &registry);

} // namespace vx::app
