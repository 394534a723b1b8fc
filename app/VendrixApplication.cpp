#include "app/VendrixApplication.h"

#include "app/TExceptionHandler.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/WidgetDialogService.h"

namespace vx::app {

VendrixApplication::VendrixApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool VendrixApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const shell::AcessoNegado &e) {
        // A right refused where the screen did not catch it (a screen
        // opening another through the registry) is told, not logged.
        MensagemOK(e.message());
        return false;
    } catch (...) {
        if (TExceptionHandler *h = TExceptionHandler::instancia())
            h->TratarExcecao(std::current_exception());
        return false;
    }
}

} // namespace vx::app
