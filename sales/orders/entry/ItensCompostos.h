#pragma once

#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QDate>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// salvarItemComposto: the standard formula of a produced row — the rows of
// T_FORMULAS of its code and its description, read in one statement with
// each raw material's register row — becomes the row's raw materials (taken
// from the formula row's company, else `cdemp`), linked by the row's `item`
// (those it had before are replaced), as the formulation dialog hands it
// over when nothing is changed in it. A raw material gone from the register
// is left out. No formula row: `itprodSN` "N". When the row's price follows
// the formula (`RecPrcForm` "S") its minimum, charged, list, promotional,
// cost and wholesale prices become the sums of quantity × the raw
// materials' figures, the wholesale price never above the row's `Precomin`.
// A fixed formula (`FixaForm` "S", read from the register) changes nothing:
// the recording reads it from the register. Formulated so, without the
// dialog, the promotional sum takes each raw material's promotion running
// on `hoje` (0 when none) and the wholesale sum the register's wholesale
// prices as they are.
void salvarItemComposto(Session &session, PedidoEmDigitacao &pedido, ItemDoPedido &linha, int cdemp,
                        const QDate &hoje);

} // namespace vx::sales::pedidos
