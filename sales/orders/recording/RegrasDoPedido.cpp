/*
 * Works out the money figures of an order being recorded: discount shares, totals, commissions,
 * taxes and the profit of each row. The functions keep no state and change none of their
 * arguments, so a result depends on the arguments alone. Item rows and raw-material lines share
 * the same small percentage and ICMS-base helpers, and the row functions build on the commission
 * percentage and on the quantity functions. Discounts and rates travel as percentages (10 means 10
 * %), and the place where a value is cut or rounded is part of each rule.
 */
#include "sales/orders/recording/RegrasDoPedido.h"

#include "core/util/Numbers.h"
#include "core/util/Exibicao.h"

#include <algorithm>

namespace vx::sales::pedidos {

namespace {

Currency pct(Currency base, Currency percentual)
{
    return base * percentual / 100;
}

// 1 − d/100: the share a discount of d percent leaves.
Currency resto(Currency d)
{
    return Currency::fromInt(1) - d / 100;
}

QString tipo(const VendedorDoPedido &v)
{
    return v.TPCOMVEN.trimmed().toUpper();
}

// The ICMS base of a net value under a rate and its restriction: a
// restriction below the rate keeps rest / rate of it, any other 51.765 %.
Currency baseDoIcms(Currency base, Currency icms_l, Currency restricao)
{
    // With base 100, rate 18 and restriction 12 the base becomes about 66.67, and 18 % of it gives
    // 12. A zero restriction or rate leaves the base whole, which also keeps the division away
    // from a zero rate.
    if (restricao > Currency() && icms_l > Currency()) {
        // rest / rate of the base, multiplied before dividing so that the
        // tax comes out exactly rest percent of the base.
        return restricao < icms_l ? base * restricao / icms_l : base * Currency::fromRaw(517650) / 100;
    }
    return base;
}

} // namespace

Currency CotaGravada(Currency cota)
{
    const Currency cortada = TruncaCentavos(cota);
    if (cortada > Currency())
        return cortada;
    // The row's column keeps whole cents: a share under a cent is taken as
    // the column keeps it, so that the last row's rest is what the earlier
    // rows hold as stored.
    return Arredonda(cota, 2);
}

QList<Currency> CotasDoDesconto(const QList<ItemParaGravar> &itens, Currency pdesc, Currency vdesc)
{
    QList<Currency> cotas;
    Currency anteriores;
    for (qsizetype p = 0; p < itens.size(); ++p) {
        const ItemParaGravar &i = itens.at(p);
        // The last row is not computed from its price. Three rows of 1 × 3.33 with pdesc 10 and
        // vdesc 1.00 get 0.33, 0.33 and 0.34. A single row takes all of vdesc, and an empty list
        // gives no shares.
        if (p + 1 == itens.size()) {
            cotas << vdesc - anteriores;
            break;
        }
        cotas << CotaGravada(i.qtdeSol_iv * i.precpra_iv * pdesc / 100);
        anteriores += cotas.last();
    }
    return cotas;
}

Currency TotalDosReciclaveis(const QList<ItemParaGravar> &itens)
{
    Currency total;
    for (const ItemParaGravar &i : itens)
        if (i.GeraCtaPag)
            total += Arredonda(i.qtdeSol_iv * i.precpra_iv, 3) * (Currency::fromInt(1) - i.perdes_iv / 100);
    return total;
}

Currency TotalDoPedido(const CabecalhoParaGravar &c)
{
    return TruncaCentavos(c.totpro_V - (c.vdesc_v + c.descicms_v + c.descpis_v + c.desccofins_v + c.descipi_v));
}

Currency TotalAPagar(const CabecalhoParaGravar &c)
{
    return TruncaCentavos(TotalDoPedido(c) + c.vlr_acresc);
}

Currency ComissaoDoCabecalho(const CabecalhoParaGravar &c, const VendedorDoPedido &v)
{
    if (c.tpgnaogeracomis.trimmed().compare(u"S", Qt::CaseInsensitive) == 0)
        return {};
    const QString k = c.tipocomissao.trimmed().toUpper();
    const bool total = c.totpro_V > Currency();
    const Currency r = resto(c.pdesc_v);
    if (k == u"G")
        return total ? c.comven_g * r : Currency();
    if (k == u"L")
        return total ? c.comven_l * r : Currency();
    if (k == u"I")
        return total ? c.comven_i * r : Currency();
    if (k == u"V")
        return total ? pct(c.totpro_V * r, v.PCOMVEN) : Currency();
    return {};
}

Currency PercentualDoItem(const ItemParaGravar &i, const VendedorDoPedido &v, const EmpresaDoPedido &e,
                          const QList<FaixaDeComissao> &faixas)
{
    const Currency liquido = i.precpra_iv * resto(i.perdes_iv);
    Currency c;
    const QString k = tipo(v);
    if (k == u"G")
        c = i.PERCCOMGRU;
    else if (k == u"L")
        c = i.COMLINHA;
    else if (k == u"I")
        c = liquido > i.precmin_iv ? i.PERCOM : i.PComPrcMin;
    else if (k == u"V")
        c = v.PCOMVEN;

    // This guard must stay ahead of the code below, which divides by CUSTO and reads the first
    // band.
    if (!e.COMISSAOPORMARKUP || faixas.isEmpty() || i.CUSTO <= Currency())
        return c;
    const Currency m = (liquido - i.CUSTO) / i.CUSTO * 100;
    const Currency mMinimo = (i.PRECOMIN - i.CUSTO) / i.CUSTO * 100;
    QList<FaixaDeComissao> ordem = faixas;
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const FaixaDeComissao &a, const FaixaDeComissao &b) { return a.COMISSAO < b.COMISSAO; });
    // Bands run in ascending commission, so the last one reached wins: the highest commission
    // whose markup floor is met. With cost 10 and net price 13 the markup is 30, and bands 20→2 %
    // and 40→3 % give 2 %.
    Currency achada;
    for (const FaixaDeComissao &f : ordem)
        if (f.MAKUP <= m)
            achada = f.COMISSAO;
    // The band of the smallest commission decides whether the item reaches
    // any band at all.
    if (ordem.first().MAKUP <= m)
        c = achada;
    // Selling below the register's minimum price, measured as markup, cancels the commission, even
    // one kept from the seller's kind.
    if (mMinimo > m)
        c = Currency();
    return c;
}

