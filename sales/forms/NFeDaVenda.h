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
// stays off meanwhile. `modo` is the screen's mode (its "Tag"): 2 is the
// invoice of a counter sale, which closes itself once the invoice is sent.
// Says so when the invoice screen is not registered; true when it was shown.
bool AbrirNFeDaVenda(shell::IContextoDoMenu &contexto, QWidget *janela, qint64 nrven, int empven, int modo = 0);

} // namespace vx::sales
