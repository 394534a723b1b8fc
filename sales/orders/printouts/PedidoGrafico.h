#pragma once

#include "core/report/ReportForward.h"
#include "sales/orders/printouts/RelatorioDoPedido.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx::sales::impressos {

// The graphic layouts of a recorded order: the order on a Letter page, the
// same order twice side by side on one page, and the service order with its
// payment receipt.
enum class LayoutDoPedido { Pedido, DuasColunas, OrdemDeServico };

// Which graphic layout a second copy fills on a terminal of print mode
// `modo`: "MODO GRÁFICO" the order (or, asked for, the service order),
// "MODO GRÁFICO 2 COLUNAS" the two copies; any other mode none.
std::optional<LayoutDoPedido> LayoutDaSegundaVia(const QString &modo, bool ordemDeServico);

// What the graphic layouts print of an order: the order report's data
// (`relatorio.vencimentos` the due dates shown, at most ten), the vehicles the
// order refers to, and how many due dates the order has (the due-date band
// follows it: none, one row of five, two rows).
struct DadosDoPedidoGrafico
{
    DadosDoRelatorioDoPedido relatorio;
    QList<Registro> veiculos;
    int titulos = 0;
    QString nomeDoSistema = QStringLiteral("Vendrix");
    QString logoDaOrdemDeServico; // "logoOs.jpg" of the home, when there is one
    int recibo = 0;               // the payment receipt recorded with it; 0 shows the order's number
    // Where the notes' third line starts (from 0): the second copy of the
    // customer information leaves the 121st character out.
    int inicioDaTerceiraLinha = 120;
};

// What the graphic layouts print of an order as recorded: its report's data,
// its vehicles and the service-order logo, with no second-copy mark.
DadosDoPedidoGrafico LerPedidoGrafico(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int cdemp);

// The payment the service order's receipt refers to, and its amount (the
// stored total plus the delivery fee, as the layouts show it).
QString ReferenciaDaOrdemDeServico(qint64 pedido);
Currency ValorDoPedidoGrafico(const Registro &venda);

// The second copy of the order consultation, marked "RE-IMPRESSÃO !..": the
// order's open or settled receivable titles (by number and company, in due
// order) as due dates, else the projection of its payment form; the
// customer's address, or the installation address of the customer's
// equipment whose serial number is the order's reference.
DadosDoPedidoGrafico LerSegundaViaGrafica(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int cdemp);

// The production board's second copy: its marked report as read there, with
// the order's vehicles and no due dates.
DadosDoPedidoGrafico PedidoGraficoDoQuadro(Session &s, DadosDoRelatorioDoPedido relatorio);

std::unique_ptr<report::Report> RelatorioDoPedidoGrafico(const DadosDoPedidoGrafico &d);
std::unique_ptr<report::Report> RelatorioDoPedidoEmDuasColunas(const DadosDoPedidoGrafico &d);
std::unique_ptr<report::Report> RelatorioDaOrdemDeServico(const DadosDoPedidoGrafico &d);

// The pages of a layout; the service order always comes out twice.
report::Document DocumentoDoPedidoGrafico(const DadosDoPedidoGrafico &d, LayoutDoPedido layout);
// "Relatorio.pdf" in the Vendrix home, replaced in one step; its path.
QString GravarPedidoGrafico(const DadosDoPedidoGrafico &d, LayoutDoPedido layout);

} // namespace vx::sales::impressos
