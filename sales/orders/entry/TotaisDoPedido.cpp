/*
 * Turns the rows of an order being typed into the money figures of its header and into the working
 * totals a pass hands back. The figures build on one another in a fixed order: products total,
 * discount value, tax deductions on what is left, then the grand total, so a change to one calls
 * for recomputing those after it. The header of the order is the shared state that these functions
 * read and write in place. DescontosDoPedido also remembers, between entering and leaving a
 * discount field, what the field held and which of the two fields was typed last.
 */
#include "sales/orders/entry/TotaisDoPedido.h"

#include "core/util/Numbers.h"

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

namespace {

const Decimal Zero;
const Decimal Cem = Decimal::fromInt(100);
const Decimal Um = Decimal::fromInt(1);

Decimal r3(Decimal v) { return v.rounded(3); }

// A discount worked out of a percentage, cut to whole cents once it is
// money: a percentage derived from a typed value carries places the money
// does not (2,50 of 24,99 is 10,0040016006 %), and cutting before the
// money's own rounding would lose the cent the last place falls short of.
Currency centavos(Decimal v) { return ParaMoeda(v).truncated(2); }

// Reads the products total and the discount from the header as they stand, so both must be up to
// date before a deduction is worked out.
Currency baseDasDeducoes(const CabecalhoDoPedido &c) { return c.totpro_V - c.vdesc_v; }

// Hands out a reference, so the same choice of field serves reading and writing. COFINS leaves the
// switch for the last return, which gives the function a result on every path.
Currency &valorDe(CabecalhoDoPedido &c, Imposto i)
{
    switch (i) {
    case Imposto::ICMS: return c.descicms_v;
    case Imposto::IPI: return c.descipi_v;
    case Imposto::PIS: return c.descpis_v;
    case Imposto::COFINS: break;
    }
    return c.desccofins_v;
}

Decimal &percentualDe(CabecalhoDoPedido &c, Imposto i)
{
    switch (i) {
    case Imposto::ICMS: return c.pdescicms_v;
    case Imposto::IPI: return c.pdescipi_v;
    case Imposto::PIS: return c.pdescpis_v;
    case Imposto::COFINS: break;
    }
    return c.pdesccofins_v;
}

constexpr Imposto Impostos[] = {Imposto::ICMS, Imposto::IPI, Imposto::PIS, Imposto::COFINS};

// The percentages lead here and the values follow: on a base of 200,00 a deduction of 1,65 %
// becomes 3,30. A value typed earlier is therefore worked out again from the percentage that was
// derived from it.
void recalcularDeducoes(CabecalhoDoPedido &c)
{
    const Decimal base = DeMoeda(baseDasDeducoes(c));
    for (Imposto i : Impostos)
        valorDe(c, i) = ParaMoeda((percentualDe(c, i) / Cem * base).rounded(2));
}

} // namespace

