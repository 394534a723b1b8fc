#include "registers/forms/RegistersScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "registers/forms/Tf_CadcliNv.h"
#include "registers/forms/Tf_cadcli.h"

namespace vx::registers {

void setupRegistersScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(QStringLiteral("Tf_cadcli"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_cadcli(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_CadcliNv"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_CadcliNv(c, dono);
    });
}

} // namespace vx::registers
