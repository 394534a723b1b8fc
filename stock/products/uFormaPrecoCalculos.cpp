/*
 * Computes prices, costs and profit from one row of inputs and adjusts that row after an edit.
 * Intermediate values stay in Exato and become Currency when stored, so rounding happens at chosen
 * points instead of at each step. TipoDaColuna yields the code by which AjustarFormacaoPreco
 * decides what to recompute.
 */
#include "stock/products/uFormaPrecoCalculos.h"

#include "stock/products/Exato.h"

namespace vx::stock {

namespace {

const Exato Cem = Exato::inteiro(100);
const Exato Um = Exato::inteiro(1);

Exato pct(Currency p)
{
    return Exato::de(p) / Cem;
}

} // namespace

Currency ArredondarParaCimaEmDecimos(Currency valor)
{
    return Exato::de(valor).teto(1).paraCurrency();
}

Currency ArredondarCasas(int Casas, Currency valor)
{
    return Exato::de(valor).arredondadoParImpar(Casas).paraCurrency();
}

void CalcularFormacaoPreco(const TFormaPrecoEntrada &e, TFormaPrecoResultado &r)
{
    r = TFormaPrecoResultado{};
    const Exato v = Exato::de(e.ValCompra);
    // Both deductions are taken on the full purchase value, not one after the other: 100 with 12 %
    // and 3 % leaves 85.
    const Exato liq = v - v * pct(e.PercIcmsEnt) - v * pct(e.PercPisCofins);
    const QString pagImp = e.PagImp.toUpper();
    // PagImp lets at most one of st and nt be non-zero: N selects the first, S the second, any
    // other text neither.
    const Exato st = pagImp == u"N" ? pct(e.PercSubTrib) * liq : Exato();
    const Exato nt = pagImp == u"S" ? pct(e.PercNotifica) * liq : Exato();
    // The percentages all apply to liq and do not compound: on 85, a freight of 10 % adds 8,50.
    const Exato compra = liq + st + nt + liq * pct(e.PercSuframa) + liq * pct(e.PercFrete) + liq * pct(e.PercIpi);
    const Exato preco = (compra * (Um + pct(e.Margem))).arredondadoParImpar(2);
    const Exato minimo = preco * (Um - pct(e.PercMinimo));
    const Exato m = Exato::de(e.PrecoMinimo);
    const Exato cf = pct(e.CustoFixo) * m;
    const Exato tf = pct(e.TribFed) * m;
    const Exato iv = pct(e.IcmsL) * m;
    const Exato cred = nt.zero() ? Exato() : iv - nt;
    const Exato lucro = minimo - compra - cf - tf - iv + cred;
    Exato perc;
    if (e.ModoLucro == TFormaPrecoModoLucro::fplCusto)
        perc = lucro / compra * Cem;
    else if (e.ModoLucro == TFormaPrecoModoLucro::fplMinimo)
        perc = lucro / minimo * Cem;

    r.CustoLiq = liq.paraCurrency();
    r.CustoCompra = compra.paraCurrency();
    r.CustoTotal = r.CustoCompra;
    r.PrecoCalculado = preco.paraCurrency();
    r.MinimoCalculado = minimo.paraCurrency();
    r.CredIcms = cred.paraCurrency();
    r.LucroLiquido = lucro.paraCurrency();
    r.PercLucroLiq = perc.paraCurrency();
    r.CustoFinal = (compra + cf + tf + iv - cred).paraCurrency();
    r.PrecoPrazo = (Exato::de(e.PrecoVenda) * (Um + pct(e.PercIpiPrazo))).arredondadoParImpar(2).paraCurrency();
}

void AjustarFormacaoPreco(TFormaPrecoEntrada &e, std::uint8_t Tipo, Currency Valor, Currency Base)
{
    const Exato valor = Exato::de(Valor);
    switch (Tipo) {
    case 1: e.PrecoVenda = ArredondarParaCimaEmDecimos(Valor); break;
    // Works the margin back from the typed price: 15 over a Base of 10 gives 50 %.
    case 2: e.Margem = (Exato::de(e.PrecoVenda) * Cem / Exato::de(Base) - Cem).paraCurrency(); break;
    case 3:
        // Rounded up to one decimal: a minimum of 90 on a price of 110 is 18,1818 %, stored as
        // 18,2.
        e.PercMinimo = ((Um - Exato::de(e.PrecoMinimo) / valor) * Cem).teto(1).paraCurrency();
        break;
    default: break;
    }
    // A typed minimum price stands; otherwise it is derived from Valor itself, not from the
    // rounded PrecoVenda: 11,21 with 10 % gives 10,089, raised to 10,10.
    if (Tipo != 3)
        e.PrecoMinimo = (valor * (Um - pct(e.PercMinimo))).teto(1).paraCurrency();
}

std::uint8_t TipoDaColuna(const QString &campo)
{
    const QString c = campo.toUpper();
    if (c == u"MARGEM")
        return 1;
    if (c == u"PRECO")
        return 2;
    if (c == u"PRECOMIN")
        return 3;
    return 0;
}

} // namespace vx::stock
