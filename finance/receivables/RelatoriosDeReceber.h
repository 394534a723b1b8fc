#pragma once

#include "finance/receivables/ResumosDeReceber.h"

#include <memory>

namespace vx::report {
class Report;
}

namespace vx::finance {

// What every printout of "Contas a Receber" carries in its header.
struct CabecalhoDeReceber
{
    QString empresa;  // the company's nickname, "< TODAS >" when none is chosen
    QString periodo;  // start + " - " + end (" à " on the summary tabs)
    QDateTime emissao;
    QString produto;  // "Sistema Vendrix"
};

// The detailed report of the title list: the receivables report
// ("RELATÓRIO DE CONTAS A RECEBER") with the company and period of `c`;
// with `detalhado` the money columns and their totals, else salesperson,
// phone and observation and the value total alone; "Calculado" and "Normal"
// as the totals with and without interest; grouped by the list's order.
std::unique_ptr<report::Report> MontarRelatorioDetalhado(const QList<LinhaDaConsulta> &linhas,
                                                        const TotaisDaConsulta &totais, FiltroDaConsulta::Ordem ordem,
                                                        bool detalhado, const CabecalhoDeReceber &c);

// "CONTAS A RECEBER POR DIA": one group per due date with its "TOTAL" and
// the "ACUMULADO" of every date printed so far.
std::unique_ptr<report::Report> MontarRelatorioPorVencimento(const QList<LinhaDaConsulta> &linhas, const QString &periodo);

// The report of a summary tab ("Contas a Receber por Vendedor" …).
std::unique_ptr<report::Report> MontarRelatorioDeResumo(const TabelaDeResumo &tabela, const CabecalhoDeReceber &c);

// "RELATÓRIO DE CONTAS A RECEBER SIMPLIFICADO" of "Títulos e Cheques".
std::unique_ptr<report::Report> MontarRelatorioSimplificado(const TitulosECheques &dados,
                                                           const QList<TotalPorPortador> &portadores,
                                                           const CabecalhoDeReceber &c);

} // namespace vx::finance
