#pragma once

#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// What decides which rows the stock check looks at and which balance counts.
struct RegrasDaAnaliseDeSaldo
{
    bool representante = false;       // the company works with representatives: nothing is checked
    bool orcamento = false;           // the screen's "Orçamento" box: nothing is checked
    bool requisicaoEntreLojas = false; // REQVENDASN: stores ask each other for stock
    bool vercd = false;               // VERCD of the company
};

// A row cut to what is free, with the message the user is shown.
struct CorteDeSaldo
{
    int indice = 0;                   // the row on the order
    Decimal solicitada, disponivel;
    QString mensagem;
};

struct ResultadoDaAnaliseDeSaldo
{
    bool passousaldo = true;          // no row had to be cut
    QList<CorteDeSaldo> cortes;
};

// analizasaldo: every row against the stock still free, read for the whole
// order in one statement. A row without a balance row in its stock company,
// a service or an item that may go negative passes. The free quantity is
// the row's stock company's balance when stores ask each other for stock
// and VERCD is set, otherwise the balance over every company; either less
// the active reservations of the row's stock company and less what the
// rows above took of that same balance. A row typed in another unit asks
// its quantity times the unit's factor, and is cut to what is free in its
// own unit. A row asking more is cut to it and the header corrected: the
// products total less what was cut at the row's price, the discount value
// the percentage of the new total cut to cents, the grand total the
// products total less the discount and the tax deductions, cut to cents. A database error raises vx::Error; the
// rows are then as they were.
ResultadoDaAnaliseDeSaldo analizasaldo(Session &session, PedidoEmDigitacao &pedido, const RegrasDaAnaliseDeSaldo &regras);

} // namespace vx::sales::pedidos
