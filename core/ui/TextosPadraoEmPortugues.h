#pragma once

namespace vx {

// The toolkit's own texts of standard buttons and of the line edit's menu in
// Portuguese ("Cancelar", "&Sim", "Co&piar"): the program ships no
// translation files, and a dialog that says "Cancel" to a cashier is a
// dialog in another language. Installed once on the application, beside
// its other setup.
void InstalarTextosPadraoEmPortugues();

} // namespace vx
