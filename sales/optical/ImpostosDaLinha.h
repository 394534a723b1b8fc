#pragma once

#include "core/util/Currency.h"

#include <QString>

#include <optional>

namespace vx::sales::otica {

// What the taxes of a row read: the item's tax situation and fiscal
// classification (none when the item points at no row), the states and the
// company's cost percentages.
struct BaseDosImpostos
{
    struct Cst
    {
        Currency icmsL, icmsF;   // in-state and out-of-state ICMS rates
    };
    std::optional<Cst> cst;
    std::optional<Currency> restIcms; // the classification's REST_ICMS
    QString estadoDoCliente, estadoDaEmpresa;
    Currency custoper, tribFed, pisCofins;   // % of the net value
    Currency custo, notifica;                // the item's cost and NOTIFICA_P
};

struct ImpostosDaLinha
{
    Currency custOp, tribFed, pisCofins, icms, credIcms, lr;
};

// Taxes and result of a row of `quantidade` × `preco` under the order's
// discount %. An item without its tax situation or classification row is
// taxed with no rate and no reduction.
ImpostosDaLinha CalcularImpostos(Currency quantidade, Currency preco, Currency pdesc, const BaseDosImpostos &b);

// The commission a row's seller earns by the seller's kind: the group's,
// the line's, the item's percentage or the seller's own.
Currency ComissaoDoItem(const QString &tipocomissao, Currency comgru, Currency comlinha, Currency percom,
                        Currency comissaoVendedor);

} // namespace vx::sales::otica
