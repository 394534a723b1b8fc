/*
 * Re-prices the rows of an order under a price table, turning its rate and kind into one factor
 * applied to prices read anew, so that changing tables does not pile one factor on another in the
 * list price. The loops get prices through reader callbacks and contain no SQL; the session
 * functions return the same types those readers give. One entry point handles plain rows, then
 * composite ones, then the totals; the other, for the customer's table, sets fewer fields and
 * leaves the totals alone. A row whose reader returns nothing keeps its prices.
 */
#include "sales/orders/entry/TabelasDePrecoDoPedido.h"

#include "core/db/Session.h"
#include "sales/orders/entry/ConsultaDeItensDoPedido.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

namespace {

const Decimal Zero;
const Decimal Cem = Decimal::fromInt(100);

Decimal preco6(Decimal v) { return v.rounded(Constants::CasasDoPreco); }

constexpr int CasasDaMoeda = 4;

// Each row whose product still has prices, with them.
template<typename F>
void comOsPrecos(PedidoEmDigitacao &pedido, const LeitorDePrecos &precos, F &&f)
{
    for (int n = 0; n < pedido.quantidade(); ++n) {
        ItemDoPedido &i = pedido.item(n);
        if (const std::optional<PrecosDeTabela> p = precos(i))
            f(i, *p);
    }
}

// A composite row priced from its raw materials, each re-priced by the
// table: its list price under the factor (kept as listed on an import that
// keeps its prices), never below the register's minimum unless the user may
// sell below it. A raw material gone from the register keeps its price and
// counts by it alone. A row without raw materials is left as it is.
void reprecarPelasMateriasPrimas(PedidoEmDigitacao &pedido, ItemDoPedido &linha, Decimal f, bool manterPrecos,
                                 bool abaixoDoMinimo, const LeitorDeMateriasPrimas &materias)
{
    bool composta = false;
    Decimal minimo, preco, promocao, custo, atacado;
    for (MateriaPrimaDaLinha &m : pedido.materiasPrimas()) {
        // The raw materials of all rows share one list; the item number ties each to its row.
        if (m.item != linha.item)
            continue;
        composta = true;
        const std::optional<PrecosDaMateriaPrima> p = materias(m);
        if (!p) {
            preco += m.qtde * m.preco;
            continue;
        }
        m.preco = manterPrecos ? p->preco : preco6(p->preco * f);
        // Raised before it is summed, so the row's price includes the correction: 10 under a
        // factor of 0.9 gives 9, a minimum of 9.50 lifts it to 9.50, and a quantity of 2 adds 19.
        if (p->precomin > m.preco && !abaixoDoMinimo)
            m.preco = p->precomin;
        minimo += m.qtde * p->precomin;
        preco += m.qtde * m.preco;
        promocao += m.qtde * p->precopromo;
        custo += m.qtde * p->custo;
        atacado += m.qtde * p->precoatac;
    }
    if (!composta)
        return;
    linha.precmin_iv = preco6(minimo);
    linha.precpra_iv = linha.precven_iv = preco6(preco);
    // The price just set is the whole price of the composite, so no separate precopig part may
    // remain beside it.
    linha.precopig = Zero;
    linha.precopromo = preco6(promocao);
    linha.custo_iv = preco6(custo);
    linha.precoatac = preco6(atacado);
}

} // namespace

Decimal FatorDaTabela(Decimal taxa, const QString &tipo)
{
    // A rate of 5 gives 1.05 with "A" and 0.95 with any other kind; a rate of 0 gives 1 either
    // way.
    const Decimal um = Decimal::fromInt(1);
    return tipo.trimmed() == u"A" ? um + taxa / Cem : um - taxa / Cem;
}

std::optional<PrecosDeTabela> PrecosParaTabela(Session &session, int cditem, int empitem, int ibgematriz,
                                                int ibgeemplog)
{
    // With equal codes the item's own prices count. Otherwise the t_custocid row with the highest
    // autocod for ibgeemplog does, and each price it lacks falls back to the item's; the LEFT JOIN
    // keeps items that have no such row. The values are bound in the order of the placeholders, so
    // ibgeemplog comes first.
    QSqlQuery q = ibgematriz == ibgeemplog
                      ? session.exec(u"SELECT i.precomin, i.preco FROM t_itens i WHERE i.cditem = ? AND i.cdemp = ?"_s,
                                     {cditem, empitem})
                      : session.exec(u"SELECT COALESCE(c.precomin, i.precomin), COALESCE(c.preco, i.preco) FROM t_itens i "
                                     "LEFT JOIN t_custocid c ON c.autocod = (SELECT MAX(x.autocod) FROM t_custocid x "
                                     "WHERE x.cditem = i.cditem AND x.empitem = i.cdemp AND x.codibge = ?) "
                                     "WHERE i.cditem = ? AND i.cdemp = ?"_s,
                                     {ibgeemplog, cditem, empitem});
    if (!q.next())
        return std::nullopt;
    PrecosDeTabela p{DecimalDoBanco(q.value(0)), DecimalDoBanco(q.value(1))};
    q.finish();
    return p;
}

