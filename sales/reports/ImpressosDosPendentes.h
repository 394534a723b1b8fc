#pragma once

#include "core/report/DisplayList.h"
#include "sales/reports/EntregasPendentes.h"
#include "sales/reports/PedidosPendentes.h"

#include <QDateTime>

namespace vx::sales::relatorios {

// "ACOMPANHAMENTO PEDIDOS PARCELADOS SEM FATURAS E SEM CHEQUES".
report::Document ImprimirPedidosNaoFaturados(const QList<PedidoNaoFaturado> &pedidos, const QDateTime &emissao);
// "RECIBO EMITIDOS" with the sum of the receipts.
report::Document ImprimirRecibos(const QList<ReciboEmitido> &recibos, const QDateTime &emissao);

} // namespace vx::sales::relatorios
