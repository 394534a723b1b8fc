#pragma once

namespace vx::shell {
class RegistroDeTelas;
}

namespace vx::finance::forms {

// The receivable settlement, the payables entry and settlements, the
// unifications, the cash book with its companions and the payment settings
// registers, under their form names.
void registrarTelasDoCaixaEPagamentos(shell::RegistroDeTelas &registry);

} // namespace vx::finance::forms
