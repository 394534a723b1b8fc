#pragma once

#include "finance/receivables/ContasRecebidas.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace vx::report {
class Report;
}

namespace vx::finance {

// What the printouts of ".:: Contas Recebidas" carry on top.
struct CabecalhoDeRecebidas
{
    QString empresa;    // the short name of the company chosen, empty for all
    QString fantasia;   // the logged company's trade name
    QString ini, fin;   // the period as typed
    QString vendedor;   // the salesperson box's text
    QString sistema;    // the product's name
    QDateTime emissao;
};

// "CONTAS RECEBIDAS POR TIPOS DE PAGAMENTOS": a line per type, the total and
// the count.
std::unique_ptr<report::Report> MontarRelatorioDeRecebidasPorTipo(const QList<RecebidoPorTipo> &tipos,
                                                                  const CabecalhoDeRecebidas &c);
// "CONTAS RECEBIDAS POR DATA DE BAIXA": a group per settlement day with the
// sums of title values and amounts received.
std::unique_ptr<report::Report> MontarRelatorioDeRecebidasPorBaixa(const QList<BaixaRecebida> &baixas,
                                                                   const CabecalhoDeRecebidas &c);
// "C O N T A S   R E C E B I D A S": with `totalDoDia` the detailed form
// (a "Total do dia" per settlement day, the interest to receive and
// received), else the plain form with the salesperson beside the title.
std::unique_ptr<report::Report> MontarRelatorioDeRecebidas(const QList<BaixaRecebida> &baixas,
                                                           const CabecalhoDeRecebidas &c, bool totalDoDia);

} // namespace vx::finance
