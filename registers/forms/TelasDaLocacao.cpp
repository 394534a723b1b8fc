#include "registers/forms/TelasDaLocacao.h"

#include "core/shell/RegistroDeTelas.h"
#include "registers/forms/TF_Coleta.h"
#include "registers/forms/TF_ConsultaLocacao.h"
#include "registers/forms/TF_Locacao.h"

namespace vx::registers {

void setupRentalScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(QStringLiteral("TF_Coleta"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_Coleta(c, dono);
    });
    registry.registrar(QStringLiteral("TF_Locacao"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_Locacao(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConsultaLocacao"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConsultaLocacao(c, dono);
    });
}

} // namespace vx::registers
