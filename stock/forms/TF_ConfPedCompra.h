#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/ConfirmacaoDePedidoDeCompra.h"

#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Confirmação de Pedidos de Compras", a tab of the main window: the orders
// not yet authorised, the pending items of the current one with their
// editable attended quantity, and the confirmation.
class TF_ConfPedCompra : public QWidget
{
public:
    explicit TF_ConfPedCompra(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Consultar();
    void Confirmar();
    const QList<PedidoAConfirmar> &Pedidos() const { return m_pedidos; }
    const QList<ItemPendente> &Itens() const { return m_itens; }

    QLineEdit *ini = nullptr, *fin = nullptr, *edtPedido = nullptr, *edtFornecedor = nullptr, *edtNome = nullptr,
              *edtProd = nullptr;
    QPushButton *btConsultar = nullptr, *btConfirmar = nullptr, *btSair = nullptr;
    QTableWidget *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QWidget *pnldetalhes = nullptr;
    QLabel *lbPedido = nullptr, *lbFornecedor = nullptr, *lbChegada = nullptr, *lbSaldo = nullptr, *lbNcm = nullptr,
           *lbCest = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CarregarItensDoPedido();
    void detalhes();
    const PedidoAConfirmar *pedidoAtual() const;

    shell::IContextoDoMenu &m_contexto;
    QList<PedidoAConfirmar> m_pedidos;
    QList<ItemPendente> m_itens;
};

} // namespace vx::stock
