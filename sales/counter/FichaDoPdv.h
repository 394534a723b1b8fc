#pragma once

#include "sales/cash/TF_RelColeta.h"

namespace vx::sales {

// The ticket of a sale saved in ticket mode (PDVMODOFICHA): the sale's
// lines ("S" lines, raw materials left out) in the order they were
// written, numbered by the day's ticket, or by the sale when it has none.
TF_RelColeta::Ficha FichaDaVenda(Session &s, qint64 nrven, int cdemp, qint64 ficha, const QString &usuario,
                                 const QDateTime &emissao);

} // namespace vx::sales
