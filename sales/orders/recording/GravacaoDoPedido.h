#pragma once

#include "sales/orders/recording/PedidoParaGravar.h"

#include "core/dm/GravacaoDaVenda.h"
#include "core/util/Clock.h"

#include <QList>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

class ArquivosDoPedido;

// What recording an order gave back.
struct PedidoGravado
{
    qint64 nrven = 0;
    bool jaGravado = false;           // a retry: the order was recorded before, nothing written now
    QList<qint64> registros;          // register numbers of the rows, raw materials right after their item
    qint64 nrtit = 0;                 // title number of its receivables, 0 when none
    QList<Currency> descontos;        // each item row's share of the order discount, as recorded
};

// The order as one plan for the whole-sale writer: header, item rows with
// their raw materials, formula lines and write-offs, requisitions to other
// stores, the quote's marks, receivables, vehicle, delivery address, lot
// boxes and the header's last values.
// `fornecedorDoCliente`: the supplier record of the customer who pays the
// receivables, who is paid for the material he sold back (0: none).
VendaCompleta MontarPedido(const PedidoParaGravar &pedido, int fornecedorDoCliente = 0);

// The lowest supplier record of the customer who pays the order's
// receivables, when the order pays him for material he sold back; 0 otherwise.
int FornecedorDoCliente(Session &session, const PedidoParaGravar &pedido);

// Records the order in one transaction: everything or nothing. A lot box
// another terminal took first refuses the order; a retry with the same id
// finds the order recorded before. When receivables dated by the delivery
// date are refused, the order is written once more dated today. After the
// commit the order's work files go. A failure raises vx::Error naming the
// step that failed (its message, then that nothing was written, then the
// writer's name where the error is a writer's and the reason); nothing is
// written then and the work files stay. Material the customer sold back
// (rows marked GeraCtaPag) comes off the order's open receivables, which are
// then cancelled, and is entered as a payable to his supplier record, when
// the payment settles at once on a boleto condition.
PedidoGravado GravarPedido(Session &session, const PedidoParaGravar &pedido, ArquivosDoPedido *arquivos = nullptr,
                           const Clock &clock = SystemClock::instance());

} // namespace vx::sales::pedidos
