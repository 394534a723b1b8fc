/*
 * Keeps the items and header of the open invoice consistent while rows are posted, removed or
 * changed in bulk. A posted row goes through AntesDeGravarItem (tax situation, rate, discount,
 * bases), CalcularCamposDaLinha (derived fields) and DepoisDeGravarItem (header totals, then the
 * freight and discount shares of the other rows). The steps share `cab`, `estado`, `itens` and the
 * current `cst` and `clasfis`, which many methods overwrite. A nonzero `eventosSuspensos` stops
 * the row events, and `carregandoANota` holds back most calculations while a stored invoice comes
 * in.
 */
#include "fiscal/nfe/emissao/RegrasDaNota.h"

#include "core/util/Celulas.h"
#include "core/util/Numbers.h"
#include "fiscal/nfe/emissao/Aritmetica.h"

#include <QScopedValueRollback>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::nfe {

using namespace aritmetica;

namespace {

// Used where a deduction could push an amount below zero; such an amount becomes zero.
Currency naoNegativo(Currency v) { return v.isNegative() ? Currency() : v; }

} // namespace

// At most one exchange is made, so a digit just written is not exchanged again. With the pairs 1
// to 2 and 5 to 6, "5102" becomes "6102" and "3102" stays as it is.
QString TrocarPrimeiroDigito(const QString &cfop, QChar de1, QChar para1, QChar de2, QChar para2)
{
    if (cfop.isEmpty())
        return cfop;
    QString r = cfop;
    if (r[0] == de1)
        r[0] = para1;
    else if (r[0] == de2)
        r[0] = para2;
    return r;
}

// ---- Item arithmetic ------------------------------------------------------

Currency RegrasDaNota::CalcularTotalDoItem(const QString &cfop, Decimal preco, Currency qtde)
{
    // Imports (CFOP 3xxx) follow the customs value, rounded; every other
    // operation cuts the item total to the cent.
    const Currency v = cur(dec(qtde) * preco);
    // 1,5 units at 3,333 make 4,9995: 5,00 under a CFOP starting with 3, and 4,99 under another.
    // Callers that pass an empty CFOP therefore get the cut value, even for an import row.
    return cfop.trimmed().startsWith(u'3') ? Arredonda2Casas(v) : TruncaCentavos(v);
}

// Shares a discount in cents so that the parts add up to it exactly, provided some row has a
// positive value. A discount of 1,00 over rows of 10,00 and 20,00 gives 0,33 and 0,66; the cent
// left goes to the last row, which ends with 0,67. No discount, no base or no rows gives zero
// parts.
std::vector<Currency> RegrasDaNota::PartesDoDesconto(const std::vector<Currency> &valores, Currency desconto,
                                                    Currency base)
{
    std::vector<Currency> partes(valores.size());
    if (desconto <= Currency() || base <= Currency() || valores.empty())
        return partes;
    Currency soma;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        if (valores[i] <= Currency())
            continue;
        // The second limit keeps the running sum within the discount when `base` is smaller than
        // the sum of the rows.
        partes[i] = std::min((valores[i] * desconto / base).truncated(2), desconto - soma);
        soma += partes[i];
    }
    Currency resto = desconto - soma;
    std::size_t ultima = valores.size();
    // The leftover is handed out from the last row backwards, each row taking no more than it
    // still has room for. The decrement sits in the condition because the index is unsigned and
    // must stop at zero.
    for (std::size_t i = valores.size(); i-- > 0 && resto > Currency();) {
        if (valores[i] <= Currency())
            continue;
        if (ultima == valores.size())
            ultima = i;
        const Currency cabe = std::min(resto, std::max(valores[i] - partes[i], Currency()));
        partes[i] += cabe;
        resto -= cabe;
    }
    // A discount above the rows' worth: the excess stays on the last row.
    if (resto > Currency() && ultima < valores.size())
        partes[ultima] += resto;
    return partes;
}

// Gives the base that, taxed at `picms`, yields the tax of the reduced rate `rest`. A base of
// 100,00 with rates 7 and 18 becomes about 38,89; with `rest` at 18 or more it becomes 51,765. A
// zero in either rate means no reduction.
Currency RegrasDaNota::BaseReduzida(Currency rest, Currency picms, Currency base)
{
    if (rest <= Currency() || picms <= Currency())
        return base;
    // A reduced rate at or above the full one keeps the fixed share of the
    // base; otherwise base × rest / picms, which is base × (1 − (picms − rest) / picms).
    if (rest >= picms)
        return cur(dec(base) * *Decimal::parse(u"0.51765"));
    return proporcao(base, rest, picms);
}

// Shares a charge in proportion to the rows, each part cut to the cent: 10,00 over three rows of
// 10,00 gives 3,33, 3,33 and 3,34. Unlike PartesDoDesconto, a part may exceed its row's value, as
// freight can.
std::vector<Currency> RegrasDaNota::PartesDoRateio(const std::vector<Currency> &valores, Currency total,
                                                   Currency base)
{
    std::vector<Currency> partes(valores.size());
    if (total <= Currency() || base <= Currency() || valores.empty())
        return partes;
    // Finds the last row with a value, so the remaining cents do not land on a worthless row at
    // the end of the list.
    std::size_t ultimoComValor = valores.size();
    while (ultimoComValor > 1 && valores[ultimoComValor - 1] <= Currency())
        --ultimoComValor;
    Currency dado;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        partes[i] = i + 1 == ultimoComValor ? total - dado : TruncaCentavos(total * valores[i] / base);
        dado += partes[i];
    }
    return partes;
}

// Lists the rows that go into the document, with their products and the sum of these. A cancelled
// row is known only by its description, so that text must match wherever it is written. The result
// holds pointers into `itens` and is void once a row is added or removed.
RegrasDaNota::ItensDoDocumento RegrasDaNota::ItensEnviados() const
{
    ItensDoDocumento enviados;
    for (const ItemDaNota &i : itens) {
        if (i.deitem.trimmed() == u"ITEM CANCELADO DESTA VENDA"_s)
            continue;
        enviados.itens.push_back(&i);
        enviados.produtos.push_back(CalcularTotalDoItem(QString(), i.preco, i.qtde));
        enviados.base += enviados.produtos.back();
    }
    return enviados;
}

