#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/expedition/CargasDeEntrega.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Endereço de Entrega do Pedido": the order's delivery address, read-only
// until "Alterar" (with its right); "Salvar" stores the edits once a
// supervisor authorised them.
class Tf_EndeEntPed final : public QDialog
{
    Q_OBJECT
public:
    Tf_EndeEntPed(shell::IContextoDoMenu &contexto, const expedicao::ChaveDoPedido &pedido, int cdcli, int empcli,
                  QWidget *parent = nullptr);

    void AlterarClick();
    void SalvarClick();

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7;
    QPushButton *btAlterar, *btSalvar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QList<QLineEdit *> campos() const;
    shell::IContextoDoMenu &m_contexto;
    expedicao::ChaveDoPedido m_pedido;
    int m_cdcli, m_empcli;
};

} // namespace vx::sales
