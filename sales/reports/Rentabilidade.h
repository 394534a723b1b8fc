#pragma once

#include "core/report/DataSource.h"
#include "core/report/DisplayList.h"
#include "sales/reports/FiltrosDeRentabilidade.h"

#include <QDateTime>

#include <memory>

namespace vx {
class Session;
}

// The two profitability reports over the billing view: per customer
// ("FATURAMENTO POR CLIENTE") and per salesperson, customer and item
// ("Relatório Geral de Ranking de Vendas Por Vendedor").
namespace vx::sales::relatorios {

// What the logged company and the configuration decide.
struct OpcoesDaRentabilidade
{
    bool ComPorAtd = false;        // the item lines' salesperson instead of the sale's
    bool FaturamentoPorNF = false; // count only lines invoiced under the sales CFOPs
    int CODPGSCOM = 0;             // the payment type of exchanges
};

// The billing-by-invoice condition on a row of the billing view: a line
// invoiced in a non-cancelled invoice under one of the ten sales CFOPs.
QString CondicaoDoFaturamentoPorNF(const QString &alias);

// One row per salesperson and customer: cdven, deven, cdcli_v, decli,
// Itens, Pedidos, PrecoMed, Total (net of returns), Custo, Markup, Troca,
// TrcPerc, in the order the filter asks. A date that is not one raises
// vx::Error.
std::shared_ptr<report::TableDataSource> ConsultaDeClientes(Session &sessao, const TFiltroCliente &filtro,
                                                            const OpcoesDaRentabilidade &opcoes);
report::Document RelatorioDeClientes(const TFiltroCliente &filtro, const std::shared_ptr<report::TableDataSource> &linhas,
                                     const QDateTime &emissao);

struct DadosDoVendedor
{
    std::shared_ptr<report::TableDataSource> itens;    // qVendedor
    std::shared_ptr<report::TableDataSource> totalVen; // qTotalVen
    std::shared_ptr<report::TableDataSource> totalCli; // qTotalCli
};
// Gross sales (not net of returns), grouped by salesperson, customer and item.
DadosDoVendedor ConsultaDeVendedores(Session &sessao, const TFiltroVendedor &filtro, const OpcoesDaRentabilidade &opcoes);
report::Document RelatorioDeVendedores(const TFiltroVendedor &filtro, const CabecalhoDoVendedor &cabecalho,
                                       const DadosDoVendedor &dados, const QDateTime &emissao);

} // namespace vx::sales::relatorios
