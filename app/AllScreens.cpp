#include "app/AllScreens.h"

#include "app/AppScreens.h"
#include "app/forms/DialogosDoMenu.h"
#include "registers/forms/RegistersScreens.h"
#include "sales/forms/SalesScreens.h"

namespace vx::app {

void setupAllScreens(shell::RegistroDeTelas &registry)
{
    setupAppScreens(registry);
    forms::setupAppFormsScreens(registry);
    registers::setupRegistersScreens(registry);
    sales::setupSalesScreens(registry);
}

} // namespace vx::app
