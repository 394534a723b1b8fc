#pragma once

#include "core/util/Currency.h"

#include <QString>

namespace vx {
class Session;
}

namespace vx::stock {

// What a company can still hand out of a product: its balance there less
// the open reservations ("A") held at that company. The holding company is
// `cdemp`: a reservation made by hand holds the logged store's stock for
// another (`empsolic`, the requester), and a transfer's reservation has
// the origin in both. Rows written without `cdemp` fall back on `empsolic`.
// The one rule for the transfer screen, the requisitions, the reservations
// and the stock views.
Currency SaldoDisponivel(Session &session, qint64 cdemp, qint64 cditem, qint64 empitem);
// The open reservations held at the company, for a caller that has the
// balance already (read under the products' lock).
Currency ReservasAbertas(Session &session, qint64 cdemp, qint64 cditem, qint64 empitem);

// The same as an SQL expression over columns of the caller's statement
// (their names, never values), for lists that show it per row.
QString ExpressaoDoSaldoDisponivel(const QString &colunaEmpresa, const QString &colunaItem,
                                   const QString &colunaEmpItem);
// The open reservations held at the company alone, as an SQL expression
// (the company first, then the item and its owner).
QString ExpressaoDasReservasAbertas(const QString &colunaEmpresa, const QString &colunaItem,
                                    const QString &colunaEmpItem);

} // namespace vx::stock
