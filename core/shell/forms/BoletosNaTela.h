#pragma once

class QWidget;

namespace vx::shell {

class IContextoDoMenu;
struct BoletosDaNota;

// Opens the registry's boleto screen on an invoice's titles and shows it
// modally; without one, says that boleto issuing is not part of this
// version and the titles stay in the receivables.
void AbrirBoletosDaNota(IContextoDoMenu &contexto, QWidget *dono, const BoletosDaNota &boletos);

} // namespace vx::shell
