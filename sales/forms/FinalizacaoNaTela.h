#pragma once

#include "sales/orders/entry/FinalizacaoDoPedido.h"

#include <QString>

namespace vx::sales {

class TForm_Vendas;

// "Finalizar" of the order screen: the checks with the supervisor's
// release, the lot boxes, the blocked customer, the confirmation dialog,
// then the order recorded whole (and printed after its commit) or the
// quote recorded. Every stop leaves the order on the screen as typed. The
// terminal's id of an order is kept until that order is recorded, so a
// retry after a lost acknowledgement finds it instead of writing it twice.
class FinalizacaoNaTela final : public pedidos::IFinalizacaoDoPedido
{
public:
    bool Finalizar(pedidos::PedidoEmDigitacao &pedido, shell::IContextoDoMenu &contexto, QWidget *tela) override;

private:
    bool finalizar(TForm_Vendas &tela, pedidos::PedidoEmDigitacao &pedido, shell::IContextoDoMenu &contexto);
    QString m_idDoPedido;
};

} // namespace vx::sales
