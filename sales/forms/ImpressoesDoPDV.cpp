/*
 * Sends the requisition jobs of a sale to their printers, then shows one message for each failure
 * that came back.
 */
#include "sales/forms/ImpressoesDoPDV.h"

#include "core/ui/WidgetDialogService.h"

namespace vx::sales {

void imprimir_req(Session &s, const PedidoDeRequisicao &pedido, shell::IPortaDeImpressao &porta)
{
    const QStringList falhas = EnviarRequisicoes(RequisicoesDaVenda(s, pedido), porta);
    for (qsizetype i = 0; i < falhas.size(); ++i)
        MensagemOK(QStringLiteral("Impressora Expedicao Desligada!"));
}

} // namespace vx::sales
