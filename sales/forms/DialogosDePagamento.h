#pragma once

#include "core/util/Currency.h"
#include "core/util/QtForward.h"

#include <QString>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

struct TipoDePagamento;

// The dialogs a payment line asks for, the same at the counter and at the
// tabs' closing.

// The card instalments for `valor`; empty when the cashier gave up.
std::optional<int> PerguntarParcelas(QWidget *dono, const TipoDePagamento &tipo, Currency valor);

// A PIX charge of `valor` at the register: what was received, 0 when nothing
// was. A failure is shown to the cashier.
Currency ReceberPixNoCaixa(shell::IContextoDoMenu &contexto, QWidget *dono, const TipoDePagamento &tipo,
                           Currency valor);

// "Informe o CPF para a impressão do NFC-e" (TF_CpfNFC): the digits typed,
// nothing when the cashier left with Esc.
std::optional<QString> PerguntarCpfNaNota(QWidget *dono);

} // namespace vx::sales