TotaisDeTrabalho CalcularTotais(PedidoEmDigitacao &pedido, const CondicoesDosTotais &c, PassoDosTotais passo)
{
    TotaisDeTrabalho t;
    CabecalhoDoPedido &cab = pedido.cabecalho();
    // These are cleared even for an order without rows. The discount value and the deductions are
    // not: with no rows they keep what the header held.
    cab.totpro_V = Currency();
    cab._TotalGeral = Currency();
    cab.basesu = Currency();
    cab.icmssu = Currency();
    Decimal basePropria, baseDaSubstituicao;
    for (const ItemDoPedido &i : pedido.itens()) {
        if (c.representante && i.persubstrib > Zero) {
            const Decimal g = r3(i.precven_iv * i.qtdeSol_iv);
            const Decimal n = i.perdes_iv > Zero ? g * (Um - i.perdes_iv / Cem) : g;
            basePropria = basePropria + n;
            // As the order has always computed it: with a SUFRAMA
            // registration the group's rate is taken off the net amount.
            baseDaSubstituicao = baseDaSubstituicao + (c.suframa ? n - i.aliqicms : n) * (Um + i.persubstrib / Cem);
        }
        const Decimal q = i.qtdeSol_iv;
        const Decimal p = i.precpra_iv;
        const Decimal d = Um - i.perdes_iv / Cem;
        // Raw materials stay out of the list, minimum and wholesale totals below, but their
        // quantity, weight and commission are still added up.
        const bool mp = i.materiaPrima();
        const bool atacado = c.atacado && i.precoatac > Zero;
        const bool mpComPreco = c.impMPnoPV && c.verPrcMp;
        t.subtotal += i.Total();
        t.pesovol = t.pesovol + q * i.QtdeAte_iv;
        t.QtdeItens = t.QtdeItens + q;
        if (!mp) {
            // The list side depends on the pass. With a list price of 10, a promotion of 8 and a
            // wholesale price of 9 that applies, a unit counts 9 in Totais, 8 in Digitacao and 10
            // in Grade, which also leaves the product unrounded.
            switch (passo) {
            case PassoDosTotais::Totais:
                t.TotalPreco = t.TotalPreco + r3(q * (atacado ? i.precoatac : i.precven_iv));
                break;
            case PassoDosTotais::Digitacao:
                t.TotalPreco = t.TotalPreco + r3(q * (i.precopromo > Zero ? i.precopromo : i.precven_iv));
                break;
            case PassoDosTotais::Grade:
                t.TotalPreco = t.TotalPreco + q * i.precven_iv;
                break;
            }
            // A running promotion can lower the floor but not raise it: against a minimum of 10, a
            // promotion of 8 gives 8 and one of 12 leaves 10.
            const Decimal base = atacado ? i.precoatac : i.precmin_iv;
            const Decimal minimo = i.precopromo > Zero && i.precopromo < base ? i.precopromo : base;
            t.totalMin = t.totalMin + r3(q * minimo);
            const Decimal atac = i.precopromo > Zero && i.precopromo > i.precoatac ? i.precopromo : i.precoatac;
            t.totalatac = t.totalatac + r3(q * atac * d);
        }
        switch (passo) {
        case PassoDosTotais::Totais:
            if (!mp) {
                // A row charged exactly the promotion price does not get its own discount on top:
                // at a promotion of 8 with 10 % on the row, it counts 8 and not 7,20.
                const Decimal cobrado = i.precopromo > Zero && p == i.precopromo ? i.precopromo : p * d;
                t.TotalPraticado = t.TotalPraticado + r3(q * cobrado);
            }
            break;
        case PassoDosTotais::Digitacao:
            if (!mp)
                t.TotalPraticado = t.TotalPraticado + q * p * d;
            break;
        case PassoDosTotais::Grade: {
            // When raw materials are listed with prices, they count in place of the produced rows
            // marked "S", otherwise the same goods would be added twice. Without those prices the
            // produced rows count and the raw materials do not.
            const bool conta = mp ? mpComPreco : !(mpComPreco && i.itprodSN.trimmed() == u"S");
            if (conta)
                t.TotalPraticado = t.TotalPraticado + q * p * d;
            break;
        }
        }
        // Commissions are taken on the price charged before the row's discount; the discount
        // matters only for choosing the rate below.
        const Decimal v = r3(p * q);
        t.comven_g = t.comven_g + i.comgru_iv / Cem * v;
        t.comven_l = t.comven_l + i.comgru2_iv / Cem * v;
        // The special rate applies once the net price is at or under the minimum. With a minimum
        // of 10, a price of 10,50 less 5 % is 9,975, so PComPrcMin is used when it is set; at
        // 10,60 the net is 10,07 and embitem_iv applies.
        const Decimal taxa =
            i.PComPrcMin > Zero && i.precmin_iv >= p * d ? i.PComPrcMin / Cem : i.embitem_iv / Cem;
        t.comven_i = t.comven_i + v * taxa;
        if (i.precven_iv > p)
            t.TravaBTPrecoDif = true;
    }
    // Taken before the minimum total is cut to cents further down, so the allowed discount keeps
    // the uncut places.
    t.DescMaxPermitido = t.TotalPreco - t.totalMin;
    // Counts the row discounts and the header's percentage together: list 100, charged 95 and 10 %
    // on the header give 100 - 85,50 = 14,50.
    t.DescConcedido = t.TotalPreco - (Um - cab.pdesc_v / Cem) * t.TotalPraticado;
    if (!pedido.vazio()) {
        t.totalMin = t.totalMin.truncated(2);
        cab.totpro_V = TruncaCentavos(t.subtotal);
        // Needs the products total set just above, and the deductions after it need this discount.
        // On 24,99 a discount of 10 % is 2,499 and is kept as 2,49.
        cab.vdesc_v = centavos(cab.pdesc_v / Cem * DeMoeda(cab.totpro_V));
        recalcularDeducoes(cab);
    }
    if (c.representante) {
        cab.basesu = ParaMoeda(baseDaSubstituicao.rounded(2));
        cab.icmssu = ParaMoeda((c.aliqintempp / Cem * baseDaSubstituicao - c.aliqintcli / Cem * basePropria).rounded(2));
    }
    AtualizarTotalGeral(pedido);
    return t;
}

// Trusts the header's products total, discount and deductions as they are and recomputes none of
// them, so it belongs after whatever changed them.
void AtualizarTotalGeral(PedidoEmDigitacao &pedido)
{
    CabecalhoDoPedido &c = pedido.cabecalho();
    c._TotalGeral = pedido.vazio() ? Currency() : TruncaCentavos(c.totpro_V - c.vdesc_v - c.deducoes());
}

