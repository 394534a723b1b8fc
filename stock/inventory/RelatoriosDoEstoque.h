#pragma once

#include "core/util/VendrixForward.h"
#include "stock/inventory/ContagemDeEstoque.h"
#include "stock/inventory/GiroDeEstoque.h"
#include "stock/inventory/MovimentacaoDeEstoque.h"
#include "stock/inventory/Transferencias.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace vx::stock {

// "MOVIMENTAÇÃO DE ESTOQUE", A4 portrait.
struct DadosDoRelatorioDoMovimento
{
    DocumentoDoMovimento documento;
    QString empresa, destino; // the company boxes' texts
    QString usuario, ip;
    QDateTime impressao;
};
std::unique_ptr<report::Report> RelatorioDoMovimento(const DadosDoRelatorioDoMovimento &dados);

// The counting sheet ("Contagem de Estoque") and, after a conclusion, the
// count report ("Relatório de Contagem de Estoque"), Letter portrait.
std::unique_ptr<report::Report> FolhaDeContagem(const ListaDaContagem &lista, const QDateTime &impressao);
struct DadosDoRelatorioDaContagem
{
    QString empresa;
    qint64 numero = 0;
    QDateTime impressao;
    QList<ItemDoRelatorioDaContagem> itens;
};
std::unique_ptr<report::Report> RelatorioDaContagem(const DadosDoRelatorioDaContagem &dados);

// The turnover reports: "RELATÓRIO DO GIRO DE PRODUTOS" in full (letter,
// landscape) or summarised (A4 portrait), and "ITENS SEM MOVIMENTO DE
// VENDAS" (letter, landscape). `zebrado`: the rows of the full and the
// inactive lists alternate white and grey, each ruled off.
struct CabecalhoDoGiro
{
    QDate inicio, fim;
    QString grupo, empresa, fornecedor;
};
std::unique_ptr<report::Report> RelatorioDoGiro(const CabecalhoDoGiro &cabecalho, const QList<LinhaDoGiro> &linhas,
                                                bool resumido, bool zebrado = false);
std::unique_ptr<report::Report> RelatorioDosInativos(const CabecalhoDoGiro &cabecalho, const QList<ItemInativo> &itens,
                                                     bool zebrado = false);

// The graphic transfer document (Letter portrait): number, date, the two
// companies and the page in the header; per line its number, code,
// quantity, unit, package quantity and description; then who received it,
// the observation, the name of the person responsible for the load and the
// number of lines.
std::unique_ptr<report::Report> RelatorioDaTransferencia(const DocumentoDaTransferencia &documento,
                                                         const QString &recebedor);

// Writes the report to a file of its own in the Vendrix home, named after
// the report's title and the moment it was made (an earlier report is never
// replaced), and returns the path; vx::Error when it cannot be written.
QString ExportarRelatorioDoEstoque(report::Report &relatorio);

} // namespace vx::stock
