#pragma once

#include <QDateTime>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::expedicao {

struct ReaberturaParaGravar
{
    qint64 nrven = 0;
    int cdemp = 0;
    QString usuario;
    QString ip;
    QDateTime agora;
};

// "Reativar": undoes, in one transaction, what the cancellation of the
// order took and nothing more: the titles it cancelled (the sale's, or the
// grouping's for an order absorbed by a grouping) open again with their
// value, the till payments get back the values kept in VALORANT, the cash
// book's reversing rows of that company, number and history are removed,
// and each stock entry the cancellation posted goes out again (its
// requisition line back to taking stock). The order is "E" when it has
// till payments, else "A". An order not cancelled, or absorbed by a grouping
// whose grouped order still stands, is refused with a message.
void ReabrirPedido(Session &s, const ReaberturaParaGravar &r);

// Whether the order stands cancelled now: a list read before a reopening
// still shows it cancelled.
bool PedidoEstaCancelado(Session &s, qint64 nrven, int cdemp);

} // namespace vx::sales::expedicao
