#include "app/AllScreens.h"

#include "app/AppScreens.h"

namespace vx::app {

void setupAllScreens(shell::RegistroDeTelas &registry)
{
    setupAppScreens(registry);
}

} // namespace vx::app
