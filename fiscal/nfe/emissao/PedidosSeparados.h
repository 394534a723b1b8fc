#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace vx {
class Session;
}

namespace vx::nfe {

struct PedidoSeparado
{
    qint64 nrven = 0;
    QString decli;
    Currency totven;
    QString detpg, deven;
};

// The company's orders since `desde` whose goods were separated and wait for
// their invoice: not cancelled, confirmed as separated, not counter coupons,
// not for a placeholder customer (CNPJ/CPF beginning "00000"), and either
// for immediate delivery or for later delivery with separated quantities not
// yet invoiced that the ordered ones cover. Newest first.
std::vector<PedidoSeparado> PedidosSeparados(Session &session, int empresa, const QDateTime &desde);

} // namespace vx::nfe
