#pragma once

#include "core/report/DisplayList.h"
#include "sales/reports/ListaDeCancelamentos.h"

#include <QDateTime>

namespace vx::sales::relatorios {

// What the header of the cancellation list's printouts shows.
struct CabecalhoDosCancelamentos
{
    QString empresa;  // the company's name; blank: "TODAS"
    QString de, ate;  // the period edits as typed
    Currency cancelados; // the orders tab's cancelled total
    QDateTime emissao;
};

// The printout of each tab of the cancellation list, over the tab's rows.
report::Document ImprimirPedidosCancelados(const ListaDeCancelados &l, const CabecalhoDosCancelamentos &c);
report::Document ImprimirNotasCanceladas(const ListaDeCancelados &l, const CabecalhoDosCancelamentos &c);
report::Document ImprimirReceberCancelados(const ListaDeCancelados &l, const CabecalhoDosCancelamentos &c);
report::Document ImprimirPagarCancelados(const ListaDeCancelados &l, const CabecalhoDosCancelamentos &c);

} // namespace vx::sales::relatorios
