#pragma once

#include <memory>

namespace vx {
class TDM;
}

namespace vx::devices {
class TImpressaoDoDM;
}

namespace vx::shell {
class IContextoDoMenu;
class RegistroDeTelas;
}

namespace vx::app {

// Every area's screens into the main form's registry: the one place that
// lists the setup<Area>Screens calls of the forms targets.
void setupAllScreens(shell::RegistroDeTelas &registry);

// The data module's printouts, installed on it: the receipt printer
// services of the devices and the areas' graphic reports, which print for
// the context's company.
std::shared_ptr<devices::TImpressaoDoDM> setupAllPrintouts(TDM &dm, shell::IContextoDoMenu &contexto);

} // namespace vx::app
