#pragma once

#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// One customer's share of an item in the open orders.
struct PedidosDoCliente
{
    QString cliente;
    Decimal qtde;
};

// The item's quantities in open orders (status "A"), summed by customer
// name and ordered by it, in one statement.
QList<PedidosDoCliente> PedidosEmAbertoDoItem(Session &session, int cditem);

} // namespace vx::sales::pedidos
