#include "app/AllScreens.h"

#include "app/AppScreens.h"
#include "app/forms/DialogosDoMenu.h"

namespace vx::app {

void setupAllScreens(shell::RegistroDeTelas &registry)
{
    setupAppScreens(registry);
    forms::setupAppFormsScreens(registry);
}

} // namespace vx::app