std::optional<PrecosDaMateriaPrima> PrecosDaMateriaPrimaParaTabela(Session &session, int cditem, int empitem,
                                                                    int ibgematriz, int ibgeemplog, const QDate &hoje)
{
    // The company asked for sorts first, then the lowest one holding the item: with companies 1
    // and 3, asking for 3 gives 3 and asking for 2 gives 1. The later reads use the company found,
    // so all the prices belong to one register row.
    QSqlQuery q = session.exec(u"SELECT cdemp, precomin, custo, precoatac FROM t_itens WHERE cditem = ? "
                               "ORDER BY CASE WHEN cdemp = ? THEN 0 ELSE 1 END, cdemp"_s,
                               {cditem, empitem});
    if (!q.next())
        return std::nullopt;
    const int empresa = q.value(0).toInt();
    PrecosDaMateriaPrima p;
    p.precomin = DecimalDoBanco(q.value(1));
    p.custo = DecimalDoBanco(q.value(2));
    p.precoatac = DecimalDoBanco(q.value(3));
    q.finish();
    const std::optional<PrecosDeTabela> lista = PrecosParaTabela(session, cditem, empresa, ibgematriz, ibgeemplog);
    if (!lista)
        return std::nullopt;
    p.preco = lista->preco;
    p.precopromo = PrecoPromocionalVigente(session, cditem, empresa, hoje);
    return p;
}

void AplicarTabelaDePreco(PedidoEmDigitacao &pedido, Decimal taxa, const QString &tipo, bool manterPrecos,
                          bool abaixoDoMinimo, const LeitorDePrecos &precos, const LeitorDeMateriasPrimas &materias,
                          const CondicoesDosTotais &totais)
{
    const Decimal f = FatorDaTabela(taxa, tipo);
    comOsPrecos(pedido, precos, [&](ItemDoPedido &i, const PrecosDeTabela &p) {
        i.precmin_iv = preco6(p.precomin * f);
        i.precven_iv = manterPrecos ? p.preco : preco6(p.preco * f);
        // A positive rate starts again from oldprecopig; otherwise the factor would multiply a
        // value that an earlier table had already multiplied.
        if (taxa > Zero)
            i.precopig = i.oldprecopig;
        // When the table's price already equals the list price plus oldprecopig, that part is
        // dropped for good. With list 100, oldprecopig 5 and 5 percent added, both sides are
        // 105.00, so the row stays at 105 instead of reaching 110.25.
        if (!manterPrecos && (i.oldprecopig + p.preco).toString(2) == i.precven_iv.toString(2)) {
            i.precopig = Zero;
            i.oldprecopig = Zero;
        }
        // A zero rate goes back to oldprecopig: a 10 percent table turns 5 into 5.50, and a table
        // without a rate then brings it back to 5.
        i.precopig = preco6(f * (taxa.isZero() && i.oldprecopig > Zero ? i.oldprecopig : i.precopig));
        // Comes after the comparison above, which needs the table's price, and before precpra_iv,
        // which is built on the corrected one.
        if (i.precmin_iv > i.precven_iv && !abaixoDoMinimo)
            i.precven_iv = i.precmin_iv;
        i.precpra_iv = i.precopig > Zero && !manterPrecos ? i.precven_iv + i.precopig : i.precven_iv;
        i.perdes_iv = Zero;
        // Runs last because a composite row's prices replace those set above.
        if (materias)
            reprecarPelasMateriasPrimas(pedido, i, f, manterPrecos, abaixoDoMinimo, materias);
    });
    CalcularTotais(pedido, totais);
}

void ReprecarComTabelaDoCliente(PedidoEmDigitacao &pedido, Decimal taxa, const QString &tipo,
                                const LeitorDePrecos &precos)
{
    // Currency arithmetic: the factor and each price keep four decimals. Any
    // kind other than a discount adds the rate. The totals stay as they were
    // until the next change that recomputes them.
    const Decimal um = Decimal::fromInt(1);
    // Rounding the factor first affects the result: 2.333 with "D" gives 0.97667, kept as 0.9767,
    // so a price of 50 becomes 48.835.
    const Decimal f = (tipo.trimmed() == u"D" ? um - taxa / Cem : um + taxa / Cem).rounded(CasasDaMoeda);
    comOsPrecos(pedido, precos, [&](ItemDoPedido &i, const PrecosDeTabela &p) {
        i.precpra_iv = (p.preco * f).rounded(CasasDaMoeda);
        // Unlike in AplicarTabelaDePreco, the factor reaches only precpra_iv; the minimum and the
        // list price stay as read, and the minimum does not raise the price.
        i.precmin_iv = p.precomin;
        i.precven_iv = p.preco;
        i.precopig = Zero;
    });
}

} // namespace vx::sales::pedidos
