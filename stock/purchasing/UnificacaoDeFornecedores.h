#pragma once

#include "core/util/Clock.h"

#include <QtGlobal>

namespace vx {
class Session;
}

namespace vx::stock {

// What of a supplier moves when it is unified into another.
struct RegistrosDoFornecedor
{
    qint64 notas = 0;   // entry notes
    qint64 estoque = 0; // its stock movements (purchases and returns)
    qint64 pagar = 0;   // payables
    qint64 outros = 0;  // its product codes
};
RegistrosDoFornecedor ContarRegistrosDoFornecedor(Session &session, int fornecedor);

// Moves everything that names supplier `origem` to `destino` in one
// transaction: entry notes, its stock movements, payables, product codes,
// purchase orders, and the entry book and products of the head office
// `matriz`; then deletes `origem` when asked. Equal codes, a supplier that
// does not exist and CNPJs whose digits differ are refused with a message
// and change nothing.
void UnificarFornecedores(Session &session, int origem, int destino, int matriz, bool excluirOrigem,
                          const Clock &relogio = SystemClock::instance());

} // namespace vx::stock
