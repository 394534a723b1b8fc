#pragma once

#include "core/util/Currency.h"
#include "core/util/QtForward.h"
#include "finance/payables/RelatoriosDePagar.h"

#include <QList>

namespace vx::finance {
struct Balancete;
}

namespace vx::finance::forms {

// The "Classificação Contábil" page of the payables queries (open and paid):
// each line of the account totals kept in `contas` and shown in the grid as
// code, account, description, value and type. Returns the period's total,
// the sum of the analytic ("A") lines only, since the summing lines repeat
// them.
Currency MostrarClassificacaoContabil(QTableWidget *grade, const Balancete &balancete, QList<ContaDoResumo> &contas);

} // namespace vx::finance::forms
