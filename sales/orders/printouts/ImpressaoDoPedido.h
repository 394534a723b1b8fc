#pragma once

#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "sales/orders/printouts/PedidoGravado.h"

#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::impressos {

// The 40-column order slip for receipt printers, in the tag language:
// ImprimirPedido40ColunasNormal and ImprimirPedido40ColunasCondensado.
// `desbloqueado`: the order was asked for by its number made negative.
QStringList LinhasDoPedido40Normal(const PedidoGravado &p, const AmbienteDeImpressao &a, bool desbloqueado);
QStringList LinhasDoPedido40Condensado(const PedidoGravado &p, const AmbienteDeImpressao &a, bool desbloqueado);
// The 80-column order for dot-matrix printers (ImprimirPedido80Colunas).
QStringList LinhasDoPedido80(const PedidoGravado &p, const AmbienteDeImpressao &a, bool desbloqueado);

// After the dialog printed: the order row's print count one up and its
// status date the server's now, in one statement; returns the new count.
qint64 ContarImpressao(Session &s, qint64 autocod);

// TF_Menu.SegundaViaPed: the order of `nrven` (negative: the order of its
// absolute value, printed as unblocked) and company `cdemp`, in the
// terminal's layout — the 40-column one (normal or condensed by the station
// setting) or the 80-column one — through the print dialog, counted when it
// printed. In the 40-column mode a failure is shown through `destinos.aviso`
// and the call ends normally; in the 80-column mode it reaches the caller.
// Any other mode prints nothing. True when it printed.
bool SegundaViaPed(Session &s, const AmbienteDeImpressao &a, qint64 nrven, int cdemp, const Destinos &destinos);

} // namespace vx::sales::impressos
