#pragma once

// "Relatório Geral de Pedidos": the orders of the general consultation as
// it listed them, one line each with the order's notes under it, and the
// summary of the listed set.

#include "core/report/DisplayList.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace vx::sales::relatorios {

struct CabecalhoDoRelatorioGeral
{
    QString empresa;     // the company box as shown (empty: every company)
    QString periodo;     // start date + " à " + end date
    QString cancelados;  // the consultation's "Cancelados" figure as shown
    QDateTime emissao;
};

// Rows keyed by the consultation's columns (emisven_v, deven, decli,
// nrven_v, nrnfven_v, defpg, detpg, nrpedcli_v, totven_v, tpent, status_v,
// obsven_v, totpro_v, vdesc_v); money fields hold invariant decimal text.
report::Document ImprimirRelatorioGeralDePedidos(const QList<QVariantMap> &linhas, const CabecalhoDoRelatorioGeral &c);

} // namespace vx::sales::relatorios
