#pragma once

#include "core/util/QtForward.h"

#include <QString>

#include <functional>

namespace vx::test {

// Shows the window at the top left of the offscreen 1366 x 768 screen, the
// smallest the shops use, and lets it lay out; false when the test platform
// has no such screen.
bool MostrarNaTelaPequena(QWidget &janela);

// The shown window minimized and brought back, as the window manager does
// (with the main window, say), which gives it the window system's own show
// event, not an opening: the window is shown again and `naTela` reads of it
// what it read before (what was typed is kept).
void ConferirAoRestaurar(QWidget &janela, const std::function<QString()> &naTela);

} // namespace vx::test
