#pragma once

#include "sales/orders/entry/PedidoEmDigitacao.h"
#include "sales/orders/entry/TotaisDoPedido.h"

#include <QDate>

#include <functional>
#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// The one factor of a price table: kind "A" adds the rate, any other kind
// takes it off.
Decimal FatorDaTabela(Decimal taxa, const QString &tipo);

// The minimum and list prices of a product for the logged company: the
// city's prices when the company lies outside the head office's city and
// the city has a row for the product.
struct PrecosDeTabela
{
    Decimal precomin;
    Decimal preco;
};
std::optional<PrecosDeTabela> PrecosParaTabela(Session &session, int cditem, int empitem, int ibgematriz,
                                                int ibgeemplog);

using LeitorDePrecos = std::function<std::optional<PrecosDeTabela>(const ItemDoPedido &)>;

// What a raw material's product gives its composite row when a table is
// applied: its list price read as a row's (the city's where the company
// lies outside the head office's city), and the register's minimum, cost
// and wholesale prices with the promotion running on the day.
struct PrecosDaMateriaPrima
{
    Decimal preco;
    Decimal precomin;
    Decimal custo;
    Decimal precoatac;
    Decimal precopromo; // 0 when none runs
};
// The product of the raw material `cditem`: its row of company `empitem`,
// else its row of the lowest company; none when it is gone from the register.
std::optional<PrecosDaMateriaPrima> PrecosDaMateriaPrimaParaTabela(Session &session, int cditem, int empitem,
                                                                    int ibgematriz, int ibgeemplog, const QDate &hoje);

using LeitorDeMateriasPrimas = std::function<std::optional<PrecosDaMateriaPrima>(const MateriaPrimaDaLinha &)>;

// A price table applied to every row of the order. `manterPrecos`: an
// import in price-table mode keeps its list prices (the table's factor
// still moves the minimum and the increment). A composite row (one with raw
// materials) then takes its prices from its raw materials, each re-priced
// by the table. The totals pass runs at the end.
void AplicarTabelaDePreco(PedidoEmDigitacao &pedido, Decimal taxa, const QString &tipo, bool manterPrecos,
                          bool abaixoDoMinimo, const LeitorDePrecos &precos, const LeitorDeMateriasPrimas &materias,
                          const CondicoesDosTotais &totais);

// The customer's own table at the customer load: each row charged the
// product's price under the table, its minimum and table prices the
// product's own. Currency arithmetic (the factor and the price to four
// decimals); any kind but "D" adds the rate. The totals are left alone.
void ReprecarComTabelaDoCliente(PedidoEmDigitacao &pedido, Decimal taxa, const QString &tipo,
                                const LeitorDePrecos &precos);

} // namespace vx::sales::pedidos
