#pragma once

#include "core/util/VendrixForward.h"
#include "stock/inventory/LotesDeCaixas.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace vx::stock {

// "RELAÇÃO DE ITENS ENVIADOS": the boxes of a dispatch, one line each, with
// the page as "Pág.: n/N", the dispatch's date and time, and the user's
// login code at the foot of every page.
std::unique_ptr<report::Report> RelacaoDosEnviados(const QList<CaixaDoLote> &caixas, const QDateTime &envio,
                                                   const QString &usuario);

} // namespace vx::stock
