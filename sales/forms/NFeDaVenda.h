#pragma once

#include "core/util/QtForward.h"

#include <QtGlobal>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The invoice screen ("TF_Nfs" of the registry) for sale `nrven` of company
// `empven` (0: an empty invoice the clerk fills), modal and normal-styled,
// while `janela` (the counter) waits minimised; the main menu's NF-e item
// stays off meanwhile. Says so when the invoice screen is not registered.
void AbrirNFeDaVenda(shell::IContextoDoMenu &contexto, QWidget *janela, qint64 nrven, int empven);

} // namespace vx::sales