ValoresDaLinha ValoresDoItem(const ItemParaGravar &i, Currency d, const VendedorDoPedido &v, const EmpresaDoPedido &e,
                             const QList<FaixaDeComissao> &faixas)
{
    ValoresDaLinha r;
    r.comgru = PercentualDoItem(i, v, e, faixas);
    r.comissao = v.NAOSOMAFAT ? Currency() : pct(resto(d) * i.precpra_iv * i.qtdeSol_iv, r.comgru);
    // V is the row's net value cut to cents, and the tax and cost shares come from it; the
    // commission above uses the uncut value. Two units at 50 with 10 % discount give V = 90.
    const Currency V = TruncaCentavos(i.qtdeSol_iv * i.precpra_iv * resto(d));
    Currency B = i.ICMS_L > Currency() ? V : Currency();
    if (B > Currency())
        B = baseDoIcms(B, i.ICMS_L, i.rest_icms);
    r.CustOp = pct(V, e.CUSTOPER);
    r.TribFed = pct(V, e.TRIBFED);
    r.PisCofins = pct(V, e.PISCOFINS);
    r.icms = B != Currency() ? pct(B, i.ICMS_L) : Currency();
    // The credit is taken on the purchase side, from custo_l and IcmsNtf, and only when the sale
    // itself bears ICMS.
    r.CredIcms = r.icms > Currency() ? TruncaCentavos(pct(i.qtdeSol_iv * i.custo_l, i.IcmsNtf)) : Currency();
    r.Lr = V - (Arredonda(i.custo_iv * i.qtdeSol_iv, 3) + r.CustOp + r.TribFed + r.PisCofins + r.icms) + r.CredIcms;
    r.vDesc = i.vDesc_iv;
    return r;
}

Currency FatorDaLinha(const ItemParaGravar &i)
{
    // A factor of zero or below counts as 1, so a row without one still consumes its raw
    // materials.
    return i.Fator > Currency() ? i.Fator : Currency::fromInt(1);
}

Currency QuantidadeDaMateriaPrima(const ItemParaGravar &i, const MateriaPrimaDoPedido &mp)
{
    return i.qtdeSol_iv * FatorDaLinha(i) * mp.QTDEMP;
}

// Commission value, ICMS credit and discount share stay at their zero defaults, and the markup
// bands play no part. For kind "I" the sold row's net price against its minimum picks the
// percentage, not the raw material's own price. Unlike an item row's, V is not cut to cents here.
ValoresDaLinha ValoresDaMateriaPrima(const ItemParaGravar &i, const MateriaPrimaDoPedido &mp, Currency d,
                                     const VendedorDoPedido &v, const EmpresaDoPedido &e)
{
    ValoresDaLinha r;
    const QString k = tipo(v);
    if (k == u"G")
        r.comgru = mp.PERCCOMGRU;
    else if (k == u"L")
        r.comgru = mp.COMLINHA;
    else if (k == u"I")
        r.comgru = i.precpra_iv * resto(i.perdes_iv) > i.precmin_iv ? i.percentualDeComissao : i.PComPrcMin;
    else if (k == u"V")
        r.comgru = v.PCOMVEN;
    const Currency Q = QuantidadeDaMateriaPrima(i, mp);
    const Currency V = resto(d) * Q * mp.PRECO;
    const Currency B = baseDoIcms(mp.ICMS_L > Currency() ? V : Currency(), mp.ICMS_L, mp.RESTICMS);
    r.CustOp = pct(V, e.CUSTOPER);
    r.TribFed = pct(V, e.TRIBFED);
    r.PisCofins = mp.PAGIMP ? pct(V, e.PISCOFINS) : Currency();
    r.icms = B != Currency() ? pct(B, mp.ICMS_L) : Currency();
    r.Lr = V - resto(d) * Q * mp.CUSTO - r.CustOp - r.TribFed - r.PisCofins - r.icms;
    return r;
}

QString QuantidadeExibida(Currency q)
{
    // Zeros are stripped while the separator is still a point, the one the helper is told to look
    // for; the comma comes last: 2.500 becomes "2.5", then "2,5".
    return SemZerosNoFim(q.toInvariantString(3), u'.').replace(u'.', u',');
}

bool EntregarItem(const QString &t)
{
    // The comparison is exact, with no trimming or case folding, so the kind must arrive spelled
    // as here.
    return t == u"ENTREGAR" || t == u"FORA OU PORTO" || t == u"DELIVERY";
}

bool EntregarMateriaPrima(const QString &t)
{
    return t == u"ENTREGAR" || t == u"FORA OU PORTO";
}

bool TemEnderecoDeEntrega(const QString &t)
{
    return EntregarItem(t);
}

} // namespace vx::sales::pedidos
