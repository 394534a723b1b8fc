#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"
#include "sales/orders/printouts/PedidoGravado.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx::sales::impressos {

// A quote line as the representative's quote prints it: the quote row with
// its item's package, weight and pallet figures.
struct LinhaDoOrcamento
{
    Registro item;       // t_itorc row with QTEMBITEM, PESOITEM, QTDEPALLET, COD_DO_FAB of t_itens
    qint64 caixas = 0;   // quantity over the package size, rounded up (no package: the quantity itself)
    qint64 pallets = 0;  // quantity over the pallet size, rounded up; without a size: 0 on a quote, the quantity on an order
    Currency total;      // price × quantity, cut to whole cents
};

struct VencimentoDoOrcamento
{
    QDate data;
    Currency valor;
};

// Everything the quote of a representative company prints: the quote with its
// customer, salesperson, payment form and type and company; the supplier of
// its first line, the carrier, the consignee and the works site when named;
// the lines (no raw materials) and the due dates of its payment form.
// The order screen that has just recorded the quote fills the page from its
// own edits: the texts of its IPI, ICMS, PIS and COFINS percentage edits.
struct TelaDoOrcamento
{
    QString percIPI, percICMS, percPIS, percCOFINS;
};

struct DadosDoOrcamentoDeRepresentante
{
    QString titulo; // "Orçamento Nº" or "PRÉ-VENDA Nº"
    // An order's page: an item without a pallet size counts one unit a
    // pallet, the weight shows two decimals and each tax note follows the
    // order's own percentage. A quote counts no pallets without a size,
    // shows its weight in its shortest form and its IPI and PIS notes by
    // the discount value.
    bool pedido = false;
    Registro cabecalho, empresa, fornecedor, transportadora, consignataria, obra;
    QList<LinhaDoOrcamento> linhas;
    QList<VencimentoDoOrcamento> vencimentos; // all of them; the page shows the first ten
    qint64 caixas = 0, pallets = 0;
    Currency quantidade; // of all the lines
    // Set when the screen that recorded the quote or order prints it: each tax
    // discount's caption and legal note then show by the screen's percentage
    // edit (unless blank or "0,00"), and the weight with two decimals.
    std::optional<TelaDoOrcamento> tela;

    // Items total: the order's, or for a quote its total + commercial and tax discounts.
    Currency totalDosItens() const;
    // "Desc. Comercial": discount × 100 / items total as "#0.##"; "0" without items total.
    QString percentualDoDescontoComercial() const;
    // The financial charge on the total ("#0.00"), "0,00" without a rate.
    QString valorDaTaxaFinanceira() const;
};

// vx::Error when the quote does not exist or its works-site code is not a number.
// A recorded quote reprinted finds its consignee among the suppliers of
// company 1; the screen that has just recorded it (`tela`) by its code alone.
DadosDoOrcamentoDeRepresentante LerOrcamentoDeRepresentante(Session &s, qint64 cdorc, int cdemp,
                                                            const std::optional<TelaDoOrcamento> &tela = {});

// What the order screen that has just recorded a representative company's
// order gives its page: its tax percentage edits (none: the percentages the
// order recorded, as the screen shows them) and the logged company's
// raw-material settings: raw materials listed (IMPMPNOPV "S"), with their
// prices (VERPRCMP "S").
struct TelaDoPedido
{
    std::optional<TelaDoOrcamento> percentuais;
    bool materiasPrimas = false, precoDasMateriasPrimas = false;
};

// A representative company's order as its "PRÉ-VENDA": the order lines of
// status "S" or none; due dates from the delivery date when asked, else from
// the issue date. Printed by the screen that has just recorded it (`tela`):
// its raw materials only as the settings say, at 0,00 without their prices,
// the customer's address by the order's reference, the weight with two
// decimals, the tax notes by the percentage edits and the total with the
// delivery fee. vx::Error as above.
DadosDoOrcamentoDeRepresentante LerPedidoDeRepresentante(Session &s, qint64 nrven, int cdemp, bool vencePelaEntrega,
                                                         const std::optional<TelaDoPedido> &tela = std::nullopt);

// "1,5", "12", "0": a plain decimal number in its shortest form.
QString NumeroCurto(Currency v);

// The A4 quote of a representative company (layout "QrRepre"); the logo file
// is drawn in the header when it can be read.
std::unique_ptr<report::Report> RelatorioDoOrcamentoDeRepresentante(const DadosDoOrcamentoDeRepresentante &d,
                                                                    const QString &logotipo);

// Writes the page to "Relatorio.pdf" in the Vendrix home (the logo is
// "logorep.bmp" there, when there is one) and returns the file's path.
QString GravarOrcamentoDeRepresentante(const DadosDoOrcamentoDeRepresentante &d);

} // namespace vx::sales::impressos
