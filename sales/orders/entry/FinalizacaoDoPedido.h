#pragma once

#include "core/util/QtForward.h"

#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales::pedidos {

class PedidoEmDigitacao;

// "Finalizar" of the order screen: what records the order typed. The order
// recording implements it; the screen hands it the order as it stands and,
// when it was recorded, starts the next order.
class IFinalizacaoDoPedido
{
public:
    virtual ~IFinalizacaoDoPedido() = default;
    // True when the order was recorded. The implementation shows its own
    // messages (refusals, failures) on `tela`.
    virtual bool Finalizar(PedidoEmDigitacao &pedido, shell::IContextoDoMenu &contexto, QWidget *tela) = 0;
};

} // namespace vx::sales::pedidos