// The row is recognised by its address, not its contents, so a copy of a row in the list counts as
// one outside it and receives the whole freight.
Currency RegrasDaNota::FreteDoItem(const ItemDaNota &it) const
{
    const Currency frete = estado.vlfrete;
    if (frete <= Currency())
        return {};
    // A row not yet on the note stands alone; a cancelled one is not sent.
    const auto naNota = [&](const ItemDaNota &i) { return &i == &it; };
    if (std::none_of(itens.begin(), itens.end(), naNota))
        return frete;
    const ItensDoDocumento enviados = ItensEnviados();
    const auto achado = std::find(enviados.itens.begin(), enviados.itens.end(), &it);
    if (achado == enviados.itens.end())
        return {};
    return PartesDoRateio(enviados.produtos, frete, enviados.base)[std::size_t(achado - enviados.itens.begin())];
}

// The discount the rows carry: the commercial one, plus the three tax discounts when they reduce
// the base. With 10,00 and 5,00 it is 15,00 with the box ticked and 10,00 without.
Currency RegrasDaNota::DescontoRepartido() const
{
    Currency d = cab.vldes;
    if (estado.abaterBC)
        d += cab.vlDescICMS + cab.vlDescPIS + cab.vlDescCOFINS;
    return d;
}

// Returns the row's product less its share of the discount, or nothing when there is no discount
// or the row is not an element of `itens`, and callers then fall back on the percentage. Three
// rows of 10,00 sharing 1,00 give 9,67, 9,67 and 9,66. Every call walks all the rows.
std::optional<Currency> RegrasDaNota::LiquidoPelaParteDoDesconto(const ItemDaNota &it) const
{
    const Currency desconto = DescontoRepartido();
    if (desconto <= Currency())
        return std::nullopt;
    std::size_t posicao = itens.size();
    Currency somaDasLinhas;
    std::vector<Currency> brutos;
    brutos.reserve(itens.size());
    for (std::size_t k = 0; k < itens.size(); ++k) {
        if (&itens[k] == &it)
            posicao = k;
        brutos.push_back(CalcularTotalDoItem(QString(), itens[k].preco, itens[k].qtde));
        somaDasLinhas += brutos.back();
    }
    if (posicao == itens.size())
        return std::nullopt;
    // The share the row is stored and sent with, over the rows as they are
    // now: a row edited after the sharing (or a discount typed on a row)
    // holds another discount until the header's is shared again.
    return brutos[posicao] - PartesDoDesconto(brutos, desconto, somaDasLinhas)[posicao];
}

// With a zero quantity or price the previous `totpro` stays; it is not cleared.
void RegrasDaNota::AtualizarTotalDoItem(ItemDaNota &it) const
{
    if (it.qtde > Currency() && it.preco > Decimal())
        it.totpro = CalcularTotalDoItem(it.cfop, it.preco, it.qtde);
}

// Sets the three base fields together. CalcularBaseDaLinha later replaces `basecalculo` alone, so
// after a post they may differ.
void RegrasDaNota::DefinirBasesDoItem(ItemDaNota &it, Currency x) const
{
    it.base = x;
    it.bcICMS = x;
    it.basecalculo = x;
}

void RegrasDaNota::DefinirBaseEICMSDoItem(ItemDaNota &it, Currency x) const
{
    DefinirBasesDoItem(it, x);
    const Currency v = it.picms <= Currency() ? Currency() : ValorDoICMS(x, it.picms);
    it.vICMS = v;
    it.vlicms = v;
}

// Works from the member `cst` and from `it.vlicms`, so both must already belong to this row. A
// base of 100,00 with a margin of 40 and a rate of 18 gives an ST base of 140,00 and an ST of
// 7,20. The customer's internal rate only decides whether there is ST; it does not enter the sum.
void RegrasDaNota::CalcularICMSSTDoItem(ItemDaNota &it, Currency base) const
{
    const Currency mva = cst.PERSUBSTRIB();
    if (mva <= Currency() || cliente.ALIQINTERNA() <= Currency()) {
        it.bcST = {};
        it.vST = {};
        return;
    }
    // A customer with a SUFRAMA registration has the row's own ICMS taken off before the margin is
    // applied.
    const Currency b = base - (cliente.SUFRAMA().trimmed().isEmpty() ? Currency() : it.vlicms);
    it.bcST = cur(dec(b) * (Decimal::fromInt(1) + fracao(mva)));
    it.vST = cur(fracao(it.picms) * dec(it.bcST - base));
}

void RegrasDaNota::CalcularCamposDoItem(ItemDaNota &it) const
{
    // Runs even while a stored invoice is loading; the rest of the method does not. It must come
    // first, since the discount, IPI and ICMS below depend on `totpro`.
    AtualizarTotalDoItem(it);
    if (estado.carregandoANota)
        return;
    if (it.totpro > Currency()) {
        // The header's discount becomes each row's percentage: 10,00 on products of 200,00 is 5.
        // With no products in the header yet, the row keeps the percentage it had.
        if (cab.vlpro > Currency())
            it.desc = percentual(cab.vldes, cab.vlpro);
        const Decimal resto = complemento(it.desc);
        it.bcpiscofins = cur(resto * dec(it.totpro)).roundedHalfAwayFromZero(2);
        if (it.aliqIPI > Currency())
            it.vlIPI = cur(fracao(it.aliqIPI) * resto * it.preco * dec(it.qtde));
        if (it.picms <= Currency()) {
            it.basecalculo = {};
            it.vlicms = {};
        } else {
            CalcularBaseDaLinha(it, cur(resto * it.preco * dec(it.qtde)));
        }
        it.vlicms = naoNegativo(it.vlicms);
        it.basecalculo = naoNegativo(it.basecalculo);
    }
    const QString e1 = estado.edit1.trimmed();
    if (!e1.isEmpty() && e1 != u"0"_s)
        it.registro = estado.reg;
}

