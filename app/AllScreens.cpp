#include "app/AllScreens.h"

#include "app/AppScreens.h"
#include "sales/forms/SalesScreens.h"

namespace vx::app {

void setupAllScreens(shell::RegistroDeTelas &registry)
{
    setupAppScreens(registry);
    sales::setupSalesScreens(registry);
}

} // namespace vx::app
