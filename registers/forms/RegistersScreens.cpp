#include "registers/forms/RegistersScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "registers/forms/TF_CadAluno.h"
#include "registers/forms/TF_CadFor.h"
#include "registers/forms/Tf_CadcliNv.h"
#include "registers/forms/Tf_cadbai.h"
#include "registers/forms/Tf_consFone.h"
#include "registers/forms/Tf_cadcli.h"

namespace vx::registers {

void setupRegistersScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(QStringLiteral("Tf_cadcli"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_cadcli(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_consFone"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_consFone(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_cadbai"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_cadbai(c, dono);
    });
    registry.registrar(QStringLiteral("TF_CadAluno"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_CadAluno(c, dono);
    });
    registry.registrar(QStringLiteral("TF_CadFor"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_CadFor(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_CadcliNv"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_CadcliNv(c, dono);
    });
}

} // namespace vx::registers
