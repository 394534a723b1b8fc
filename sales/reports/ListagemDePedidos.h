#pragma once

#include "core/report/DisplayList.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace vx::sales::relatorios {

// "LISTAGEM DE PEDIDOS / ORÇAMENTOS" of the optical orders' consultation,
// A4 landscape. Rows are keyed cdemp_v, cdcli, decli, tipo, nrven_v,
// emisven_v, totpro_v, vdesc_v, pdesc_v, totven_v (money as invariant
// decimal text), nrnfven_v, deven, defpg, detpg, dtefetiv, status_v. The
// summary counts the orders, sums their totals and shows the cancelled
// total and the received-plus-open total it is given.
struct ListagemDePedidos
{
    QString empresa;  // "Todas" or the company's name
    QString periodo;  // "Período de: dd/mm/aaaa a dd/mm/aaaa"
    Currency cancelados, total;
};
report::Document ImprimirListagemDePedidos(const ListagemDePedidos &cabecalho, const QList<QVariantMap> &linhas,
                                           const QDateTime &emissao);

} // namespace vx::sales::relatorios
