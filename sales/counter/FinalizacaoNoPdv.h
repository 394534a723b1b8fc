#pragma once

#include "sales/counter/GravacaoDoPdv.h"

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales {

class VendaDoPdv;

// What making an order effective reads of the sale and the session.
struct EfetivacaoDoPedido
{
    int nrven = 0;
    int cdemp = 0;            // the sale's company
    QString trocreq;          // "S": an exchange, nothing to make effective
    QDateTime emissao;
    int cdcli = 0, empcli = 0;
    QString usuario;
    int empresaLogada = 0;
    QString ip;
};

struct ResultadoDaEfetivacao
{
    int requisicoes = 0;      // requisition lines made effective
    int saidas = 0;           // stock exits written instead
};

// efetiva_Requisicao, in the caller's transaction: the order's open
// requisition lines become effective by the UPDATE's own count; an order
// without them gets one stock exit per active line, every company first
// given the product's balance row when it has none. A failing exit raises
// "Falha na exclusão. Detalhe: …" and the caller's sale is rolled back.
ResultadoDaEfetivacao efetiva_Requisicao(Session &session, const EfetivacaoDoPedido &pedido,
                                         const Clock &clock = SystemClock::instance());

// An imported order paid at the counter, in one transaction: the order
// (still open: another register may not take it twice) becomes effective
// with the register, the cash paid and the change; its payment rows, card
// titles and credit spent are written; its requisition or stock is made
// effective unless it groups other orders. A partial receipt (ctx.efetivar
// false) writes the payments and leaves the order open. A failure raises vx::Error with
// the reason and nothing is written.
void GravarPedidoDoPdv(Session &session, const VendaDoPdv &venda, const ContextoDaGravacao &ctx,
                       const Clock &clock = SystemClock::instance());

// A receivable title settled at the register, in one transaction: the
// payment rows, the title (settled "Q" when what was taken, less the
// change, covers what it costs today; open "A" otherwise, with the amount
// added to what was paid; its VALTIT stays), the rental it belongs to, and
// the settlement row. Returns the amount settled. A title no longer open is
// refused; a failure raises vx::Error and nothing is written.
Currency GravarBaixaDoTitulo(Session &session, const VendaDoPdv &venda, const ContextoDaGravacao &ctx);

} // namespace vx::sales