// `liquidoPelaTaxa` is the net value by the header's percentage. It serves only when there is no
// discount to share or the row is not on the invoice yet; otherwise the row's own share decides.
void RegrasDaNota::CalcularBaseDaLinha(ItemDaNota &it, Currency liquidoPelaTaxa) const
{
    const Currency frete = FreteDoItem(it);
    // The row's own share of the discount, as the document sends it: the
    // header's rate cuts 9,6666 to 9,66 where the share leaves 9,67.
    Currency base = DescontoRepartido() <= Currency()
                        ? TruncaCentavos(liquidoPelaTaxa + frete)
                        : LiquidoPelaParteDoDesconto(it).value_or(TruncaCentavos(liquidoPelaTaxa)) + frete;
    // The reduction comes after the freight is added, so the freight in the base is reduced too.
    if (it.restIcms > Currency())
        base = BaseReduzida(it.restIcms, it.picms, base);
    it.basecalculo = base;
    it.vlicms = ValorDoICMS(base, it.picms);
}

void RegrasDaNota::AtualizarBasesPelaParteDoDesconto()
{
    // Each row's share of the discount follows every row's value: a row
    // posted or removed moves the other rows' shares, and each row's base
    // is stored and sent over its share as the rows are now. Only the
    // base and its ICMS: the rest of the row waits for its own post.
    if (DescontoRepartido() <= Currency() || estado.carregandoANota)
        return;
    for (ItemDaNota &it : itens)
        if (it.picms > Currency() && it.totpro > Currency() && LiquidoPelaParteDoDesconto(it)) {
            // The empty amount is never read here: the conditions above guarantee a discount and a
            // share for this row, so the base does not fall back on the percentage.
            CalcularBaseDaLinha(it, Currency());
            it.vlicms = naoNegativo(it.vlicms);
            it.basecalculo = naoNegativo(it.basecalculo);
        }
}

// Leaves the chosen situation in the member `cst`, where later steps can find it. While events are
// suspended the row is left untouched, and RetomarEventosDeItens makes up for it when the last
// suspension ends.
void RegrasDaNota::CalcularCamposDaLinha(ItemDaNota &it)
{
    if (eventosSuspensos > 0)
        return;
    // A company-wide CST, when configured, takes the place of the row's.
    cst = EscolherCSTDoItem(it.codcst, estcli(), empresa.CSTReducaoBC().trimmed());
    CalcularCamposDoItem(it);
}

void RegrasDaNota::RecalcularItens(bool comTotais)
{
    // The loading flag is lowered for the pass, because CalcularCamposDoItem and
    // CalcularTotaisDaNota return early while it is set, and then put back as it was.
    const bool carregando = estado.carregandoANota;
    estado.carregandoANota = false;
    for (auto &it : itens)
        CalcularCamposDaLinha(it);
    if (comTotais)
        CalcularTotaisDaNota();
    estado.carregandoANota = carregando;
}

// One row lacking either the class or the CST is enough for true; an invoice without rows gives
// false.
bool RegrasDaNota::ItensSemClassificacaoIBSCBS() const
{
    for (const auto &it : itens)
        if (it.cclassTrib.trimmed().isEmpty() || it.cstIbsCbs.trimmed().isEmpty())
            return true;
    return false;
}

// ---- Code choices ----------------------------------------------------------

TT_CST RegrasDaNota::EscolherCSTDoItem(const QString &cstDoItem, const QString &ufDestino, const QString &cstForcada)
{
    // The forced code wins over the row's, and an unknown code falls back to the default
    // situation. The check on the destination comes last, so it also applies to a forced or
    // default situation.
    QString codigo = cstForcada.trimmed();
    if (codigo.isEmpty())
        codigo = cstDoItem.trimmed();
    TT_CST c = m_cadastros.BuscarCST(codigo);
    if (c.AUTOCST() == 0)
        c = m_cadastros.BuscarCSTPadrao();
    // A reduced base is an in-state benefit: other states get the fully taxed CST.
    if (MarcaSim(c.REDUZBC()) && ufDestino.trimmed() != estemp())
        c = m_cadastros.BuscarCSTTributadaIntegralmente();
    return c;
}

bool RegrasDaNota::clienteDeOutroEstado() const { return estcli() != estemp(); }

bool RegrasDaNota::entregaNoEstadoDaEmpresa() const { return entrega.UF().trimmed() == estemp(); }

bool RegrasDaNota::simplesNacional() const { return empresa.REGFISC().trimmed() == u"SN"_s; }

bool RegrasDaNota::industria() const { return MarcaSim(empresa.INDUSTRIA()); }

bool RegrasDaNota::calculaST() const { return industria() || MarcaSim(cliente.CalcularIcmsST()); }

// The customer's state gives the first answer and the place of delivery can override it. For a
// company in SP and a customer in RJ, a delivery in SP brings back the in-state CFOP. The
// customer's own delivery state counts only when no delivery address is chosen.
QString RegrasDaNota::CFOPDaCSTPeloDestino(const TT_CST &c) const
{
    QString r = clienteDeOutroEstado() ? c.CFOPEXT() : c.CFOPINT();
    if (entregaNoEstadoDaEmpresa() || (entrega.REGENDENT() == 0 && cliente.ESTENT().trimmed() == estemp()))
        r = c.CFOPINT();
    return r.trimmed();
}

// Uses the same tests as CFOPDaCSTPeloDestino. The two must change together, or a row could carry
// an in-state CFOP with an interstate rate.
Currency RegrasDaNota::AliquotaDaCSTPeloDestino(const TT_CST &c) const
{
    Currency r = clienteDeOutroEstado() ? c.ICMS_F() : c.ICMS_L();
    if (entregaNoEstadoDaEmpresa() || (entrega.REGENDENT() == 0 && cliente.ESTENT().trimmed() == estemp()))
        r = c.ICMS_L();
    return r;
}

// For a customer of another state "5102" becomes "6102", and a delivery in the company's state
// turns it back to "5102". The second exchange must follow the first to have the last word. Codes
// starting with 3 or 7 pass unchanged.
QString RegrasDaNota::AjustarCFOPAoDestino(const QString &codigo) const
{
    QString r = codigo.trimmed();
    if (r.isEmpty())
        return r;
    if (clienteDeOutroEstado())
        r = TrocarPrimeiroDigito(r, u'1', u'2', u'5', u'6');
    if (entregaNoEstadoDaEmpresa())
        r = TrocarPrimeiroDigito(r, u'2', u'1', u'6', u'5');
    return r;
}

