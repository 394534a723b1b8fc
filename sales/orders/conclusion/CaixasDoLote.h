#pragma once

#include "sales/orders/recording/PedidoParaGravar.h"

#include <QDate>
#include <QList>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// The column the box list is ordered by (the grid's titles).
enum class OrdemDasCaixas { ValidadeEPeso, Lote, Caixa, Validade, Peso };

// The boxes of a batch item not delivered (a missing mark counts as not)
// and not already in the order: `jaNoPedido` are the identities of the
// order's boxes, bound one by one. Each box comes with its weight (the
// row's QTDE), lot, number and validity.
QList<CaixaDoPedido> CaixasDoItem(Session &session, int cditem, const QList<qint64> &jaNoPedido,
                                  OrdemDasCaixas ordem = OrdemDasCaixas::ValidadeEPeso);

// The boxes still valid on `hoje` (validity today or later), or every box.
QList<CaixaDoPedido> CaixasValidas(const QList<CaixaDoPedido> &caixas, const QDate &hoje);

} // namespace vx::sales::pedidos
