#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::sales {

// How the sales order screens are opened by name, and what this area lends
// the screens of earlier areas:
// - "TForm_Vendas": a new order screen numbered by its property "tela" (the
//   lowest number no open screen holds, since the number names the screen's
//   work files). Without arguments (the main menu) it is refused with a
//   message while three are open. With arguments "cdcli", "empcli" and
//   "serial" the order starts for the customer's piece of equipment; with
//   "autocod", "cdemp", "cdcli" and "empcli" it comes from a follow-up of
//   the agenda, and an optical store (business type 2) gets its optical
//   order screen instead, with nothing of the line. Those two open a screen
//   whatever the count.
// - the order tabs the appointment agenda books services into.
void registrarAberturasDoPedido(shell::RegistroDeTelas &registry);

} // namespace vx::sales
