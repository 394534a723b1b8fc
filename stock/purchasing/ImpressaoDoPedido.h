#pragma once

#include <QStringList>

namespace vx {
class Session;
}

namespace vx::stock {

// The stored purchase order `nrreq` of company `cdemp` as the 40-column text
// of the receipt printers, with the tags of their language (condensed,
// bold, rule, reset, cut): the company, the order's number and date, the
// supplier, two lines per item in the order they were keyed, the totals,
// the observations and who recorded it. Throws when the order does not
// exist.
QStringList TextoDoPedido40Colunas(Session &session, int nrreq, int cdemp);

} // namespace vx::stock
