#pragma once

#include "core/util/QtForward.h"

namespace vx::test {

// Shows the window at the top left of the offscreen 1366 x 768 screen, the
// smallest the shops use, and lets it lay out; false when the test platform
// has no such screen.
bool MostrarNaTelaPequena(QWidget &janela);

} // namespace vx::test
