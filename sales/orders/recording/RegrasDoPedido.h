#pragma once

#include "sales/orders/recording/PedidoParaGravar.h"

#include <QList>
#include <QString>

namespace vx::sales::pedidos {

// The figures of one recorded row (an item or a raw-material line).
struct ValoresDaLinha
{
    Currency comgru;                  // commission percentage
    Currency comissao;                // commission value
    Currency CustOp, TribFed, PisCofins, icms, CredIcms, Lr;
    Currency vDesc;                   // share of the order discount
};

// A row's share of the order discount as its column keeps it: cut to whole
// cents, or, when that cut gives 0 (a share under a cent), rounded to the
// cent, so that 0,005 is not lost and is kept as 0,01.
Currency CotaGravada(Currency cota);

// The order discount spread over the rows, in order: each row's share is
// quantity × price × pdesc / 100 as its column keeps it (`CotaGravada`), the
// last row takes what is left of vdesc so that the shares as stored add up
// to it.
QList<Currency> CotasDoDesconto(const QList<ItemParaGravar> &itens, Currency pdesc, Currency vdesc);

// The value of the material the customer sold back with the order: over
// the rows marked as making a payable, quantity × price rounded to three
// decimals, less the row's own discount percentage.
Currency TotalDosReciclaveis(const QList<ItemParaGravar> &itens);

// The products total less the discount and the four tax discounts, cut to
// cents: the order's TOTVEN_V. The delivery fee stays in a column of its own
// (VLR_ACRESC), as every sale keeps it, and whoever shows or charges what is
// to pay (the printouts, the counter, the invoice) adds it once.
Currency TotalDoPedido(const CabecalhoParaGravar &cabecalho);

// What the customer pays: that total plus the delivery fee, cut to cents
// (the change is figured on it).
Currency TotalAPagar(const CabecalhoParaGravar &cabecalho);

// The seller's commission of the header by the kind chosen in the dialog.
Currency ComissaoDoCabecalho(const CabecalhoParaGravar &cabecalho, const VendedorDoPedido &vendedor);

// The commission percentage of an item row: by the seller's kind, then by
// the company's markup bands. A product of cost 0 has no markup and a
// company without bands has no band rule: both keep the kind's percentage.
Currency PercentualDoItem(const ItemParaGravar &item, const VendedorDoPedido &vendedor, const EmpresaDoPedido &empresa,
                          const QList<FaixaDeComissao> &faixas);

// Commission, cost and tax shares and real profit of an item row sold with
// the order discount `pdesc`; vDesc is the row's own share.
ValoresDaLinha ValoresDoItem(const ItemParaGravar &item, Currency pdesc, const VendedorDoPedido &vendedor,
                             const EmpresaDoPedido &empresa, const QList<FaixaDeComissao> &faixas);

// The unit's factor of a row sold in another unit; 1 for a row in the
// item's own unit.
Currency FatorDaLinha(const ItemParaGravar &item);

// How much of the raw material `mp` the row `item` takes: the formula's
// amount for each unit of the item, so a row in another unit takes it for
// every unit of the item that one of its own holds (its factor).
Currency QuantidadeDaMateriaPrima(const ItemParaGravar &item, const MateriaPrimaDoPedido &mp);

// The same for a raw-material line of the row (no commission value, no
// ICMS credit, the cost reduced by the order discount too).
ValoresDaLinha ValoresDaMateriaPrima(const ItemParaGravar &item, const MateriaPrimaDoPedido &mp, Currency pdesc,
                                     const VendedorDoPedido &vendedor, const EmpresaDoPedido &empresa);

// "S" when the delivery kind takes the goods to the customer: the item rows
// of "ENTREGAR", "FORA OU PORTO" and "DELIVERY", the raw-material lines of
// the first two only.
bool EntregarItem(const QString &tipoDeEntrega);
bool EntregarMateriaPrima(const QString &tipoDeEntrega);
// A delivery address is recorded for these kinds only.
bool TemEnderecoDeEntrega(const QString &tipoDeEntrega);

// A quantity as the order screen shows it: decimal comma, no trailing zeros ("2", "2,5").
QString QuantidadeExibida(Currency quantidade);

} // namespace vx::sales::pedidos
