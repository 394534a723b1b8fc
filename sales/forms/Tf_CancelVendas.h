#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/cancellation/CancelamentoDoPedido.h"

#include <QDialog>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Cancelamento de Vendas": the order typed by number is shown, and
// "Confirma" cancels it with the reason and the user's own password; the
// dialog stays open for the next number.
class Tf_CancelVendas final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_CancelVendas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_CancelVendas() override;

    void Edit1Exit();     // the number was left
    void BitBtn2Click();  // "Confirma"

    QLineEdit *Edit1, *Edit4, *Edit3;
    QLabel *Label8, *data, *emp, *cli, *vend, *pg, *obs, *total;
    QPushButton *BitBtn2, *BitBtn3;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    pedidos::CancelamentoDoPedido regras() const;
    void limparDetalhes();
    void recusarNumero(const QString &mensagem);
    void imprimirGuia(const pedidos::PedidoACancelar &pedido, const QString &motivo);

    shell::IContextoDoMenu &m_contexto;
    std::optional<pedidos::PedidoACancelar> m_pedido;
};

} // namespace vx::sales
