#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::expedicao {

// One row of the two grids ("Pedido Agrupado", "Pedidos Originais").
struct PedidoDoAgrupamento
{
    qint64 nrven = 0;
    int cdemp = 0, cdcli = 0;
    QDateTime emissao;
    Currency totpro, pdesc, vdesc, totven, comven;
    QString status;
};

struct AgrupamentoLido
{
    PedidoDoAgrupamento agrupado;
    QList<PedidoDoAgrupamento> originais;
    Currency total, itens, desconto, comissao;
};

// The order of that number and company with no invoice that stands (an
// invoice whose state is null stands), and the orders grouped into it.
// "Pedido já cancelado ou Nota Fiscal Emitida!" when there is none; an order
// issued before `hoje` needs `podeDataAnterior` (the right "Cancelar Pedidos
// de Data Anterior").
AgrupamentoLido LerAgrupamento(Session &s, qint64 nrven, int cdemp, const QDate &hoje, bool podeDataAnterior);

// "Cancelar Agrupamento", in one transaction: the source orders open again
// with only the titles the grouping cancelled back open; the grouped order is
// cancelled, and its open titles too unless an invoice of it stands. Refuses
// an order that is not a grouping, or a grouping already cancelled, with the
// five-line message.
void DesagruparPedido(Session &s, qint64 nrven, int cdemp, const QDateTime &agora);

// The five lines shown when an order cannot be ungrouped.
QString MensagemDeNaoAgrupado();

} // namespace vx::sales::expedicao
