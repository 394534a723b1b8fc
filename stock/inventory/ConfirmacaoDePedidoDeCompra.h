#pragma once

// Confirming purchase orders as their goods arrive: the orders not yet
// authorised, their items with what is still pending, and the confirmation
// that posts what was attended as purchase entries and marks the order
// authorised once every item is covered.

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx::stock {

struct FiltroDePedidosDeCompra
{
    std::optional<QDate> inicio, fim;
    QString pedido, fornecedor, nome, produto;
};

struct PedidoAConfirmar
{
    qint64 nrreq = 0, cdfor = 0;
    QString defor, estfor, ususta, defpg;
    QDateTime dtreq, prvent;
    Currency totnf;
};

// The orders whose `Autorizado` is not "S". The supplier name is a prefix,
// or found anywhere when typed with a leading blank; the item filter is a
// description (with a letter), a barcode (more than seven digits) or a code.
QList<PedidoAConfirmar> PedidosAConfirmar(Session &session, const FiltroDePedidosDeCompra &filtro);

struct ItemPendente
{
    qint64 registro = 0, cditem = 0, empitem = 0, cdemp = 0;
    QString barcodeit, deitem, undven, clasfis, cest;
    Currency valcmp;
    Currency pendente; // ordered less attended so far
    Currency atendido; // proposed: the pending quantity
    Currency saldo;    // the product's balance over every company, for its owner company
};

// The order's items with something still pending, in their order.
QList<ItemPendente> ItensPendentes(Session &session, qint64 nrreq);

struct ItemAtendido
{
    qint64 registro = 0;
    Currency atendido;
};

struct ContextoDaConfirmacao
{
    bool estoquePorPedido = false; // EstoquePorPedCMP = "S": post stock and attended quantities
    QString usuario;
    QString ip;
};

struct ConfirmacaoDoPedido
{
    bool autorizado = false; // every pending item was covered
    int lancamentos = 0;     // stock movements posted
};

// The confirmation, in one transaction. The pending quantities are read
// again under the order's lock, so two stations cannot both post one
// delivery. With the setting, each item posts its attended quantity as a
// purchase entry through the ledger and adds it to its attended total. The
// order is authorised only when each item's attended quantity covers what
// was pending of it: a raise on one item never hides a shortfall on
// another. A negative quantity or an item of another order is refused.
ConfirmacaoDoPedido ConfirmarPedidoDeCompra(Session &session, qint64 nrreq, const QList<ItemAtendido> &itens,
                                            const ContextoDaConfirmacao &contexto, const Clock &clock);

} // namespace vx::stock
