#pragma once

#include "core/util/Clock.h"

#include <QtGlobal>

namespace vx {
class Session;
}

namespace vx::stock {

// What of a product moves when it is merged into another: its sale lines,
// issued invoice lines, entry note lines and stock movements, in every
// register company.
struct RegistrosDoProduto
{
    qint64 vendas = 0, notasDeSaida = 0, notasDeEntrada = 0, movimentos = 0;
};
RegistrosDoProduto ContarRegistrosDoProduto(Session &session, qint64 cditem);

// Moves everything of product `origem` to `destino` and removes `origem`, in
// one transaction. Equal codes, a code of no product and a missing code are
// refused with a message and change nothing.
void UnificarProdutos(Session &session, qint64 origem, qint64 destino, const Clock &relogio);

} // namespace vx::stock