QString DescontoGeralNosItens(PedidoEmDigitacao &pedido, const QString &percentual)
{
    const std::optional<Decimal> p = LerNumeroDigitado(percentual);
    // The check comes before the first row is touched, so a refused text leaves the order as it
    // was. Both ends are accepted, and 100 brings the prices to zero.
    if (!p || p->isNegative() || *p > Cem)
        return u"Percentual do desconto inválido!!!"_s;
    Currency total;
    for (int k = 0; k < pedido.quantidade(); ++k) {
        ItemDoPedido &i = pedido.item(k);
        // Works on the price already practised, so repeated use compounds: 10 % twice takes 100 to
        // 90 and then to 81.
        i.precpra_iv = (i.precpra_iv * (Um - *p / Cem)).rounded(Constants::CasasDoPreco);
        total += i.Total();
    }
    CabecalhoDoPedido &c = pedido.cabecalho();
    c.totpro_V = TruncaCentavos(total);
    c.vdesc_v = centavos(c.pdesc_v / Cem * DeMoeda(c.totpro_V));
    AtualizarTotalGeral(pedido);
    return {};
}

Currency ValorDaDeducao(const CabecalhoDoPedido &c, Imposto imposto)
{
    // The cast only lets the shared selector be used; the reference is copied out at once and
    // nothing is written through it.
    return valorDe(const_cast<CabecalhoDoPedido &>(c), imposto);
}

Decimal PercentualDaDeducao(const CabecalhoDoPedido &c, Imposto imposto)
{
    return percentualDe(const_cast<CabecalhoDoPedido &>(c), imposto);
}

void DeducaoPorPercentual(PedidoEmDigitacao &pedido, Imposto imposto, Decimal percentual)
{
    CabecalhoDoPedido &c = pedido.cabecalho();
    percentualDe(c, imposto) = percentual;
    valorDe(c, imposto) = ParaMoeda((DeMoeda(baseDasDeducoes(c)) * percentual / Cem).rounded(2));
    AtualizarTotalGeral(pedido);
}

void DeducaoPorValor(PedidoEmDigitacao &pedido, Imposto imposto, Currency valor)
{
    CabecalhoDoPedido &c = pedido.cabecalho();
    const Currency base = baseDasDeducoes(c);
    // The value is rounded to cents, while the percentage comes from the amount as passed in: 5,00
    // on a base of 200,00 gives 2,5 %.
    valorDe(c, imposto) = valor.roundedHalfAwayFromZero(2);
    // Nothing to deduct from: no percentage rather than a division by zero.
    percentualDe(c, imposto) = base.isZero() ? Zero : DeMoeda(valor) / DeMoeda(base) * Cem;
    AtualizarTotalGeral(pedido);
}

// Also drops the typed marks, so a value typed in the previous order cannot swallow the first exit
// from the percentage field in the new one.
void DescontosDoPedido::novoPedido()
{
    *this = DescontosDoPedido();
}

// Keeps the number the field held on entry, for the exit to compare with; a blank or unreadable
// text counts as zero. The mark of a typed value is left standing, because the exit needs it for
// the hand-over.
void DescontosDoPedido::entrarPercentual(const QString &texto)
{
    m_percentualAntes = LerNumeroDigitado(texto.trimmed().isEmpty() ? u"0,00"_s : texto).value_or(Zero);
}

// The caller passes its own mark as `digitouEste` and the other field's as `digitouOutro`. An
// empty result means stop, and `r` carries a message only when the text was no number.
std::optional<Decimal> DescontosDoPedido::lerSaida(const PedidoEmDigitacao &pedido, const QString &texto,
                                                   const QString &invalido, Decimal antes, bool &digitouEste,
                                                   bool &digitouOutro, ResultadoDoDesconto &r)
{
    if (pedido.vazio())
        return std::nullopt;
    const std::optional<Decimal> n = LerNumeroDigitado(texto.trimmed().isEmpty() ? u"0,00"_s : texto);
    if (!n) {
        r.mensagem = invalido;
        r.manterFoco = true;
        return std::nullopt;
    }
    // A changed number makes this field the one typed last and takes the mark from the other, so
    // the exit goes on.
    if (*n != antes) {
        digitouEste = true;
        digitouOutro = false;
    }
    // The other field was typed last and this one is unchanged, so this exit is skipped once.
    // After a value of 50,00 is typed, passing through the percentage it produced leaves the 50,00
    // alone; a second unchanged exit is processed.
    if (digitouOutro) {
        digitouOutro = false;
        return std::nullopt;
    }
    return n;
}

