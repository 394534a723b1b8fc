#pragma once

#include "sales/counter/RequisicoesDaVenda.h"

namespace vx::sales {

// imprimir_req as the counter calls it: every job to its expedition
// printer, "Impressora Expedicao Desligada!" for each printer that failed
// (the others still print). vx::Error when the sale cannot be read.
void imprimir_req(Session &s, const PedidoDeRequisicao &pedido, shell::IPortaDeImpressao &porta);

} // namespace vx::sales
