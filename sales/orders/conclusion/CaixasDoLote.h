#pragma once

#include "sales/orders/recording/PedidoParaGravar.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>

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

// The order row each lot box was taken for (the row's `item` number, which
// moves down as earlier rows are deleted), so that a row's boxes leave
// with that row alone where the same item is sold in two rows. A box with
// no row here (one restored from the work file) goes by its item's code.
class LinhasDasCaixas
{
public:
    void tomadas(const QList<CaixaDoPedido> &caixas, int item);
    // The row `item` deleted: its boxes leave `caixas` (those with no row,
    // when they are of `cditem`) and the later rows' boxes move down a row.
    // The number of boxes that left.
    qsizetype removerDaLinha(QList<CaixaDoPedido> &caixas, int item, int cditem);
    // The boxes of the rows after `ultima` (a row abandoned before it was
    // posted) leave `caixas`, and those with no row whose item is none of
    // `itens`. The number of boxes that left.
    qsizetype podar(QList<CaixaDoPedido> &caixas, int ultima, const QSet<int> &itens);
    void limpar() { m_linha.clear(); }

private:
    QHash<qint64, int> m_linha; // box identity -> row
};

} // namespace vx::sales::pedidos
