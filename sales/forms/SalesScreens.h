#pragma once

#include "core/util/QtForward.h"

namespace vx::shell {
class IContextoDoMenu;
class RegistroDeTelas;
}

namespace vx::devices {
class TImpressaoDoDM;
}

namespace vx::sales {

// Registers the register screens the main menu opens by class name.
void setupSalesScreens(shell::RegistroDeTelas &registry);

// The data module's printouts of this area: the free-form proposal of a
// quote (companies without representatives), the A4 quote of companies
// working with representatives and the graphic receipt of the shared print
// form, kept in "Recibos".
void setupSalesPrintouts(devices::TImpressaoDoDM &impressao, shell::IContextoDoMenu &contexto);

// The open-register check of the counter button and the rentals screen:
// true when the caller may go on (with the register in `codabe`).
bool VerificarCaixaDoOperador(shell::IContextoDoMenu &contexto, QWidget *dono, int *codabe = nullptr);

} // namespace vx::sales
