#pragma once

// The purchase-order consultation: orders by supplier, period, billing
// company, item brand or description, invoice, number and status, with
// their items, the supplier's pending items, and the cancellation.

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx::stock {

struct FiltroDaConsultaDePedidos
{
    QString fornecedor; // supplier code
    std::optional<QDate> inicio, fim;
    QString empresa;    // billing company
    QString fabricante, descricao, nota, pedido;
    QString status;     // "Pendente", "Concluido", "Cancelado" or blank
    QString ordem;      // "Fornecedor", "Pedido", "Transportadora", "Emissão" or blank
};

struct PedidoConsultado
{
    qint64 empfat = 0, nrreq = 0, cdfor = 0, empfor = 0;
    QDateTime dtreq, prvent;
    QString defor, defpg, nrnfc, transp, ususta, stareq, obscmp, obs2, obs3, tpfre;
    Currency totpro, vldesc, totnf, pesobr, vlfre;
};

struct ResultadoDaConsultaDePedidos
{
    QList<PedidoConsultado> pedidos;
    Currency total;  // of totnf
    Currency peso;   // of pesoBr
};

// Orders without items are never listed.
ResultadoDaConsultaDePedidos ConsultarPedidosDeCompra(Session &session, const FiltroDaConsultaDePedidos &filtro);

struct ItemDoPedidoConsultado
{
    qint64 cditem = 0;
    QString deitem, undven;
    Currency valcmp, qtsol, qtate;
};
QList<ItemDoPedidoConsultado> ItensDoPedidoDeCompra(Session &session, qint64 nrreq);

// What a supplier still owes over its orders that are not cancelled.
struct ItemPendenteDoFornecedor
{
    qint64 pedido = 0, cditem = 0;
    QString deitem;
    Currency qtsol, qtate, pendente, valcmp;
};
QList<ItemPendenteDoFornecedor> ItensPendentesDoFornecedor(Session &session, qint64 cdfor, qint64 empfor);

// The supplier's card of the pending-items printout.
struct FichaDoFornecedor
{
    QString defor, endfor, baifor, cidade, dddfor, fonefor, faxfor, contfor, cnpj, ie;
};
FichaDoFornecedor DadosDoFornecedor(Session &session, qint64 cdfor, qint64 empfor);
// The logo file the company names (`t_emp.locallogo`); empty without one.
QString LogotipoDaEmpresa(Session &session, qint64 cdemp);

// Cancels the order, in one transaction: status "C", the reason (its
// first 40 characters) in `obs3`, and each of its products' expected
// arrival reset (yesterday, quantity 0). Gives the reason as stored. A
// blank reason is refused.
QString CancelarPedidoDeCompra(Session &session, qint64 nrreq, const QString &motivo, const Clock &clock);

} // namespace vx::stock
