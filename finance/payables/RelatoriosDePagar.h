#pragma once

#include "finance/payables/ConsultaDePagar.h"
#include "finance/payables/ContasPagas.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace vx::report {
class Report;
}

namespace vx::finance {

// What every printout of "Consulta de Contas a Pagar" carries on top.
struct CabecalhoDePagar
{
    QString empresa;  // the company's nickname, "< TODAS >" when none is chosen
    QString periodo;  // first day + " à " + last day, as typed
    QDateTime emissao;
};

// One row of the account summary (the account totals routine, kind "B").
struct ContaDoResumo
{
    int codred = 0;
    QString codcta, decta, tipo;
    Currency valor;
};

// "Contas a Pagar - Analítico": a line per title with its observation in
// italics below when it is neither empty nor "-", a "subtotal -->" of the
// balance per group of the list's order (registration date, due date,
// carrier or supplier), the count and the three totals.
std::unique_ptr<report::Report> MontarRelatorioAnaliticoDePagar(const QList<LinhaDePagar> &linhas,
                                                                FiltroDePagar::Ordem ordem, const CabecalhoDePagar &c);
std::unique_ptr<report::Report> MontarRelatorioPorFornecedor(const QList<ResumoDeFornecedor> &linhas,
                                                             const CabecalhoDePagar &c);
std::unique_ptr<report::Report> MontarRelatorioDiarioDePagar(const QList<ResumoDoDia> &linhas,
                                                            const CabecalhoDePagar &c);
// Every line listed and counted; "Total a Pagar" sums those of TIPO "A".
std::unique_ptr<report::Report> MontarRelatorioDeClassificacao(
    const QList<ContaDoResumo> &linhas, const CabecalhoDePagar &c,
    const QString &titulo = QStringLiteral("Contas a Pagar - Classificação Contábil"));

// "CONTAS PAGAS" (landscape): a line per payment, a subtotal of the amounts
// paid per group of the list's order, "TOTAL -- >".
std::unique_ptr<report::Report> MontarRelatorioDeContasPagas(const QList<PagamentoListado> &linhas,
                                                             FiltroDePagas::Ordem ordem, const CabecalhoDePagar &c);

} // namespace vx::finance
