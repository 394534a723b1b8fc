#pragma once

#include "finance/payables/LivroCaixaDoDia.h"
#include "finance/payables/OperacoesDoCaixa.h"

#include <memory>

namespace vx::report {
class Report;
}

namespace vx::finance {

// What the header of the cash-flow report shows, as the screen chose it.
struct CabecalhoDoFluxo
{
    QString empresa;   // the company item
    QString portador;  // the carrier item ("CAIXA " is put before it)
    QString periodo;   // "ini - fin"
    QString usuario;   // the user item
    QDateTime emissao;
    QString inicio, fim; // the period's boxes, for "Saldo anterior à" and "Saldo até"
};

// "Relatório de Fluxo de Caixa" (A4 landscape): the entries grouped by day
// with each day's result, then the opening balance, the credit and debit
// totals, the closing balance and, for the cash wallet, its cash and cheque
// position.
std::unique_ptr<report::Report> MontarRelatorioDeFluxo(const FluxoDeCaixa &fluxo, const CabecalhoDoFluxo &cabecalho,
                                                       const std::optional<DivisaoDaCarteira> &carteira);

} // namespace vx::finance
