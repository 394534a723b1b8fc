#pragma once

#include "core/util/Currency.h"

#include <QList>

#include <optional>

namespace vx::stock {

// The price calculations of the product register on leaving a price field,
// exact to their named rounding.

// Markup left: retail price = cost × (1 + markup/100), to four places.
Currency PrecoPeloMarkup(Currency custo, Currency markup);
// Retail (or wholesale) price left: markup = price × 100 / cost − 100, to
// two places. A markup over no cost is no number: none for a cost of 0.
std::optional<Currency> MarkupPeloPreco(Currency preco, Currency custo);
// Wholesale markup left: wholesale price = cost × (1 + markup/100), to two
// places.
Currency PrecoAtacadoPeloMarkup(Currency custo, Currency markup);

// "Lucro Real" of a product, percent: net = P − P·icms − P·impostos −
// P·custoOperacional (each /100) + credFrete + credIcms; (net − C) / C × 100.
// Like a markup, a profit over no cost is no number: none for a cost of 0.
struct DadosDoLucroReal
{
    Currency preco, custo;
    Currency icms;      // ICMS rate of the tax situation
    Currency impostos;  // IMPSTVEN of the logged company
    Currency custoOper; // CUSTOPER of the logged company
    Currency credIcms, credFrete;
};
std::optional<Currency> LucroReal(const DadosDoLucroReal &dados);

// One raw material as the formula totals read it.
struct ValoresDaMateriaPrima
{
    Currency qtde, compra, custo, preco, minimo, atacado;
};
struct TotaisDaFormula
{
    Currency compra, custo, preco, minimo, atacado;
};
// Each total is Σ r2(quantity) × r2(value), r2 rounding to cents.
TotaisDaFormula SomarFormula(const QList<ValoresDaMateriaPrima> &linhas);

// A formula row sold below its floor, drawn red: its minimum price above its
// price less the discount percentage, compared exactly.
bool AbaixoDoPrecoMinimo(Currency minimo, Currency preco, Currency descontoPercentual = {});

} // namespace vx::stock
