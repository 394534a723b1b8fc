#pragma once

#include "finance/payables/OperacoesDoCaixa.h"

#include <memory>

namespace vx::report {
class Report;
}

namespace vx::finance {

// "GUIA DE DEPÓSITO" (A4 portrait): one line per deposited cheque with the
// deposit carrier's name, and the count and sum.
std::unique_ptr<report::Report> MontarGuiaDeDeposito(const QList<ChequeParaDepositar> &cheques,
                                                     const QDateTime &emissao);

} // namespace vx::finance
