#pragma once

#include "core/util/Currency.h"

#include <QString>
#include <QVariant>

#include <optional>

// The margin an invoice's listings print ("Marg%"): what its lines sold
// (price × quantity) over what they cost (the product's cost × quantity, a
// product without cost counting 1 a unit), less one, in percent.
namespace vx::sales::relatorios {

// A scalar subquery giving the margin of the invoice whose items satisfy
// `ligacaoDosItens` (alias `i` for t_itnfs, the invoice's own alias as the
// caller has it); null for an invoice without lines.
QString SqlDaMargemDaNota(const QString &ligacaoDosItens);
// The subquery's value, none when it is null.
std::optional<Currency> MargemDaNota(const QVariant &valor);

} // namespace vx::sales::relatorios