ResultadoDoDesconto DescontosDoPedido::sairPercentual(PedidoEmDigitacao &pedido, const QString &texto, Decimal limite,
                                                      bool administrador)
{
    ResultadoDoDesconto r;
    const std::optional<Decimal> n = lerSaida(pedido, texto, u"Percentual do desconto inválido!!!"_s,
                                              m_percentualAntes, m_digitouPercentual, m_digitouValor, r);
    if (!n)
        return r;
    CabecalhoDoPedido &c = pedido.cabecalho();
    if (n->isZero()) {
        c.pdesc_v = Zero;
        c.vdesc_v = Currency();
    } else {
        c.pdesc_v = *n;
        const Decimal e = *n / Cem * DeMoeda(c.totpro_V);
        const Decimal diferenca = DeMoeda(c.vdesc_v) - e;
        // The discount value is replaced only when it is further from the percentage's amount than
        // the tolerance, in either direction, so a small rounding difference does not move a value
        // already there.
        if (diferenca > Decimal::fromCurrency(Currency::fromRaw(100)) ||
            diferenca < -Decimal::fromCurrency(Currency::fromRaw(100)))
            c.vdesc_v = centavos(e);
    }
    recalcularDeducoes(c);
    AtualizarTotalGeral(pedido);
    // The header and the totals already hold the discount when it is refused; the message and the
    // kept focus are what report it. A limit of zero or less checks nothing.
    if (limite > Zero && c.pdesc_v > limite && !administrador) {
        r.mensagem = u"Desconto não autorizado!"_s;
        r.manterFoco = true;
    }
    return r;
}

void DescontosDoPedido::entrarValor(const QString &texto)
{
    // Clearing the percentage's mark here means that leaving the value field is not skipped by the
    // hand-over.
    m_digitouPercentual = false;
    m_valorAntes = LerNumeroDigitado(texto.trimmed().isEmpty() ? u"0,00"_s : texto).value_or(Zero);
}

ResultadoDoDesconto DescontosDoPedido::sairValor(PedidoEmDigitacao &pedido, const QString &texto)
{
    ResultadoDoDesconto r;
    const std::optional<Decimal> n = lerSaida(pedido, texto, u"Valor do desconto inválido!!!"_s, m_valorAntes,
                                              m_digitouValor, m_digitouPercentual, r);
    if (!n)
        return r;
    CabecalhoDoPedido &c = pedido.cabecalho();
    c.vdesc_v = centavos(*n);
    c.pdesc_v = Zero;
    // The percentage is derived from the value after it was cut to cents: 50,00 on 200,00 gives 25
    // %. A products total of zero leaves it at zero and avoids the division.
    if (!c.vdesc_v.isZero() && c.totpro_V > Currency())
        c.pdesc_v = DeMoeda(c.vdesc_v) * Cem / DeMoeda(c.totpro_V);
    recalcularDeducoes(c);
    AtualizarTotalGeral(pedido);
    return r;
}

void VoltarAoPrecoNormal(PedidoEmDigitacao &pedido, const CondicoesDosTotais &c)
{
    CabecalhoDoPedido &cab = pedido.cabecalho();
    // Cleared before the pass, which works the discount value out of this percentage; the value is
    // cleared as well because the pass leaves it alone in an order without rows.
    cab.pdesc_v = Zero;
    cab.vdesc_v = Currency();
    for (int i = 0; i < pedido.quantidade(); ++i) {
        ItemDoPedido &item = pedido.item(i);
        if (item.pedcomplSN.trimmed() != u"S")
            item.precpra_iv = item.precven_iv;
    }
    CalcularTotais(pedido, c);
}

QString ChecaDescontoPorModalidade(const CabecalhoDoPedido &c, bool negaDesc, bool administrador)
{
    if ((c.vdesc_v > Currency() || c.pdesc_v > Zero) && negaDesc && !administrador)
        return u"Desconto não autorizado para esta modalidade de pagamento!"_s;
    return {};
}

// An unreadable text goes through the setters as zero and so wipes the deduction. The result
// depends on the field alone, not on what was typed.
bool SairDaDeducao(PedidoEmDigitacao &pedido, Imposto imposto, bool percentual, const QString &texto)
{
    if (!texto.trimmed().isEmpty()) {
        const Decimal n = LerNumeroDigitado(texto).value_or(Decimal());
        if (percentual)
            DeducaoPorPercentual(pedido, imposto, n);
        else
            DeducaoPorValor(pedido, imposto, ParaMoeda(n));
    }
    return imposto == Imposto::COFINS && !percentual;
}

} // namespace vx::sales::pedidos
