#pragma once

#include "core/report/ReportForward.h"
#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "sales/orders/printouts/PedidoGravado.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace vx::sales::impressos {

// One due date of the order report and its amount.
struct Vencimento
{
    QDate data;
    Currency valor;
};

// MostrarVencimentosNoRelatorio: the order's instalments from its payment
// form (at most ten shown): each share cut to cents of the total, the last
// one the rest, so that they add up to the order's total.
QList<Vencimento> VencimentosDoPedido(const PedidoGravado &p);

// The customer's document: empty without digits; its digits laid into the
// company mask when the stored text is longer than 11 characters, else into
// the person mask.
QString DocumentoDoCliente(const QString &texto);

// The customer's address as the order's header reads it, by the order's
// reference (NRPEDCLI_V): a blank one keeps the customer's street; none, the
// street and its complement; one naming an installed equipment of the
// customer (serial numbers compared trimmed) the installation street and its
// complement, with the installation's district, reference point and number
// where it has them; one naming no equipment, or an equipment without an
// installation street, the street (its first 60 characters) and complement.
void EnderecoPelaReferencia(Session &s, PedidoGravado &p);

// The graphic order report ("PRÉ-VENDA Nº"): the order's header, customer,
// items (raw materials in italics where the company lists them, priced only
// where it shows their prices), totals, weight, boxes and pallets, the due
// dates and the observation lines.
struct DadosDoRelatorioDoPedido
{
    PedidoGravado pedido;
    QList<Registro> itens; // with CAIXA, PALLET and PESO worked out from the product
    QList<Vencimento> vencimentos;
    bool materiaPrima = false;        // the logged company lists raw materials
    QString mensagemFinal;
    QString marca;             // "RE-IMPRESSÃO !.." on a second copy, else empty
    QString ordemDeFabricacao; // the production board's manufacturing order, else empty
    QString logo;              // a picture file for the header, when it exists
};

DadosDoRelatorioDoPedido LerRelatorioDoPedido(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int cdemp);
// The production board's second copy: the report marked "RE-IMPRESSÃO !..",
// the customer's address replaced by the installation address of the
// customer's equipment whose serial number is the order's reference (an
// empty address when the reference names no equipment of the customer).
DadosDoRelatorioDoPedido LerReimpressaoDoPedido(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int cdemp);
// The production board's manufacturing order ("E"): the order report headed
// "ORDEM DE FABRICAÇÃO" with the order's number in eight digits.
DadosDoRelatorioDoPedido LerOrdemDeFabricacao(Session &s, const AmbienteDeImpressao &a, qint64 pedido, int cdemp);
std::unique_ptr<report::Report> RelatorioDoPedido(const DadosDoRelatorioDoPedido &d);
// "Relatorio.pdf" in the Vendrix home, replaced in one step; its path.
QString GravarRelatorioDoPedido(const DadosDoRelatorioDoPedido &d);

} // namespace vx::sales::impressos
