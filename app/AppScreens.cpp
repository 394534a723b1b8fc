#include "app/AppScreens.h"

#include "app/TF_cadusu.h"
#include "app/Tf_sobre.h"
#include "core/shell/RegistroDeTelas.h"

using namespace Qt::StringLiterals;

namespace vx::app {

void setupAppScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(u"Tf_sobre"_s, [](shell::IContextoDoMenu &, QWidget *dono) { return new Tf_sobre(dono); });
    registry.registrar(u"TF_cadusu"_s, [](shell::IContextoDoMenu &contexto, QWidget *dono) {
        return new TF_cadusu(contexto, dono);
    });
}

} // namespace vx::app