void RegrasDaNota::AplicarCSTAlteradaNoItem(ItemDaNota &it)
{
    // Reads the member `cst`, so EscolherCSTDoItem must have run for this row just before.
    if (estado.campoAlteradoManualmente == u"CST"_s) {
        it.cfop = CFOPDaCSTPeloDestino(cst);
        it.picms = AliquotaDaCSTPeloDestino(cst);
        // The operation just changed: the situation typed reaches this row
        // only, not every row edited after it.
        estado.campoAlteradoManualmente = u"CFOP"_s;
    }
}

// ---- Posting a row ---------------------------------------------------------

void RegrasDaNota::RetomarEventosDeItens(bool recalcular)
{
    // Suspensions nest: only the call that closes the outermost one recalculates, and a surplus
    // call is ignored. The argument decides only whether the header totals are redone; the rows'
    // derived fields are worked out in either case.
    if (eventosSuspensos == 0)
        return;
    if (--eventosSuspensos == 0)
        RecalcularItens(recalcular);
}

void RegrasDaNota::PersistirPendenciasDoItem()
{
    // Without a main session nothing is written and the pending changes stay queued.
    if (principal)
        pendencias.PersistirPendenciasDoItem(*principal);
}

void RegrasDaNota::AtualizarItemLeve(std::size_t linha, const std::function<void(ItemDaNota &)> &mudar)
{
    if (linha >= itens.size())
        return;
    IniciarAtualizacaoLeveItem();
    // A copy of the row from before the change: if `mudar` or the posting throws, the row goes
    // back whole. The light update is closed on both ways out, before the pending change is
    // recorded.
    const ItemDaNota antes = itens[linha];
    try {
        mudar(itens[linha]);
        GravarItem(linha, false);
    } catch (...) {
        itens[linha] = antes;
        FinalizarAtualizacaoLeveItem();
        throw;
    }
    FinalizarAtualizacaoLeveItem();
    // The stored invoice row takes the change at once.
    pendencias.RegistrarPendenciaDoItNfs(itens[linha], cab.autoCod);
    PersistirPendenciasDoItem();
}

// The discount as one percentage of the products: 10,00 on 200,00 is 5, and with the box ticked
// and an ICMS discount of 7 it is 12. Without products the commercial part is zero, which avoids a
// division by zero.
Currency RegrasDaNota::percentualDaNota() const
{
    Currency p = cab.vlpro <= Currency() ? Currency() : percentual(cab.vldes, cab.vlpro);
    if (estado.abaterBC)
        p += cab.percDescICMS + cab.percDescPIS + cab.percDescCOFINS;
    return p;
}

// Sets all the base and ICMS fields from the quantity, price, `restIcms` and `vDesc`, which must
// be up to date. When the row is posted, CalcularBaseDaLinha then refines `basecalculo` and
// `vlicms` with the exact share of the discount. A row without a rate gets zero base and zero tax.
void RegrasDaNota::recalcularBaseDoItem(ItemDaNota &it, Currency p, bool inserindo)
{
    if (it.picms <= Currency()) {
        DefinirBaseEICMSDoItem(it, {});
        return;
    }
    const Decimal bruto = dec(it.qtde) * it.preco;
    Currency base;
    if (it.restIcms > Currency()) {
        const Currency inicio = inserindo ? TruncaCentavos(cur(bruto) - it.vDesc)
                                          : TruncaCentavos(cur(complemento(p) * bruto)) + FreteDoItem(it);
        base = BaseReduzida(it.restIcms, it.picms, inicio);
    } else if (it.vDesc <= Currency()) {
        base = TruncaCentavos(cur(bruto) - it.vDesc + FreteDoItem(it));
    } else {
        base = TruncaCentavos(cur(bruto) - it.vDesc);
    }
    DefinirBaseEICMSDoItem(it, base);
}

// The starting rate of a row just added. A company under "SN" charges none; a customer of another
// state is charged the interstate rate only when marked for ICMS ST; an in-state customer gets the
// local rate.
Currency RegrasDaNota::AliquotaDoItemNovo(const TT_CST &c) const
{
    if (simplesNacional())
        return {};
    if (estcli() != empresa.ESTEMP().trimmed())
        return MarcaSim(cliente.CalcularIcmsST()) ? c.ICMS_F() : Currency();
    return c.ICMS_L();
}

