#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace vx::stock {

// One group of "Estoque Por Grupo": its stock at purchase value, cost and
// sale price, and its weight.
struct EstoqueDoGrupo
{
    int cdgru = 0;
    QString degru;
    Currency compra, custo, venda, peso;
};

// Every group of view_VlrEstqPorGrup summed, ordered by name; a group
// without value shows zeros.
QList<EstoqueDoGrupo> EstoquePorGrupo(Session &session);

// "SALDO DE ESTOQUE POR GRUPO", A4 portrait: the groups and the totals of
// the three values (printed, with its header, even with no group).
std::unique_ptr<report::Report> RelatorioDoEstoquePorGrupo(const QList<EstoqueDoGrupo> &grupos,
                                                           const QDateTime &emissao);

} // namespace vx::stock
