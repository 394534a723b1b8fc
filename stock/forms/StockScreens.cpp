#include "stock/forms/StockScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "stock/forms/TF_FiltroLupa.h"
#include "stock/forms/TF_RecMat.h"
#include "stock/forms/Tf_CadPro.h"
#include "stock/forms/Tf_cadpromo.h"

namespace vx::stock {

void setupStockScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(QStringLiteral("TF_RecMat"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_RecMat(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_CadPro"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_CadPro(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_cadpromo"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_cadpromo(c, dono);
    });
    registry.registrar(QStringLiteral("TF_FiltroLupa"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_FiltroLupa(c, dono);
    });
}

} // namespace vx::stock