// Fills or refreshes the row before its derived fields are calculated. False means that a new
// row's product was not found and the row must not be posted. With events suspended, or `tagItens`
// at 1, the row is accepted as it stands.
bool RegrasDaNota::AntesDeGravarItem(ItemDaNota &it, bool novo)
{
    if (eventosSuspensos > 0)
        return true;
    const bool normal = !MarcaSim(cfop.nao_contribuinte()) && !MarcaSim(cfop.TRANSF()) && !MarcaSim(cfop.nota_devolucao())
                        && !MarcaSim(cfop.remessa_conserto()) && !MarcaSim(cfop.simples_remessa())
                        && !MarcaSim(cfop.retorno_mercadoria());
    const Currency p = percentualDaNota();
    const Decimal g = fracao(p);
    if (estado.tagItens == 1)
        return true;

    // Needs `perdesc`, `vlicms` and `cst` already set for the row, which is why it runs after the
    // base. The value is cut before and after the discount: 3 units at 3,335 make 10,00, and 9,00
    // after 10 percent.
    const auto icmsST = [&] {
        const Currency bruto = TruncaCentavos(cur(dec(it.qtde) * it.preco));
        CalcularICMSSTDoItem(it, TruncaCentavos(cur(complemento(it.perdesc) * dec(bruto))));
    };
    const auto ipi = [&] {
        if (it.aliqIPI > Currency()) {
            const Currency liquido = TruncaCentavos(cur(it.preco * (Decimal::fromInt(1) - g) * dec(it.qtde)));
            it.ipi = cur(fracao(it.aliqIPI) * dec(liquido));
        }
    };

    if (!novo) {
        // A row that came through GravarItemRecebido is calculated like any other, but its change
        // is not queued for writing.
        if (!m_itemRecebido) {
            pendencias.RegistrarPendenciaDoItem(it, normal && !MarcaSim(cliente.INCENTIV()));
            pendencias.RegistrarPendenciaDoItNfs(it, cab.autoCod);
        }
        // The order matters from here: the situation decides the reduction and, when just typed,
        // the CFOP and rate; these and the discount decide the base; and the base gives the ICMS
        // that the ST may deduct.
        cst = EscolherCSTDoItem(it.codcst, estcli(), QString());
        clasfis = m_cadastros.BuscarClasfis(m_cadastros.BuscarItem(it.cditem).CODNCM().trimmed());
        it.restIcms = MarcaSim(cst.REDUZBC()) ? clasfis.REST_ICMS() : Currency();
        AplicarCSTAlteradaNoItem(it);
        it.perdesc = p;
        it.vDesc = cur(it.preco * dec(it.qtde) * g);
        ipi();
        recalcularBaseDoItem(it, p, false);
        if (calculaST())
            icmsST();
        return true;
    }

    // The row's own company is used when it has one, unless `tagItens` is 2; otherwise the order's
    // company is used. A product not found there is looked for in company 1.
    int empresaDoItem = estado.empresaDoPedido;
    if (estado.tagItens != 2 && it.empitem > 0)
        empresaDoItem = it.empitem;
    const auto buscar = [&] {
        const TT_ITENS *achado = m_cadastros.BuscarItemDaEmpresa(it.cditem, empresaDoItem);
        if ((!achado || achado->CDITEM() == 0) && empresaDoItem != 1)
            achado = m_cadastros.BuscarItemDaEmpresa(it.cditem, 1);
        return achado;
    };
    // The product as it is registered now, with its tax situation and
    // classification: a rate fixed in another window while the invoice is
    // open goes out on the row added after it.
    m_cadastros.EsquecerItemESituacoes(it.cditem);
    // Checked before anything is written to the row, so a refused product leaves it as it came.
    if (const TT_ITENS *achado = buscar(); !achado || achado->CDITEM() == 0)
        return false;
    pendencias.ReaplicarNoCache(it.cditem);
    // Looked up again because ReaplicarNoCache may have changed the cached product. A copy is
    // kept, so the filling does not depend on a pointer into the cache.
    item = *buscar();
    const TT_CST cstDoItem = m_cadastros.BuscarCST(item.CODCST());
    if (it.cdemp == 0)
        it.cdemp = estado.empresaDoPedido;
    it.empitem = item.CDEMP();
    // The name is cut to 60 characters before its blanks are folded, so it may end up shorter.
    // Each pass halves a run of blanks, so three passes bring a run of up to eight down to one.
    QString d = item.DEITEM().trimmed().left(60).trimmed();
    for (int i = 0; i < 3; ++i)
        d.replace(u"  "_s, u" "_s);
    it.deitem = d.trimmed();
    it.und = item.UNDVEN();
    it.codcst = item.CODCST();
    it.cest = item.CEST();
    it.custo = item.CUSTO();
    it.cclasstrib = item.CCLASSTRIB();
    it.industrializadoZfm = item.industrializado_zfm().trimmed().isEmpty() ? u"N"_s : item.industrializado_zfm();
    // A transfer goes out at cost, with the price kept to six places. The customer's "sell at
    // cost" mark is tested afterwards and overrides either price, while `oldPreco` keeps what was
    // set here.
    if (estado.transf) {
        it.preco = dec(item.CUSTO()).rounded(6);
        it.oldPreco = dec(item.CUSTO().roundedHalfAwayFromZero(2));
    } else {
        it.preco = dec(item.PRECO());
        it.oldPreco = dec(item.PRECO());
    }
    if (MarcaSim(cliente.VenderPrecoCusto()))
        it.preco = dec(item.CUSTO());
    it.peso = item.PESOBR();
    it.codcla = item.CLASFIS().trimmed().isEmpty() ? u"0"_s : item.CLASFIS();
    it.clasfis = item.CLASFIS();
    clasfis = m_cadastros.BuscarClasfis(it.clasfis.trimmed());
    it.restIcms = clasfis.REST_ICMS();
    it.aliqIPI = {};
    it.qtde = Currency::fromInt(1);
    it.picms = AliquotaDoItemNovo(cstDoItem);
    it.cfop = (estcli() != empresa.ESTEMP().trimmed() ? cstDoItem.CFOPEXT() : cstDoItem.CFOPINT()).trimmed();
    // Filling the row sets its situation and then its operation: the last
    // column changed is the operation.
    estado.campoAlteradoManualmente = u"CFOP"_s;
    AtualizarTotalDoItem(it);
    // Comes after the rate and CFOP of the product's situation, to replace them: in a transfer the
    // row has no ICMS rate and follows the header's operation.
    if (estado.transf && !cab.cfop.trimmed().isEmpty()) {
        it.picms = {};
        it.cfop = cab.cfop.trimmed();
    }
    cst = EscolherCSTDoItem(it.codcst, estcli(), QString());
    AplicarCSTAlteradaNoItem(it);
    it.perdesc = p;
    it.vDesc = cur(g * dec(it.qtde) * it.preco);
    recalcularBaseDoItem(it, p, true);
    if (industria())
        icmsST();
    ipi();
    return true;
}

// Returns true when the row was removed for having no quantity or no price. Index `i` then names
// the next row, or none. Pending changes are written even when the recalculation below is skipped.
bool RegrasDaNota::DepoisDeGravarItem(std::size_t i)
{
    if (eventosSuspensos > 0)
        return false;
    if (principal)
        pendencias.PersistirPendenciasDosItens(*principal);
    if (estado.edit1.trimmed().startsWith(u"NF"_s, Qt::CaseInsensitive) || estado.tagItens == 1 || i >= itens.size())
        return false;
    bool removida = false;
    if (itens[i].qtde.isZero() || itens[i].preco.isZero()) {
        itens.erase(itens.begin() + std::ptrdiff_t(i));
        removida = true;
    }
    // The totals go first because they refresh the header's products and the freight to share,
    // which the two passes after them read.
    CalcularTotaisDaNota();
    AtualizarFreteDasLinhas();
    AtualizarBasesPelaParteDoDesconto();
    return removida;
}

