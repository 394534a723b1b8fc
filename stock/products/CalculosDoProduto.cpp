/*
 * Computes prices, markups, profit and formula totals from values alone, with no database or
 * state. Most formulas run in Exato and become Currency only at the end, so rounding waits for the
 * result.
 */
#include "stock/products/CalculosDoProduto.h"

#include "stock/products/Exato.h"

namespace vx::stock {

namespace {

const Exato Cem = Exato::inteiro(100);
const Exato Um = Exato::inteiro(1);

Exato r2(Currency v)
{
    return Exato::de(v).arredondado(2);
}

} // namespace

Currency PrecoPeloMarkup(Currency custo, Currency markup)
{
    return (Exato::de(custo) * (Um + Exato::de(markup) / Cem)).arredondado(4).paraCurrency();
}

// The inverse of PrecoPeloMarkup: price 12.50 over cost 10 gives 125 - 100 = 25. A zero cost has
// no markup and would divide by zero.
std::optional<Currency> MarkupPeloPreco(Currency preco, Currency custo)
{
    if (custo.isZero())
        return std::nullopt;
    return (Exato::de(preco) * Cem / Exato::de(custo) - Cem).arredondado(2).paraCurrency();
}

Currency PrecoAtacadoPeloMarkup(Currency custo, Currency markup)
{
    return (Exato::de(custo) * (Um + Exato::de(markup) / Cem)).arredondado(2).paraCurrency();
}

// Percentages are taken from the price, but the profit is relative to cost: price 100 less 25% in
// charges, without credits, over cost 50 gives 50.
std::optional<Currency> LucroReal(const DadosDoLucroReal &d)
{
    if (d.custo.isZero())
        return std::nullopt;
    const Exato p = Exato::de(d.preco);
    const Exato liquido = p - p * Exato::de(d.icms) / Cem - p * Exato::de(d.impostos) / Cem
                          - p * Exato::de(d.custoOper) / Cem + Exato::de(d.credFrete) + Exato::de(d.credIcms);
    return ((liquido - Exato::de(d.custo)) / Exato::de(d.custo) * Cem).paraCurrency();
}

// Equality is allowed: minimum 9.50, price 10 and discount 5 compare 950 with 950, giving false.
bool AbaixoDoPrecoMinimo(Currency minimo, Currency preco, Currency descontoPercentual)
{
    // minimo > preco × (1 − d/100), both sides times 100 so no rounding enters.
    return minimo * qint64(100) > preco * (Currency::fromInt(100) - descontoPercentual);
}

TotaisDaFormula SomarFormula(const QList<ValoresDaMateriaPrima> &linhas)
{
    Exato compra, custo, preco, minimo, atacado;
    for (const ValoresDaMateriaPrima &l : linhas) {
        // Factors are rounded before multiplying: quantity 2.346 counts as 2.35.
        const Exato q = r2(l.qtde);
        compra = compra + q * r2(l.compra);
        custo = custo + q * r2(l.custo);
        preco = preco + q * r2(l.preco);
        minimo = minimo + q * r2(l.minimo);
        atacado = atacado + q * r2(l.atacado);
    }
    return {compra.paraCurrency(), custo.paraCurrency(), preco.paraCurrency(), minimo.paraCurrency(),
            atacado.paraCurrency()};
}

} // namespace vx::stock
