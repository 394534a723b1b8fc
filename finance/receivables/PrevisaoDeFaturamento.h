#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>

namespace vx {
class Session;
}

namespace vx::finance {

// One instalment of a payment condition set against the money expected in
// and out from today up to its due date.
struct LinhaDaPrevisao
{
    QDate pagarAte;
    Currency valorFatura;
    Currency prReceber;  // open principal of the open receivables due in the window
    Currency cheques;    // open cheques due in the window
    Currency prPagar;    // open principal of the open payables due in the window
    Currency saldo;      // prReceber + cheques − prPagar
};

// TF_PrevFpgto's grid for the condition `fpgto` and the total `valor`:
// one row per instalment (t_fpgto2), percentages as they are. Settled and
// cancelled titles are not money to come, nor what was already received.
QList<LinhaDaPrevisao> PrevisaoDeFaturamento(Session &session, int fpgto, Currency valor, const QDate &hoje);

} // namespace vx::finance
