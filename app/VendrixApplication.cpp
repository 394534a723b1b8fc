#include "app/VendrixApplication.h"

#include "app/TExceptionHandler.h"

namespace vx::app {

VendrixApplication::VendrixApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool VendrixApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (TExceptionHandler *h = TExceptionHandler::instancia())
            h->TratarExcecao(std::current_exception());
        return false;
    }
}

} // namespace vx::app
