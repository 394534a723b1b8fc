/*
 * Works out the taxes and result of one order row, and picks the commission percentage that
 * applies to it. Both functions depend on their arguments alone, keep no state and read no
 * database, so they may be called in whatever order.
 */
#include "sales/optical/ImpostosDaLinha.h"

#include "core/util/Numbers.h"

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

namespace {
const Currency Cem = Currency::fromInt(100);
// The base kept when the classification's reduction is not below the rate.
const Currency BaseReduzidaPadrao = Currency::fromRaw(517650);
} // namespace

ImpostosDaLinha CalcularImpostos(Currency quantidade, Currency preco, Currency pdesc, const BaseDosImpostos &b)
{
    ImpostosDaLinha r;
    Currency aliquota;
    if (b.cst)
        aliquota = b.estadoDoCliente.trimmed() == b.estadoDaEmpresa.trimmed() ? b.cst->icmsL : b.cst->icmsF;
    const Currency bruto = Arredonda(quantidade * preco, 3);
    const Currency liquido = bruto * (Currency::fromInt(1) - pdesc / Cem);
    Currency base = aliquota > Currency() ? liquido : Currency();
    const Currency reducao = b.restIcms.value_or(Currency());
    if (reducao > Currency() && base > Currency() && aliquota > Currency()) {
        // A reduction of 9 under a rate of 18 gives f = 50, so a net value of 200 is taxed on 100
        // and yields 18 of ICMS.
        const Currency f = reducao < aliquota ? reducao * Cem / aliquota : BaseReduzidaPadrao;
        base = base * f / Cem;
    }
    r.custOp = liquido * b.custoper / Cem;
    r.tribFed = liquido * b.tribFed / Cem;
    r.pisCofins = liquido * b.pisCofins / Cem;
    r.icms = base.isZero() ? Currency() : base * aliquota / Cem;
    // The credit exists only where ICMS was charged; it comes from the item's cost, not its price.
    r.credIcms = r.icms > Currency() ? Arredonda(quantidade * b.custo * b.notifica / Cem, 3) : Currency();
    r.lr = liquido - Arredonda(quantidade * b.custo, 3) - r.custOp - r.tribFed - r.pisCofins - r.icms + r.credIcms;
    return r;
}

Currency ComissaoDoItem(const QString &tipocomissao, Currency comgru, Currency comlinha, Currency percom,
                        Currency comissaoVendedor)
{
    const QString t = tipocomissao.trimmed();
    if (t == u"G")
        return comgru;
    if (t == u"L")
        return comlinha;
    if (t == u"I")
        return percom;
    if (t == u"V")
        return comissaoVendedor;
    // An unknown kind earns zero.
    return {};
}

} // namespace vx::sales::otica
