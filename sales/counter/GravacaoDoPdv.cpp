/*
 * Turns the sale held in memory at the counter into a complete write plan, then saves it. The plan
 * is built without touching the database: each active line is costed, the sale's discount is
 * shared among the lines, and raw materials, payments, delivery address and final header values
 * are added. GravarVendaDoPdv checks the sale, replaces the status times with the server's, notes
 * the terminal's id in the item file and hands the plan over in one call. If that fails, the same
 * plan is tried step by step to name the failing one. The number reaches the sale in memory, and
 * the item file is deleted, after success.
 */
#include "sales/counter/GravacaoDoPdv.h"

#include "sales/counter/ArquivoDeItens.h"
#include "sales/counter/VendaDoPdv.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <optional>

namespace vx::sales {

using procedures::Parameters;

namespace {

// Multiplies before dividing: 3 percent of 250.00 is 750 / 100 = 7.50. Dividing first would lose
// decimals of a small percentage.
Currency pct(Currency base, Currency percentual)
{
    return base * percentual / 100;
}

// 1 − d/100: the share a discount of d percent leaves.
Currency resto(Currency d)
{
    // A discount of 10 leaves 0.9, and none leaves 1.
    return Currency::fromInt(1) - d / 100;
}

// An amount given to a procedure's decimal input as the amount itself,
// which the input takes as it is (as a text it was written out here and
// read back there, some five hundred times a sale).
QVariant v(Currency c)
{
    return QVariant::fromValue(c);
}

// An amount written straight into a column (a row's own values, the sale
// row's last ones) as its exact text, as those columns have always kept it.
QVariant texto(Currency c)
{
    // Most of a line's own values are nothing (no promotion, no tax
    // relief): the text of zero is written out once and shared.
    static const QVariant zero = Currency().toVariant();
    return c.isZero() ? zero : c.toVariant();
}

} // namespace

// Works out one line's commission, taxes and profit from the net value N. With P = 100, Q = 2 and
// d = 10 the net unit price is 90 and N is 180. The commission rate is chosen by the salesperson's
// type and may then be replaced by the markup tiers.
CusteioDaLinha CustearLinha(Currency P, Currency Q, Currency d, Currency C, Currency precomin, Currency notifica_p,
                            Currency icms_l, int cdgru, const CusteioDoProduto &prod, const EmpresaDoPdv &emp,
                            const VendedorDoPdv &ven, const QList<FaixaDeMarkup> &faixas)
{
    CusteioDaLinha c;
    const Currency unitario = P * resto(d);
    const Currency N = unitario * Q;
    const QString tipo = ven.TPCOMVEN.trimmed().toUpper();
    // Types "G" and "L" need a product group; without one, or with an unknown type, the rate stays
    // zero unless a markup tier sets it. For "I", a net price equal to the minimum already earns
    // PCOMPRCMIN: both at 90 take that rate.
    if (tipo == u"G" && cdgru > 0)
        c.COMGRU_IV = prod.PERCCOMGRU;
    else if (tipo == u"L" && cdgru > 0)
        c.COMGRU_IV = prod.COMLINHA;
    else if (tipo == u"I")
        c.COMGRU_IV = precomin >= unitario ? prod.PCOMPRCMIN : prod.PERCOM;
    else if (tipo == u"V")
        c.COMGRU_IV = ven.PCOMVEN;

    // Without a cost there is no markup to place in a tier.
    if (emp.comissaoPorMarkup && C > Currency()) {
        // Markup is measured over the cost: a net price of 90 on a cost of 60 gives 50. The same
        // measure of the minimum price serves as the floor, so 75 on that cost gives 25.
        const Currency m = (unitario - C) / C * 100;
        const Currency mmin = (precomin - C) / C * 100;
        QList<FaixaDeMarkup> porComissao = faixas;
        // Sorted by commission and not by markup, so the loop below ends on the highest commission
        // whose markup is reached. The given list is const, hence the copy.
        std::stable_sort(porComissao.begin(), porComissao.end(),
                         [](const FaixaDeMarkup &a, const FaixaDeMarkup &b) { return a.COMISSAO < b.COMISSAO; });
        Currency r;
        for (const FaixaDeMarkup &f : porComissao)
            if (f.MAKUP <= m)
                r = f.COMISSAO;
        // With tiers 20 to 2 percent, 40 to 3 and 60 to 5, a markup of 50 earns 3. When the tier
        // with the lowest commission is not reached, the rate chosen by type stays.
        if (!porComissao.isEmpty() && porComissao.first().MAKUP <= m)
            c.COMGRU_IV = r;
        // Comes last, as it overrides both choices above: a sale under the minimum price earns no
        // commission.
        if (mmin > m)
            c.COMGRU_IV = Currency();
    }
    // A salesperson marked NAOSOMAFAT gets no amount, but the rate stays recorded in COMGRU_IV.
    c.COMISSAO = ven.NAOSOMAFAT ? Currency() : pct(N, c.COMGRU_IV);

    // Under the "SN" regime the line carries no ICMS rate, which also brings the ICMS amount and
    // its credit below to zero.
    const bool simples = emp.REGFISC.trimmed().compare(u"SN", Qt::CaseInsensitive) == 0;
    c.PICMS_IV = simples ? Currency() : icms_l;
    c.REST_ICMS_IV = simples ? Currency() : prod.REST_ICMS;
    c.CUSTOP = pct(N, emp.CUSTOPER);
    c.TRIBFED = pct(N, emp.IMPSTVEN);
    c.PISCOFINS_IV = prod.PAGIMP ? pct(N, emp.PISCOFINS) : Currency();
    c.ICMS = prod.PAGIMP ? pct(N, c.PICMS_IV) : Currency();
    // The credit offsets ICMS due on this sale, so without that tax there is none. It is taken on
    // the full cost, not on the net value.
    c.CREDICMS = c.ICMS > Currency() ? pct(C * Q, notifica_p) : Currency();
    // The cost is reduced by the same share as the price. With P = 100, Q = 2, d = 10, C = 60 and
    // an operating cost of 5 percent as the sole charge, this is 180 - 108 - 9 = 63.
    c.LR = N - Q * C * resto(d) - c.CUSTOP - c.TRIBFED - c.PISCOFINS_IV - c.ICMS + c.CREDICMS;
    return c;
}

// Shares the sale's discount among the active lines so that the shares add up to vdesc exactly.
// The result has one entry per active line, so it is indexed by active position and not by line
// number.
QList<Currency> CotasDeDesconto(const VendaDoPdv &venda, Currency pdesc, Currency vdesc)
{
    const ListaDeLinhas &itens = venda.itens();
    // The last active line is found beforehand because it takes the rounding difference; cancelled
    // lines after it must not.
    int ultima = -1;
    for (int i = 0; i < itens.quantidade(); ++i)
        if (!itens.linha(i).cancelado)
            ultima = i;
    QList<Currency> cotas;
    Currency acumulado;
    for (int i = 0; i < itens.quantidade(); ++i) {
        const ListaDeLinhas::Linha &l = itens.linha(i);
        if (l.cancelado)
            continue;
        const Currency f = l.Preco * Currency::fromDouble(l.qtd) * pdesc / 100;
        const Currency cortada = TruncaCentavos(f);
        // A share under one cent would be cut to zero, so it is kept uncut: 5 percent of 0.09
        // stays 0.0045.
        const Currency cota = cortada > Currency() ? cortada : f;
        acumulado += cota;
        // For 10.00 at 10 percent over 33.33, 33.33 and 33.34, the cut shares are 3.33 each. The
        // last becomes 10.00 - 9.99 + 3.33 = 3.34.
        cotas << (i == ultima ? vdesc - acumulado + cota : cota);
    }
    return cotas;
}

// For the consumer the delivery fields are taken as they are, with a name. For an identified
// customer a field is returned when it differs from the main address; a field that matches comes
// back empty.
EnderecoDeEntrega EnderecoDoCliente(const EntregaDoCliente &c, bool consumidor)
{
    EnderecoDeEntrega e;
    if (consumidor) {
        e.ENDE = c.ENDENT.trimmed();
        e.COMPLEM = c.COMENT.trimmed();
        e.CEP = c.CEPENT.trimmed();
        e.BAIR = c.BAIENT.trimmed();
        e.CIDA = c.CIDENT.trimmed();
        e.UF = c.ESTENT.trimmed();
        e.PREF = c.OBSCLI1.trimmed();
        e.NOME = c.OBSCLI3.trimmed();
        return e;
    }
    const auto outro = [](const QString &principal, const QString &entrega) {
        return principal.trimmed() != entrega.trimmed() ? entrega.trimmed() : QString();
    };
    // The street is compared over as many characters as the main address has.
    const QString rua = c.ENDCLI.trimmed();
    // "RUA A" against "RUA A, 10" counts as the same street, so ENDE stays empty and the sale gets
    // no address of its own.
    if (rua != c.ENDENT.left(rua.size()))
        e.ENDE = c.ENDENT.trimmed();
    e.COMPLEM = outro(c.COMPCLI, c.COMENT);
    e.CEP = outro(c.CEPCLI, c.CEPENT);
    e.BAIR = outro(c.BAICLI, c.BAIENT);
    e.CIDA = outro(c.CIDCLI, c.CIDENT);
    e.UF = outro(c.ESTCLI, c.ESTENT);
    e.PREF = outro(c.PREFCLI, c.OBSCLI1);
    return e;
}

namespace {

// The header as it is first inserted: open, dated today and with a provisional payment type. The
// plan's final values later replace some of these columns, among them COMVEN_V and, for a sale
// that is closed, the status.
Parameters cabecalho(const VendaDoPdv &venda, const ContextoDaGravacao &ctx)
{
    const CabecalhoDoPdv &c = venda.cabecalho();
    const QDateTime hoje(ctx.agora.date(), QTime(0, 0));
    Currency comven;
    // TOTPRO_V must be above zero because it divides the discount. At 5 percent on 200.00 with
    // 20.00 off, the commission is 0.05 * 200 * 0.9 = 9.00.
    if (c.TOTVEN_V > Currency() && ctx.vendedor.TPCOMVEN.trimmed().toUpper() == u"V" && c.TOTPRO_V > Currency())
        comven = ctx.vendedor.PCOMVEN / 100 * c.TOTPRO_V * (Currency::fromInt(1) - c.VDESC_V / c.TOTPRO_V);
    return {{"cdemp_v", c.CDEMP_V},
            {"cdcli_v", c.CDCLI_V},
            {"empcli", c.EMPCLI},
            {"cdven_v", c.CDVEN_V},
            {"cdfpg_v", c.CDFPG_V},
            {"restringe_v", "S"},
            // Empty, not NULL, when the sale comes from no quote.
            {"nrpedcli_v", c.NRPEDCLI_V.isEmpty() ? QStringLiteral("") : c.NRPEDCLI_V},
            {"obsven_v", ""},
            {"UsuAutDesc", ""},
            {"przent_v", hoje},
            {"tpent", "I"},
            {"cdmid", 2},
            {"totpro_V", v(c.TOTPRO_V)},
            {"pdesc_v", v(c.PDESC_V)},
            {"totven_v", v(c.TOTVEN_V)},
            {"vdesc_v", v(c.VDESC_V)},
            {"status_v", "A"},
            {"codusu_v", ctx.usuario.toUpper()},
            {"pesovol_v", 0},
            {"comcli_v", 0},
            {"codtab", venda.tabelaDePreco().codtab},
            {"cdtpg_v", c.TROCREQ == u"S" ? ctx.CODPGSCOM : ctx.CODDIN},
            {"hostname", ctx.hostname.left(20)},
            {"ip", ctx.ip},
            {"comven_v", v(comven)}};
}

// The sale has no number yet when the plan is built, so nrven_V starts at 0.
Parameters baixa(int cdemp, int cditem, Currency qtde, int empitem, int empven, const QString &deitem)
{
    return {{"cdemp", cdemp},      {"nrven_V", 0},         {"cditem", cditem},  {"qtde", v(qtde)},
            {"status_v", "A"},     {"restringe_v", "S"},   {"empitem", empitem}, {"empven", empven},
            {"deitem_iv", deitem.trimmed()}};
}

// Adds one raw material of a sold item to the plan: its own sale line, the values written straight
// into that line, and, unless the company has REPRESN set, a stock exit and a formula row. "linha"
// must hold the sold line's inputs plus REST_ICMS_IV, which are read by name.
void materiasPrimas(ItemDaVendaCompleta &item, const MateriaPrimaDoItem &f, Currency Q, Currency d,
                    const Parameters &linha, const ContextoDaGravacao &ctx, int empresa)
{
    // QTDEMP is per unit sold: 0.5 for each of 3 units takes 1.5.
    const Currency qmp = f.QTDEMP * Q;
    const Currency NR = qmp * f.PRECO * resto(d);
    Currency base = f.ICMS_L > Currency() ? NR : Currency();
    // Scaling the base makes the tax come out at the reduced rate: with a net value of 100,
    // RESTICMS 7 and ICMS_L 18 the base is about 38.89, and 18 percent of it is about 7. ICMS_L
    // above zero is also what makes the division possible.
    if (f.RESTICMS > Currency() && f.ICMS_L > Currency()) {
        const Currency rest = Currency::fromVariant(linha.value(QStringLiteral("REST_ICMS_IV")));
        base = rest < f.ICMS_L ? base * f.RESTICMS / f.ICMS_L : base * Currency::fromRaw(517650) / 100;
    }
    const Currency custop = pct(NR, ctx.empresa.CUSTOPER);
    // The federal tax on the raw material's own net value, as the operating
    // cost: the quantity sold counts for both.
    const Currency tribfed = pct(NR, ctx.empresa.IMPSTVEN);
    const Currency piscofins = f.PAGIMP ? pct(NR, ctx.empresa.PISCOFINS) : Currency();
    const Currency icms = pct(base, f.ICMS_L);
    const Currency lr = NR - qmp * f.CUSTO * resto(d) - custop - tribfed - piscofins - icms;
    const QDateTime hoje(ctx.agora.date(), QTime(0, 0));
    // Salesperson, commission rate and custo_l come from the sold line, while prices, custo_iv and
    // taxes are the raw material's. MP "S" sets the line apart, which is how the ticket leaves it
    // out.
    Parameters mp{{"nrven_iv", 0},
                  {"empven", empresa},
                  {"perdes_iv", v(d)},
                  {"entimed_sn", "S"},
                  {"cdven_iv", linha.value(QStringLiteral("cdven_iv"))},
                  {"comgru_iv", linha.value(QStringLiteral("comgru_iv"))},
                  {"custo_l", linha.value(QStringLiteral("custo_iv"))},
                  {"IcmsNtf", linha.value(QStringLiteral("IcmsNtf"))},
                  {"cdemp_iv", f.CDEMP},
                  {"cditem_iv", f.MATPRIMA},
                  {"deitem_iv", f.DEITEM.trimmed()},
                  {"unditem_iv", f.UNDVENMP},
                  {"marca_iv", f.MRCITEM},
                  {"cdgru_iv", f.CDGRUIT},
                  {"codcst_iv", f.CODCST},
                  {"empitem", f.CDEMPMP},
                  {"precmin_iv", v(f.PRECOMIN)},
                  {"precven_iv", v(f.PRECO)},
                  {"precpra_iv", v(f.PRECO)},
                  {"pesobr_iv", v(f.PESOBR)},
                  {"compra_iv", v(f.VALCMP)},
                  {"custo_iv", v(f.CUSTO)},
                  {"qtdeSol_iv", v(qmp)},
                  {"locEst_iv", "0"},
                  {"embitem_iv", 0},
                  {"precopig", 0},
                  {"QtdeAte_iv", 0},
                  {"QtdeEnt_iv", 0},
                  {"qtdepend", 0},
                  {"CredIcms", 0},
                  {"nrlista", 0},
                  {"emplista", 0},
                  {"comissao", 0},
                  {"vDesc_iv", 0},
                  {"emisven_iv", hoje},
                  {"Status_iv", "A"},
                  {"entregar", "N"},
                  {"entregue", "N"},
                  {"obs", ""},
                  {"obs2", ""},
                  {"NumSerie", ""},
                  {"MP", "S"},
                  {"st", "S"},
                  {"TemForm", "N"},
                  {"tpCom", ctx.vendedor.TPCOMVEN.left(1)},
                  {"CustOp", v(custop)},
                  {"TribFed", v(tribfed)},
                  {"PisCOfins", v(piscofins)},
                  {"icms", v(icms)},
                  {"lr", v(lr)}};
    item.materiasPrimas << mp;
    item.valoresDasMateriasPrimas << QList<QPair<QString, QVariant>>{
        {QStringLiteral("PRECOPROMO"), texto(f.PRECOMIN)},
        {QStringLiteral("PICMS_IV"), texto(f.ICMS_L)},
        {QStringLiteral("REST_ICMS_IV"), texto(f.RESTICMS)}};
    // Leaves after the line is added: the raw material is still recorded in the sale, but nothing
    // moves in stock.
    if (ctx.empresa.REPRESN)
        return;
    item.baixasDasMateriasPrimas << baixa(f.CDEMP, f.MATPRIMA, qmp, f.EMPITEMMP, ctx.empresa.CDEMP, f.DEITEM);
    const Parameters &l = linha;
    // The amounts are totals for the whole line, already multiplied by qmp, which goes with a
    // qtdesol_iv of 1.
    item.formulas << Parameters{{"cdemp", l.value(QStringLiteral("cdemp_iv"))},
                                {"cditem_iv", l.value(QStringLiteral("cditem_iv"))},
                                {"qtdesol_iv", 1},
                                {"undven", f.UNDVEN},
                                {"MatPrima", f.MATPRIMA},
                                {"QtdeMP", v(qmp)},
                                {"UndMP", f.UNDVENMP},
                                {"Deitem_iv", l.value(QStringLiteral("deitem_iv"))},
                                {"empitem_iv", l.value(QStringLiteral("empitem"))},
                                {"empitemMP", f.CDEMPMP},
                                {"Precomin", v(qmp * f.PRECOMIN)},
                                {"Preco", v(qmp * f.PRECO)},
                                {"PrecPra", v(qmp * f.PRECO)},
                                {"custo", v(qmp * f.CUSTO)},
                                {"salva", "N"}};
}

} // namespace

CartaoDoPagamento CartaoDoTipo(const TipoDePagamento &t, int codcons, qint64 vendedor, const QString &usuario,
                               int cdcli, const QString &nome)
{
    bool numero = false;
    const int adm = t.CDCLICART.trimmed().toInt(&numero);
    CartaoDoPagamento c;
    // The card's titles are owed by the administrator. When CDCLICART is empty or no number, the
    // configured consumer stands in as debtor.
    c.cliente = numero ? adm : codcons;
    c.taxaAdm = t.TAXA_ADM;
    c.intervaloDias = t.INTDIASCART;
    c.codred = t.CODRED;
    c.codpor = t.FORTAXA;
    c.vendedor = vendedor;
    c.usuario = usuario;
    // Cut to 60 characters as a whole, so a long name loses its end and the customer's code stays.
    c.observacao = QStringLiteral("PED.:%1-%2").arg(cdcli).arg(nome.trimmed()).left(60);
    return c;
}

// Appends the counter's payment lines to the plan in their order. The new sale, the imported order
// and the title all build their payments here, so a change affects the three.
void PagamentosDoPdv(const VendaDoPdv &venda, const ContextoDaGravacao &ctx, VendaCompleta &vc)
{
    const CabecalhoDoPdv &cab = venda.cabecalho();
    for (int i = 0; i < venda.pagamentos().quantidade(); ++i) {
        const ListaDeLinhas::Linha &l = venda.pagamentos().linha(i);
        // A type missing from the context gives an empty record, not an error, and its payment is
        // still added.
        const TipoDePagamento t = ctx.tipos.value(l.cdtpg);
        PagamentoDaVenda pg;
        pg.cdtpg = l.cdtpg;
        pg.valor = l.valor;
        pg.parcelas = l.parcelas;
        pg.cdusu = ctx.usuarioDoCaixa;
        pg.nrcx = ctx.caixa;
        pg.codpor = t.FORTAXA;
        pg.taxa = t.TAXA_ADM;
        // Types that generate no titles leave the card data unset.
        if (t.geraTitulos())
            pg.cartao = CartaoDoTipo(t, ctx.CODCONS, ctx.vendedor.CDVEN, ctx.usuario, cab.CDCLI_V, ctx.nomeDoCliente);
        vc.pagamentos << pg;
        // The customer's credit is spent in addition to the payment row. The test for a code above
        // zero keeps a payment line of type 0 from matching a credit type that was never
        // configured.
        if (l.cdtpg == ctx.CODPGSALDO && ctx.CODPGSALDO > 0)
            vc.debitos << DebitoDoCredito{l.valor, ctx.usuario, l.cdtpg};
    }
}

// Builds the whole plan from the sale and the context without reading the database or changing the
// sale, so the numbers still stand at 0. Cancelled lines leave no trace in it.
VendaCompleta MontarVendaDoPdv(const VendaDoPdv &venda, const ContextoDaGravacao &ctx, const QString &idTerminal)
{
    const CabecalhoDoPdv &cab = venda.cabecalho();
    VendaCompleta vc;
    vc.idTerminal = idTerminal;
    vc.cabecalho = cabecalho(venda, ctx);
    vc.ligarItensAVenda = true;
    if (ctx.empresa.PDVMODOFICHA)
        vc.contadorDaFicha = ContadorDaFicha(ctx.empresa.CDEMP, ctx.agora.date());

    const QList<Currency> cotas = CotasDeDesconto(venda, cab.PDESC_V, cab.VDESC_V);
    const ListaDeLinhas &itens = venda.itens();
    // Each line is moved in once, not again as the list grows.
    vc.itens.reserve(itens.quantidade());
    const QDateTime hoje(ctx.agora.date(), QTime(0, 0));
    Currency lr, comissao;
    // Counts active lines in step with the shares in cotas; a cancelled line advances i but not
    // this.
    int ativa = 0;
    // Declared outside the loop because lines without costing data hold a reference to it.
    const CusteioDoProduto semCusteio;
    for (int i = 0; i < itens.quantidade(); ++i) {
        const ListaDeLinhas::Linha &l = itens.linha(i);
        if (l.cancelado)
            continue;
        const ProdutoDaLinha &p = venda.produto(i);
        const auto daLinha = ctx.produtos.constFind(l.seq);
        const CusteioDoProduto &prod = daLinha != ctx.produtos.cend() ? *daLinha : semCusteio;
        const Currency Q = Currency::fromDouble(l.qtd);
        const Currency d = cab.PDESC_V;
        const auto atendente = ctx.vendedoresDasLinhas.constFind(l.seq);
        // The commission follows the line's own attendant when there is one, otherwise the sale's
        // salesperson.
        const VendedorDoPdv &vendedor = atendente != ctx.vendedoresDasLinhas.cend() ? *atendente : ctx.vendedor;
        const CusteioDaLinha c = CustearLinha(l.Preco, Q, d, p.custo, p.precomin, p.notifica_p, p.icms_l, p.cdgruit,
                                              prod, ctx.empresa, vendedor, ctx.faixas);
        // The totals add the sold lines; the profit of raw materials stays on their own lines.
        lr += c.LR;
        comissao += c.COMISSAO;
        ItemDaVendaCompleta item;
        procedures::SaleItemInputs &e = item.entradasDoItem.emplace();
        e.nrven_iv = 0;
        e.cdemp_iv = l.cdemp;
        e.cditem_iv = l.cditem;
        e.deitem_iv = l.deitem.trimmed();
        e.unditem_iv = p.undven;
        e.marca_iv = prod.MRCITEM;
        e.locEst_iv = QString::number(prod.localDeEstoque);
        e.codcst_iv = p.codcst;
        e.empitem = p.empitem;
        e.empven = cab.CDEMP_V;
        e.MP = QStringLiteral("N");
        e.TemForm = p.ItProdSN.isEmpty() ? QStringLiteral("N") : p.ItProdSN;
        e.embitem_iv = prod.QTEMBITEM;
        e.cdgru_iv = p.cdgruit;
        e.comgru_iv = c.COMGRU_IV;
        e.precmin_iv = p.precomin;
        // Two prices are kept: the product's own price here and, next, the price charged on the
        // line, from which the costing started.
        e.precven_iv = p.preco;
        e.precpra_iv = l.Preco;
        e.qtdeSol_iv = Q;
        // The line records the sale's percentage, while vDesc_iv below holds its share in money,
        // with the rounding difference on the last line.
        e.perdes_iv = d;
        e.pesobr_iv = p.pesolq;
        e.custo_iv = p.custo;
        e.custo_l = p.custo;
        e.CustOp = c.CUSTOP;
        e.TribFed = c.TRIBFED;
        e.PisCOfins = c.PISCOFINS_IV;
        e.icms = c.ICMS;
        e.lr = c.LR;
        e.CredIcms = c.CREDICMS;
        e.QtdeAte_iv = Currency();
        e.QtdeEnt_iv = Currency();
        e.qtdepend = Currency();
        e.comissao = c.COMISSAO;
        e.emisven_iv = hoje;
        e.Status_iv = QStringLiteral("A");
        e.cdven_iv = l.cdven > 0 ? l.cdven : ctx.vendedor.CDVEN;
        e.entregar = QStringLiteral("S");
        e.entregue = QStringLiteral("S");
        e.entimed_sn = QStringLiteral("S");
        e.st = QStringLiteral("S");
        e.obs = QStringLiteral("");
        e.obs2 = QStringLiteral("");
        e.IcmsNtf = p.notifica_p;
        e.vDesc_iv = cotas.value(ativa);
        e.tpCom = vendedor.TPCOMVEN.left(1);
        e.nrlista = 0;
        e.emplista = 0;
        item.valoresDaLinha = {{QStringLiteral("PRECOPROMO"), texto(prod.precoPromocional)},
                               {QStringLiteral("PICMS_IV"), texto(c.PICMS_IV)},
                               {QStringLiteral("REST_ICMS_IV"), texto(c.REST_ICMS_IV)}};
        procedures::RequisitionInputs &b = item.entradasDaBaixa.emplace();
        b.cdemp = l.cdemp;
        b.nrven_V = 0;
        b.cditem = l.cditem;
        b.qtde = Q;
        b.status_v = QStringLiteral("A");
        b.restringe_v = QStringLiteral("S");
        b.empitem = p.empitem;
        b.empven = cab.CDEMP_V;
        b.deitem_iv = l.deitem.trimmed();
        // Building the inputs by name costs time, so it is done just for items made of raw
        // materials.
        if (!prod.materiasPrimas.isEmpty()) {
            // The raw materials read the line's inputs by name.
            Parameters comRestricao = e.named();
            comRestricao.set(QStringLiteral("REST_ICMS_IV"), v(c.REST_ICMS_IV));
            for (const MateriaPrimaDoItem &f : prod.materiasPrimas)
                materiasPrimas(item, f, Q, d, comRestricao, ctx, cab.CDEMP_V);
        }
        // The item is moved away here and must not be used below; prod and l refer to the context
        // and the sale and remain valid.
        vc.itens << std::move(item);
        ++ativa;

        const QString pos = prod.POSVENDATIPO.trimmed();
        // The value becomes part of a column name, "02" giving DTPOSVENDA02, so nothing but these
        // three codes may pass. If two lines share a code, both updates are planned, in line
        // order.
        if (pos == u"01" || pos == u"02" || pos == u"03")
            vc.atualizacoes << AtualizacaoDaVenda{
                QStringLiteral("T_CLI"),
                {{QStringLiteral("DTPOSVENDA") + pos, QDateTime(ctx.agora.date().addDays(prod.POSVENDADIAS), QTime(0, 0))},
                 {QStringLiteral("UPDATEDAT"), ctx.agora},
                 // The customer's creation stamp is kept to its registration date.
                 {QStringLiteral("CREATEDAT"), procedures::sql::expr(QStringLiteral("DATACADCLI"))}},
                {{QStringLiteral("CDCLI"), cab.CDCLI_V}}};
    }

    PagamentosDoPdv(venda, ctx, vc);

    // The company and the number are the sale's.
    const EnderecoDeEntrega &e = ctx.endereco;
    // The street decides: without it no address row is planned, even if another field is filled.
    if (!e.ENDE.trimmed().isEmpty())
        vc.endereco = Parameters{{"ende", e.ENDE}, {"complem", e.COMPLEM}, {"cep", e.CEP}, {"bair", e.BAIR},
                                 {"cida", e.CIDA}, {"uf", e.UF},           {"pref", e.PREF}};

    QList<QPair<QString, QVariant>> &f = vc.atualizacaoFinal;
    // Written over the sale's row after the lines and payments. COMVEN_V now gets the sum of the
    // lines' commissions in place of the header's estimate.
    f << qMakePair(QStringLiteral("DTSTAT_V"), QVariant(ctx.agora)) << qMakePair(QStringLiteral("CODCX"), ctx.caixa)
      << qMakePair(QStringLiteral("LR"), texto(lr)) << qMakePair(QStringLiteral("COMVEN_V"), texto(comissao))
      << qMakePair(QStringLiteral("VLR_ACRESC"), texto(cab.VLR_ACRESC))
      << qMakePair(QStringLiteral("TOTNF_V"), texto(cab.TOTNF_V))
      << qMakePair(QStringLiteral("CPFNFC"), cab.CPFNFC)
      << qMakePair(QStringLiteral("VLRPGDINH"), texto(ctx.pagoEmDinheiro));
    // Without this the sale stays in status "A", with no effective date and no change recorded.
    if (ctx.efetivar)
        f << qMakePair(QStringLiteral("STATUS_V"), QStringLiteral("E"))
          << qMakePair(QStringLiteral("DTEFETIV"), QVariant(ctx.agora))
          << qMakePair(QStringLiteral("VLRTROCO"), texto(ctx.troco));
    // The type of the last payment replaces the provisional one of the header; with no such type
    // the header's stays.
    if (ctx.ultimoTipo > 0)
        f << qMakePair(QStringLiteral("CDTPG_V"), ctx.ultimoTipo);
    return vc;
}

namespace {

// The counter sale's steps tried one at a time after the whole sale
// failed, each named to the cashier as the counter names it.
std::optional<QString> passoQueFalha(Session &s, const VendaCompleta &vc, const ContextoDaGravacao &ctx,
                                     const Clock &clock)
{
    // These are static because passo holds a pointer to the current one, which has to stay valid
    // after the lambda has thrown.
    static const PassoDaGravacao Cabecalho{QStringLiteral("Erro ao Gravar Cabeçalho Venda!"), {}};
    // The labels are matched to the item's steps by position, so reordering them would name the
    // wrong step to the cashier.
    static const PassosDoItem DoItem{
        {QStringLiteral("Erro ao Gravar Itens da Venda!"), {}},
        {QStringLiteral("Erro ao Baixar o estoque da Venda!"), {}},
        {QStringLiteral("Erro ao Atualizar os dados da Venda!"), {}},
        {QStringLiteral("Erro ao Gravar Matéria Prima Venda!"), {}},
        {QStringLiteral("Erro ao Atualizar dados da Materia Prima da Venda!"), {}},
        {QStringLiteral("Erro ao Baixar o Estoque da Materia Prima Venda!"), {}},
        {QStringLiteral("Erro ao Gravar Formulas da Venda!"), {}}};
    static const PassoDaGravacao PosVenda{QStringLiteral("Erro ao gravar o pós-venda do cliente!"), {}};
    static const PassoDaGravacao Endereco{QStringLiteral("Erro ao gravar o endereço de entrega da venda!"), {}};
    static const PassoDaGravacao Pagamentos{QStringLiteral("Erro ao gravar os pagamentos da venda!"), {}};
    static const PassoDaGravacao Final{{}, QStringLiteral("AtualizarVenda ")};
    const int empresa = vc.cabecalho.value(QStringLiteral("cdemp_v")).toInt();
    // passo is set before each step runs, so when one throws it still points at the step to blame.
    // GravarItemPorPassos advances it by itself through the labels of DoItem.
    return PassoQueFalha(s, [&](PassoAtual &passo) {
        passo = &Cabecalho;
        // Later steps need the number this returns, so the header comes first here too.
        const qint64 nrven = GravaCabecalhoDaVenda(s, vc.cabecalho, clock);
        for (const ItemDaVendaCompleta &item : vc.itens)
            GravarItemPorPassos(s, item, nrven, empresa, DoItem, passo, {}, clock);
        passo = &PosVenda;
        for (const AtualizacaoDaVenda &a : vc.atualizacoes)
            AtualizarParaAVenda(s, a, nrven);
        passo = &Endereco;
        GravarEnderecoDaVenda(s, vc, nrven, empresa);
        passo = &Pagamentos;
        GravarPagamentosDaVenda(s, vc, nrven, ctx.agora);
        passo = &Final;
        GravarValoresFinaisDaVenda(s, vc, nrven, empresa);
    });
}

// The sale row's status and effective moments are the server's: terminals
// whose clocks drift apart still date their sales on one clock.
void DatarPeloServidor(VendaCompleta &vc, const Session &s)
{
    // An SQL expression and not a time value, so the database evaluates it when the row is
    // written.
    const QVariant agora = procedures::sql::expr(s.dialect().now());
    // The columns are found by name in the finished plan, so this has to run after it is built;
    // DTEFETIV is there just for a sale being closed.
    for (auto &[coluna, valor] : vc.atualizacaoFinal)
        if (coluna == QLatin1String("DTSTAT_V") || coluna == QLatin1String("DTEFETIV"))
            valor = agora;
}

} // namespace

VendaGravada GravarVendaDoPdv(Session &s, VendaDoPdv &venda, const ContextoDaGravacao &ctx, ArquivoDeItens *arquivo,
                              const QString &idTerminal, const Clock &clock)
{
    // Checked before anything else, so that a refusal leaves the item file and the sale untouched.
    RefuseOpenTransaction(s, QStringLiteral("a venda não foi gravada. Tente finalizar a venda novamente."));
    if (venda.linhasAtivas() == 0)
        throw Error(QStringLiteral("A venda não tem itens: nada foi gravado."));
    VendaCompleta plano = MontarVendaDoPdv(venda, ctx, idTerminal);
    DatarPeloServidor(plano, s);
    if (ctx.efetivar) {
        // A sale closed at the counter is paid in full by its payment lines
        // (the credit used and the card titles among them).
        Currency pago;
        for (const PagamentoDaVenda &p : plano.pagamentos)
            pago += p.valor;
        const Currency total = venda.cabecalho().TOTVEN_V;
        // For a total of 50.00 with 45.00 in payments the message reports 5.00 missing. Paying
        // more than the total passes, as cash may exceed it and give change. A sale that is not
        // being closed skips the check.
        if (pago < total)
            throw Error(QStringLiteral("A venda de %1 tem %2 em pagamentos: falta pagar %3. Nada foi gravado.")
                            .arg(total.toString(2, true), pago.toString(2, true), (total - pago).toString(2, true)));
    }
    // The id goes into the file before the save starts: if the save is interrupted, the file still
    // tells which sale its items belong to. The file is optional and may be null.
    if (arquivo)
        arquivo->GravarIdDaVenda(idTerminal);
    VendaGravada g;
    try {
        // The plan is passed on, not consumed, because the search for the failing step below needs
        // it whole.
        g = GravarVendaCompleta(s, plano, clock);
    } catch (const QuedaNaGravacaoDaVenda &) {
        // Says itself whether the sale was written.
        throw;
    } catch (const Error &e) {
        // Named by the step that fails alone, when one does.
        if (const std::optional<QString> passo = passoQueFalha(s, plano, ctx, clock))
            throw Error(*passo, e.detail());
        throw Error(QStringLiteral("Erro ao gravar a venda: nada foi gravado. %1").arg(e.message()), e.detail());
    }
    // Reached on success alone: after a failure the sale in memory has no new number and the item
    // file still exists, so the cashier can try again.
    venda.cabecalho().NRVEN_V = g.nrven;
    if (arquivo)
        arquivo->Apagar();
    return g;
}

} // namespace vx::sales
