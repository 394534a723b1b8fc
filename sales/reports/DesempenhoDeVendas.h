#pragma once

#include "core/procedures/BillingProcedures.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QList>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

// "Desempenho de Vendas": the day's salespeople ranked by what they sold,
// and one salesperson's commission balance.
namespace DesempenhoDeVendas {

// The ranking of `dia` whole (00:00:00 to 23:59:59) of `empresa` (0: every
// company); `tipo` 1 the internal salespeople, 2 the others, 0 all.
QList<procedures::VendasDoVendedorLinha> DoDia(Session &sessao, int empresa, const QDate &dia, int tipo);

// Brings the company's commission account up to date in one transaction
// (a failure leaves it as it was) and returns the salesperson's balance:
// what was credited ("C") less what was paid ("P").
Currency AtualizarSaldo(Session &sessao, int empresa, int cdven);

} // namespace DesempenhoDeVendas
} // namespace vx::sales::relatorios