void RegrasDaNota::AtualizarFreteDasLinhas()
{
    // Each row's share of the freight follows every row's product: a row
    // posted or removed moves the other rows' bases.
    if (estado.vlfrete <= Currency() || estado.carregandoANota)
        return;
    // The row calculation is called directly, so the situation is not chosen again and the
    // suspension count is not consulted.
    for (ItemDaNota &it : itens)
        CalcularCamposDoItem(it);
}

// False means the index was out of range or the product was refused. After true the caller must
// look at `removida` before using `i` or a reference to the row again, since the row may be gone.
bool RegrasDaNota::GravarItem(std::size_t i, bool novo, bool *removida)
{
    if (removida)
        *removida = false;
    if (i >= itens.size())
        return false;
    if (!AntesDeGravarItem(itens[i], novo))
        return false;
    CalcularCamposDaLinha(itens[i]);
    const bool r = DepoisDeGravarItem(i);
    if (removida)
        *removida = r;
    return true;
}

bool RegrasDaNota::GravarItemRecebido(std::size_t i)
{
    // Put back on every way out, an exception included, so the next ordinary edit is queued again.
    const QScopedValueRollback recebido(m_itemRecebido, true);
    return GravarItem(i, false);
}

void RegrasDaNota::ExcluirItem(std::size_t i)
{
    if (i >= itens.size())
        return;
    itens.erase(itens.begin() + std::ptrdiff_t(i));
    // The row leaves the list even while events are suspended; only the writing and the
    // recalculation are left out. The steps below follow the same order as DepoisDeGravarItem.
    if (eventosSuspensos > 0)
        return;
    if (principal)
        pendencias.PersistirPendenciasDosItens(*principal);
    if (!estado.edit1.trimmed().startsWith(u"NF"_s, Qt::CaseInsensitive) && estado.tagItens != 1) {
        CalcularTotaisDaNota();
        AtualizarFreteDasLinhas();
        AtualizarBasesPelaParteDoDesconto();
    }
}

// ---- Invoice discounts and totals ------------------------------------------

void RegrasDaNota::RatearDescontoNosItens()
{
    // Shares the header's discount again over all the rows and rebuilds the products, base, ICMS,
    // weight and invoice total from them. It works in passes: prices and gross values, then all
    // the shares, then the taxes, since a row's base depends on the whole list.
    const Currency d = DescontoRepartido();
    const Currency p = cab.vlpro;
    Currency a, produtos, bases, icms, peso, somaST;
    bool calculouST = false;
    const int tagAntes = estado.tagItens;
    estado.tagItens = 1;
    const std::size_t n = itens.size();
    std::vector<Currency> brutos;
    brutos.reserve(n);
    Currency somaDasLinhas;
    for (ItemDaNota &it : itens) {
        // The change to cost must precede the gross values, otherwise the shares would be measured
        // on the old price.
        if (MarcaSim(cliente.VenderPrecoCusto()) && it.custo > Currency())
            it.preco = dec(it.custo);
        brutos.push_back(TruncaCentavos(cur(dec(it.qtde) * it.preco)));
        somaDasLinhas += brutos.back();
    }
    // The shares the invoice rows store and the document sends (the tax
    // discounts included when they reduce the base): none above its row's
    // value, over the rows' values as this pass leaves them (the header's
    // total may still hold the prices before the cost or an import's
    // rounded rows). With nothing to share, each row keeps its discount.
    const bool reparte = d > Currency() && p > Currency() && somaDasLinhas > Currency();
    const std::vector<Currency> partes = PartesDoDesconto(brutos, d, somaDasLinhas);
    // Each row's rate and stored base (worked out over the header's total)
    // over the same values.
    const Currency pct = percentual(d, somaDasLinhas);
    // Replaced before the rows are calculated, because each one derives its `desc` from the
    // header's discount over this total.
    cab.vlpro = somaDasLinhas;
    // Every row holds its share before any row's base is worked out from
    // the shares.
    if (reparte)
        for (std::size_t k = 0; k < n; ++k)
            itens[k].vDesc = partes[k];
    for (std::size_t k = 1; k <= n; ++k) {
        ItemDaNota &it = itens[k - 1];
        const Currency t = brutos[k - 1];
        produtos += t;
        if (reparte) {
            it.vDesc = partes[k - 1];
            a += it.vDesc;
        }
        // The row's real percentage, share over gross. It stands only for rows without ICMS; a
        // taxed row gets the common `pct` below.
        it.perdesc = t.isZero() ? Currency() : percentual(it.vDesc, t);
        const Currency liquido = t - it.vDesc;
        if (it.picms <= Currency()) {
            it.base = {};
            it.vICMS = {};
        } else {
            const Currency b = it.restIcms > Currency() ? BaseReduzida(it.restIcms, it.picms, liquido) : liquido;
            const Currency v = ValorDoICMS(b, it.picms);
            DefinirBasesDoItem(it, b);
            it.vlicms = v;
            it.vICMS = v;
            it.perdesc = pct;
            bases += b;
            icms += v;
            if (industria() || MarcaSim(cliente.CalcularIcmsST())) {
                // Held in a local, so the choice made for the ST does not disturb the member
                // `cst`.
                const TT_CST c = EscolherCSTDoItem(it.codcst, estcli(), QString());
                if (c.PERSUBSTRIB() > Currency() && cliente.ALIQINTERNA() > Currency()) {
                    const Currency e = liquido - (cliente.SUFRAMA().trimmed().isEmpty() ? Currency() : it.vlicms);
                    it.bcST = cur(dec(e) * (Decimal::fromInt(1) + fracao(c.PERSUBSTRIB())));
                    it.vST = cur(fracao(it.picms) * dec(it.bcST - liquido));
                    somaST += it.vST;
                    calculouST = true;
                } else {
                    it.bcST = {};
                    it.vST = {};
                }
            }
        }
        // Comes after the row's share and taxes are set. It may replace `basecalculo` and
        // `vlicms`, but `base` and `vICMS` keep the values summed above.
        CalcularCamposDaLinha(it);
        peso += it.peso;
    }
    estado.tagItens = tagAntes;
    cab.base = bases;
    cab.icms = icms;
    cab.vlpro = produtos;
    // The item discounts hold the tax discounts too when they reduce the
    // base; the invoice total takes each discount once.
    const Currency comercial = estado.abaterBC ? a - (cab.vlDescICMS + cab.vlDescPIS + cab.vlDescCOFINS) : a;
    cab.vlnf = cab.vlpro - (cab.vlDescICMS + cab.vlDescPIS + cab.vlDescCOFINS + comercial);
    cab.peso = peso;
    // The header's ST is replaced only if some row had it calculated here; otherwise the earlier
    // amount stays.
    if (calculouST)
        cab.icmssu = somaST;
    CalcularCamposDoCabecalho();
}

