#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/entry/PedidosDoItem.h"

#include <QDialog>

namespace vx::sales {

// "Relação Itens X Clientes": the open orders of an item by customer, with
// the total of its quantities. A viewer; Esc closes it.
class TF_ItensXCli final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ItensXCli(QWidget *parent = nullptr);
    void Mostrar(int cditem, const QList<pedidos::PedidosDoCliente> &pedidos);

    QTableWidget *DBGrid1;
    QLabel *Label2;
};

} // namespace vx::sales
