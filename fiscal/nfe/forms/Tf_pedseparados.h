#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/emissao/PedidosSeparados.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

// "Emissão de Nota - Pedidos Separados": the separated orders of the last
// three days; Enter hands the chosen order's number to the invoice's order
// field, Esc empties it, F5 reads the list again.
class Tf_pedseparados final : public QDialog
{
public:
    Tf_pedseparados(shell::IContextoDoMenu &contexto, QLineEdit *campoDoPedido, QWidget *parent = nullptr);

    void FormShow();
    const std::vector<PedidoSeparado> &pedidos() const { return m_pedidos; }

    QTableView *DBGrid1;
    QStatusBar *status;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QLineEdit *m_campo;
    QStandardItemModel *m_modelo;
    std::vector<PedidoSeparado> m_pedidos;
};

} // namespace vx::nfe