// Rebuilds the header from the rows without changing them. The members `clasfis` and `cst` are
// overwritten on the way and end up holding the last row's, so a caller that needs its own row's
// must choose them again.
void RegrasDaNota::CalcularTotaisDaNota()
{
    if (estado.carregandoANota)
        return;
    const int tagAntes = estado.tagItens;
    estado.tagItens = 1;
    Currency produtos, peso, ipi, bases, icms, basesST, somaST;
    TotaisIBSCBS ibscbs;
    const bool st = calculaST();
    for (const auto &it : itens) {
        clasfis = m_cadastros.BuscarClasfis(it.clasfis);
        cst = EscolherCSTDoItem(it.codcst, estcli(), QString());
        produtos += CalcularTotalDoItem(it.cfop, it.preco, it.qtde);
        const Currency liquido = cur(dec(it.qtde) * it.preco * complemento(it.perdesc));
        // The share of the discount gives the net value. The percentage serves only when there is
        // no discount to share, with the same rounding or cut as the gross total.
        const Currency net = LiquidoPelaParteDoDesconto(it).value_or(
            it.cfop.trimmed().startsWith(u'3') ? Arredonda2Casas(liquido) : TruncaCentavos(liquido));
        peso += it.peso;
        if (it.vlIPI > Currency())
            ipi += it.vlIPI;
        if (it.picms > Currency()) {
            Currency b = net;
            if (clasfis.REST_ICMS() > Currency() && MarcaSim(cst.REDUZBC()))
                // Each reduced base in cents, as the document sends and
                // sums it: 57,8492 goes as 57,85, and a sum of the rows'
                // own cut to cents would store a cent below the sent one.
                b = Arredonda2Casas(BaseReduzida(clasfis.REST_ICMS(), it.picms, net));
            bases += b;
            icms += ValorDoICMS(b, it.picms);
        }
        // When the ST does not apply to this company and customer, the rows' ST fields are not
        // summed and the header's become zero.
        if (st) {
            basesST += it.bcST;
            somaST += it.vST;
        }
        ibscbs.ibs += it.vIBS;
        ibscbs.cbs += it.vCBS;
        // The base counts only rows with an IBS rate, while the IBS and CBS amounts above are
        // summed from every row.
        if (it.aliqIbs > Currency())
            ibscbs.base += cur(dec(it.qtde) * it.preco) - it.vDesc;
    }
    estado.tagItens = tagAntes;
    cab.vlpro = naoNegativo(produtos);
    cab.vlnf = TruncaCentavos(cab.vlpro - cab.vlDescICMS - cab.vlDescPIS - cab.vlDescCOFINS - cab.vldes + cab.vlfre
                              + cab.vlseg + cab.vldesp + naoNegativo(cab.vlipi));
    cab.base = naoNegativo(TruncaCentavos(bases));
    // Each item's ICMS is already in cents: the total is their sum, as the
    // document's total is.
    cab.icms = naoNegativo(icms);
    cab.basesu = TruncaCentavos(basesST);
    cab.icmssu = TruncaCentavos(somaST);
    cab.peso = peso;
    cab.vlipi = ipi;
    totaisIBSCBS = ibscbs;
    CalcularCamposDoCabecalho();
}

void RegrasDaNota::CalcularCamposDoCabecalho()
{
    // A total typed by the user stands, and the freight to share is not refreshed either.
    if (estado.totalDigitado)
        return;
    const bool fob = cab.tpfre.trimmed() == u"FOB"_s;
    // FOB freight enters the shown total. Products of 100,00 less 10,00, with ST of 7,20, IPI of
    // 5,00 and FOB freight of 20,00, show 122,20; under another kind of freight they show 102,20.
    if (estado.carregandoANota)
        cab.catotalNota = cab.vlnf;
    else
        cab.catotalNota = TruncaCentavos(cab.vlpro - cab.vlDescICMS - cab.vlDescPIS - cab.vlDescCOFINS - cab.vldes
                                         + cab.icmssu + cab.vlipi + cab.vldesp + (fob ? cab.vlfre : Currency()));
    // The amount FreteDoItem shares among the rows. It is zero when the discount consumes the
    // products, and a kind other than FOB leaves the previous amount in place.
    if (fob)
        estado.vlfrete = (cab.vlfre <= Currency() || cab.vlpro - cab.vldes <= Currency()) ? Currency() : cab.vlfre;
    cab.vldescPisCofins = cab.vlDescPIS + cab.vlDescCOFINS;
}

void RegrasDaNota::SairDoValorDoDesconto(TributoDescontado t)
{
    const Currency liquido = cab.vlpro - cab.vldes;
    // References into the header, so that one body serves the three taxes and the percentage is
    // written straight to its field.
    Currency &valor = t == TributoDescontado::ICMS ? cab.vlDescICMS
                      : t == TributoDescontado::PIS ? cab.vlDescPIS : cab.vlDescCOFINS;
    Currency &pct = t == TributoDescontado::ICMS ? cab.percDescICMS
                    : t == TributoDescontado::PIS ? cab.percDescPIS : cab.percDescCOFINS;
    // 7,00 typed on a net value of 100,00 gives 7 percent. For a customer of the company's own
    // state the percentage is zeroed, while the typed amount stays.
    pct = clienteDeOutroEstado() ? percentual(valor, liquido) : Currency();
    // The preliminary refresh keeps the typed total consistent; COFINS is not cut to the cent.
    const bool truncar = t != TributoDescontado::COFINS;
    const Currency vlnf = cab.vlpro - cab.vlDescICMS - cab.vlDescPIS - cab.vlDescCOFINS - cab.vldes + cab.vlfre
                          + cab.vlseg + cab.vldesp + cab.vlipi;
    cab.vlnf = truncar ? TruncaCentavos(vlnf) : vlnf;
    const Currency total = cab.icmssu + cab.vlnf + cab.vldesp;
    cab.catotalNota = truncar ? TruncaCentavos(total) : total;
    RatearDescontoNosItens();
}

