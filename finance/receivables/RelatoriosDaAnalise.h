#pragma once

#include "finance/receivables/AnaliseFinanceira.h"

#include <QDateTime>
#include <QImage>

#include <memory>

namespace vx::report {
class Report;
}

namespace vx::finance {

// "RAZONETE": the account statement with its credits, debits and balance,
// under the period label given whole and the account's name.
std::unique_ptr<report::Report> MontarRazonete(const Extrato &extrato, const QString &periodo, const QString &nomeDaConta,
                                              const QDate &emissao);
// The ledger's: "Emissão: " with the date and the time of printing,
// "Página# " with the page and "Período" before the period label.
std::unique_ptr<report::Report> MontarRazonete(const Extrato &extrato, const QString &periodo, const QString &nomeDaConta,
                                              const QDateTime &emissao);

// "Análise Financeiro - Diário" / "- Mensal": the cash-flow rows with their
// totals; the two money columns are "Recebidas"/"Pagas" when consolidated.
struct CabecalhoDaAnalise
{
    QString empresa;  // "Empresa : …"
    QString periodo;  // "Perido de :  … a …"
    QString emitido;  // "Emitido em : …"
    bool consolidado = true;
    bool mensal = false;
    // The first row silver: the screen's switch, turned by every row it has
    // printed before, is not reset between prints.
    bool primeiraPrateada = false;
};
std::unique_ptr<report::Report> MontarRelatorioDoFluxo(const FluxoDeCaixa &fluxo, const CabecalhoDaAnalise &c);

// "Balancete - Receitas e Despesas": one line per account, its value in the
// column of its depth (synthetic ones in bold); the summary shows revenue
// less expenses and the screen's cost and restricted texts. Given the
// moment of printing, every page ends with "Impresso em: " and that moment,
// and "Sistema Vendrix".
struct CabecalhoDoBalancete
{
    QString periodo;
    QString custoOperacional, contaRestrita;
    QImage logo;
    QDateTime emissao;
};
std::unique_ptr<report::Report> MontarRelatorioDoBalancete(const Balancete &b, const CabecalhoDoBalancete &c);

} // namespace vx::finance
