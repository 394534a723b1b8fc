#pragma once

#include "finance/receivables/Cheques.h"

#include <memory>

namespace vx::report {
class Report;
}

namespace vx::finance {

// "CONTROLE DE CHEQUES DE CLIENTES" over the listed cheques, on Letter
// paper in landscape: the header labels the control screen fills, one line
// per cheque, and the totals of value and of the updated total.
struct CabecalhoDosCheques
{
    QString empresa;  // "Empresa: " and the company box
    QString periodo;  // "Período de: " … " à " …
    QString portador; // "Portador: " and the carrier box
    QDateTime emissao;
    QString produto;  // the program's name, in small type
};
std::unique_ptr<report::Report> MontarRelatorioDeCheques(const ListaDeCheques &lista, const CabecalhoDosCheques &c);

} // namespace vx::finance
