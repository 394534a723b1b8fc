/*
 * Binds a screen's class name to a lambda that constructs it for the given menu context, with dono
 * as Qt parent.
 */
#include "platform/forms/PlatformScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "platform/forms/TF_IntegracaoLotes.h"

namespace vx::platform {

void setupPlatformScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(QStringLiteral("TF_IntegracaoLotes"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_IntegracaoLotes(c, dono);
    });
}

} // namespace vx::platform
