#pragma once

#include "registers/customers/iCliente.h"

#include <QString>

#include <memory>

namespace vx {
class Session;
}

namespace vx::registers {

// The customer `cdcli` of company `cdemp` as a new object, or null when the
// company has no such customer. `ClientePadrao` (the configuration's CODCONS)
// and `UfEmitente` (the issuing company's state) go into the object before
// any rule runs; the rules read the connection of `regras`, the loading one
// when none is given. A refused stored value raises vx::Error with the
// rule's text (the order screen shows it and opens the register).
std::shared_ptr<iCliente> CarregarCliente(Session &session, int cdcli, int cdemp, int ClientePadrao,
                                          const QString &UfEmitente, RegrasDoCliente regras = {});

} // namespace vx::registers
