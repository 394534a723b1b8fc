/*
 * Gathers the start-up registrations of the program's areas. One function passes the main form's
 * registry from area to area so that each adds its own screens; the other installs printing on the
 * data module and hands the result back to the caller.
 */
#include "app/AllScreens.h"

#include "app/AppScreens.h"
#include "app/forms/TDialogosDoMenu.h"
#include "boleto/forms/BoletoScreens.h"
#include "devices/forms/DevicesScreens.h"
#include "devices/forms/ReciboEmRelatorio.h"
#include "finance/forms/FinanceScreens.h"
#include "fiscal/nfe/forms/NfeScreens.h"
#include "fiscal/nfe/forms/PosEmissaoScreens.h"
#include "fiscal/nfse/forms/NfseScreens.h"
#include "fiscal/sintegra/forms/Tf_sintegra.h"
#include "platform/forms/PlatformScreens.h"
#include "registers/forms/RegistersScreens.h"
#include "sales/forms/SalesScreens.h"
#include "stock/forms/StockScreens.h"

namespace vx::app {

void setupAllScreens(shell::RegistroDeTelas &registry)
{
    // Sets how TfrmAgenda is opened before the registers area adds the screen itself, which works
    // because the opening looks the screen up by name only when it runs.
    setupAppScreens(registry);
    forms::setupAppFormsScreens(registry);
    devices::setupDevicesScreens(registry);
    registers::setupRegistersScreens(registry);
    stock::setupStockScreens(registry);
    finance::setupFinanceScreens(registry);
    sales::setupSalesScreens(registry);
    nfe::setupNfeScreens(registry);
    nfe::setupPosEmissaoScreens(registry);
    nfse::setupNfseScreens(registry);
    sintegra::setupSintegraScreens(registry);
    platform::setupPlatformScreens(registry);
    boleto::setupBoletoScreens(registry);
}

std::shared_ptr<devices::TImpressaoDoDM> setupAllPrintouts(TDM &dm, shell::IContextoDoMenu &contexto)
{
    // Has to come first, since the sales printouts are added to the object it returns.
    std::shared_ptr<devices::TImpressaoDoDM> impressao = devices::InstalarImpressaoNoDM(dm);
    sales::setupSalesPrintouts(*impressao, contexto);
    return impressao;
}

} // namespace vx::app