void RegrasDaNota::SairDoPercentualDoDesconto(TributoDescontado t)
{
    const Currency liquido = cab.vlpro - cab.vldes;
    Currency &valor = t == TributoDescontado::ICMS ? cab.vlDescICMS
                      : t == TributoDescontado::PIS ? cab.vlDescPIS : cab.vlDescCOFINS;
    const Currency pct = t == TributoDescontado::ICMS ? cab.percDescICMS
                         : t == TributoDescontado::PIS ? cab.percDescPIS : cab.percDescCOFINS;
    // The reverse of SairDoValorDoDesconto: 7 percent of a net value of 100,00 gives 7,00, cut to
    // the cent. Here a customer of the company's own state has the amount itself zeroed, so
    // nothing is discounted.
    valor = clienteDeOutroEstado() ? TruncaCentavos(proporcao(liquido, pct, Currency::fromInt(100))) : Currency();
    RatearDescontoNosItens();
}

void RegrasDaNota::SairDoIPI()
{
    const Currency diferenca = cab.vlipi - estado.valipi;
    // A difference of up to 1,00 either way from the `valipi` amount is ignored, so the rows'
    // rates do not move for it.
    if (diferenca <= Currency::fromInt(1) && diferenca >= -Currency::fromInt(1))
        return;
    if (cab.vlipi <= Currency())
        return;
    Currency s;
    for (const auto &it : itens)
        if (it.aliqIPI > Currency())
            s += Arredonda2Casas(cur(complemento(it.desc) * dec(it.totpro)));
    if (s.isZero())
        return;
    // The typed IPI becomes one rate for all the rows that already had one: 10,00 over a net
    // 200,00 gives 5. Only the rate changes here; the rows' IPI amounts follow at their next
    // calculation.
    const Currency aliquota = percentual(cab.vlipi, s);
    for (auto &it : itens)
        if (it.aliqIPI > Currency())
            it.aliqIPI = aliquota;
}

void RegrasDaNota::AplicarDescontoGeral(Currency pct)
{
    for (std::size_t i = 0; i < itens.size(); ++i) {
        // The cut applies to the current price, so repeated calls compound: 10 percent takes 50,00
        // to 45,00 and, a second time, to 40,50. At 100 percent the price becomes zero and posting
        // removes the row.
        itens[i].preco = complemento(pct) * itens[i].preco;
        bool removida = false;
        // After a removal the next row sits at the same index, so the counter steps back. At row 0
        // it wraps around and the loop's increment brings it back to 0, which is well defined for
        // an unsigned type.
        GravarItem(i, false, &removida);
        if (removida)
            --i;
    }
}

void RegrasDaNota::AplicarAliquotaATodos(Currency picms)
{
    for (std::size_t i = 0; i < itens.size(); ++i) {
        itens[i].picms = picms;
        bool removida = false;
        // Each row is posted in full, so its base and ICMS follow the new rate and the header is
        // recalculated every time.
        GravarItem(i, false, &removida);
        if (removida)
            --i;
    }
}

void RegrasDaNota::CopiarColunaParaTodos(const QString &campo, const QVariant &valor)
{
    // Column names match in any letter case. An unknown one returns at the first row, before
    // anything is changed or posted.
    const QString c = campo.toLower();
    for (std::size_t i = 0; i < itens.size(); ++i) {
        // Taken anew for each row and not used after GravarItem, which may erase the row it refers
        // to.
        ItemDaNota &it = itens[i];
        if (c == u"codcst"_s) {
            it.codcst = valor.toString();
            // Set again for each row, because AplicarCSTAlteradaNoItem turns it back to "CFOP"
            // after one use. Set just once, only the first row would get the CFOP and rate of the
            // new situation.
            estado.campoAlteradoManualmente = u"CST"_s;
        } else if (c == u"cfop"_s) {
            it.cfop = valor.toString();
            estado.campoAlteradoManualmente = u"CFOP"_s;
        } else if (c == u"picms"_s) {
            it.picms = Currency::fromVariant(valor);
        } else if (c == u"aliqipi"_s) {
            it.aliqIPI = Currency::fromVariant(valor);
        } else if (c == u"qtde"_s) {
            // A zero copied to this column, or to the price, makes the posting below remove the
            // rows.
            it.qtde = Currency::fromVariant(valor);
        } else if (c == u"preco"_s) {
            // A price keeps its six places: it is not read as an amount of four.
            const std::optional<Decimal> p = valor.typeId() == QMetaType::QString
                                                 ? Decimal::parse(valor.toString().trimmed())
                                                 : std::nullopt;
            it.preco = p ? *p : Decimal::fromCurrency(Currency::fromVariant(valor));
        } else if (c == u"codcla"_s) {
            it.codcla = valor.toString();
        } else if (c == u"cest"_s) {
            it.cest = valor.toString();
        } else if (c == u"und"_s) {
            it.und = valor.toString();
        } else if (c == u"peso"_s) {
            it.peso = Currency::fromVariant(valor);
        } else if (c == u"deitem"_s) {
            it.deitem = valor.toString();
        } else if (c == u"nrpedcmp"_s) {
            it.nrPedCmp = valor.toString();
        } else if (c == u"seqped"_s) {
            it.seqPed = valor.toString();
        } else {
            return;
        }
        bool removida = false;
        GravarItem(i, false, &removida);
        if (removida)
            --i;
    }
}

QString RegrasDaNota::MensagemIncentivadoRecusado()
{
    return u"Empresa não estar configurada para imprimir Nota Fiscal para cliente incentivado!"_s;
}

} // namespace vx::nfe
