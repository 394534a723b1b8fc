#pragma once

#include "core/shell/PesquisaDaConsulta.h"

#include <functional>

namespace vx::nfse {

// The factory order field both invoice screens (goods and services) have.

// The query their search button opens: the orders by customer name, giving
// the order number.
shell::PedidoDeConsulta ConsultaDeOrdensDeFabricacao();

// After an order number was typed: `existe` checks it; an error of the check
// is shown and ends there. True when the order does not exist and the user,
// asked, wants to search for one.
bool PesquisarOrdemInexistente(const std::function<bool()> &existe);

} // namespace vx::nfse
