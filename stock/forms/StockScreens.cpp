#include "stock/forms/StockScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "stock/forms/TF_NotasFiscaisEntrada.h"
#include "stock/forms/TF_RecMat.h"
#include "stock/forms/TF_UnifFor.h"

namespace vx::stock {

void setupStockScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(QStringLiteral("TF_RecMat"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_RecMat(c, dono);
    });
    registry.registrar(QStringLiteral("TF_NotasFiscaisEntrada"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_NotasFiscaisEntrada(c, dono);
    });
    registry.registrar(QStringLiteral("TF_UnifFor"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_UnifFor(c, dono);
    });
}

} // namespace vx::stock
