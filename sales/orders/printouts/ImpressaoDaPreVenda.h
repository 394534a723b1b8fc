#pragma once

#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "sales/orders/printouts/OrcamentoDeRepresentante.h"
#include "sales/orders/printouts/PedidoGravado.h"

#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::impressos {

// The pre-sale text of an order just recorded on the order screen, for an
// 80-column printer. What the confirmation held (delivery kind, note,
// delivery date, long observation, payment form and type, the totals and the
// weight) is read from the recorded order.
QStringList LinhasDaPreVenda80(const PedidoGravado &p, const AmbienteDeImpressao &a);

// TForm_Vendas.imprimePedido, for kind "I" only: in "MODO TEXTO 80 cols" of a
// company without representatives the pre-sale goes to the print dialog
// without a question and, when it printed, the order row's print count
// becomes `qtdeimp` + 1 (the new count comes back). Otherwise the user is
// asked ("Nº N", two line breaks, "Deseja imprimir o pedido?") and on "Sim"
// the graphic order report is written to "Relatorio.pdf" and opened, in
// both graphic modes and in the text modes that have no pre-sale text (40
// columns, or none set), so a "Sim" never ends in nothing. An order confirmed as a service order prints, in
// "MODO GRÁFICO", the service order instead, its payment receipt recorded
// (through `Destinos::recibo`) in one transaction with the reading of the
// order and the writing of the file: a printout that fails leaves no receipt.
// A company with representatives is always asked, and on "Sim" gets the
// representative's "PRÉ-VENDA" page in any mode (in "MODO GRÁFICO 2
// COLUNAS" followed, in the same file, by the two-column order), its due dates from the
// delivery date when the confirmation's "Considerar data de entrega" was
// ticked (`vencePelaEntrega`), else from the issue date; its raw materials
// by the logged company's settings (listed only with IMPMPNOPV "S", at 0,00
// unless VERPRCMP is "S"), the customer's address by the order's reference,
// the weight with two decimals and each tax note by the screen's percentage
// edit (`percentuais`; without them, by the percentages the order recorded).
struct ResultadoDaImpressao
{
    bool textual = false; // the text path ran
    bool imprimiu = false;
    int qtdeimp = 0;
    QString relatorio;    // the graphic report written, when one was
};
ResultadoDaImpressao imprimePedido(Session &s, const AmbienteDeImpressao &a, const QString &Tipo, qint64 pedido,
                                   int qtdeimp, const Destinos &d, bool ordemDeServico = false,
                                   bool vencePelaEntrega = false,
                                   const std::optional<TelaDoOrcamento> &percentuais = std::nullopt);

} // namespace vx::sales::impressos
