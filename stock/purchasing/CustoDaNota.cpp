/*
 * Works out what each product of an entered note costs, what profit its prices leave, and how the
 * note is split into instalments. Header figures come first: CalcularTotais or AplicarMinimo sets
 * the note total and freight percentage that CalcularLinha then reads for each line. CalcularLinha
 * clears a line's results and rebuilds them in dependency order, from net purchase value to cost
 * to profit. LancarPrecos runs it twice, because prices depend on cost and profit depends on
 * prices. State lives in the header and lines passed in, where impossible divisions are recorded
 * as marks on the line.
 */
#include "stock/purchasing/CustoDaNota.h"

#include "core/util/Error.h"

#include <limits>

namespace vx::stock {

namespace {

const Currency Cem = Currency::fromInt(100);
const Currency Um = Currency::fromInt(1);

// Products of two raw values may need more than 64 bits, so results are range-checked before
// narrowing and an oversized one throws instead of wrapping.
Currency deRaw(__int128 v)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw Error(QStringLiteral("Valor grande demais para o cálculo de custos da nota."));
    return Currency::fromRaw(qint64(v));
}

// n / d rounded half away from zero, both in raw units.
__int128 dividir(__int128 n, __int128 d)
{
    // Rounding works on absolute values and the sign is put back last: -7 / 2 gives (7 + 1) / 2 =
    // 4, then -4. The divisor must not be zero; the callers test it first.
    const bool negativo = (n < 0) != (d < 0);
    const __int128 an = n < 0 ? -n : n;
    const __int128 ad = d < 0 ? -d : d;
    const __int128 q = (an + ad / 2) / ad;
    return negativo ? -q : q;
}

// (valor × saldo + quantidade × novo) / (quantidade + saldo): the average
// of what is in stock with what arrives, or the new value with nothing in
// stock.
Currency media(Currency guardado, Currency saldo, Currency quantidade, Currency novo, LinhaDaNota &l)
{
    // A negative balance also takes the new value, as it can't weigh in an average. With 10 in
    // stock at 5,00 and 30 arriving at 7,00 the result is (50 + 210) / 40 = 6,50.
    if (saldo <= Currency())
        return novo;
    const __int128 d = __int128(quantidade.raw()) + saldo.raw();
    // The balance is positive here, so the sum is zero just when the quantity is its exact
    // negative.
    if (d == 0) {
        if (!l.marcas.contains(Marcas::MediaSemBase))
            l.marcas << Marcas::MediaSemBase;
        return Currency();
    }
    const __int128 n = __int128(guardado.raw()) * saldo.raw() + __int128(quantidade.raw()) * novo.raw();
    return deRaw(dividir(n, d));
}

void marcar(LinhaDaNota &l, const QString &marca)
{
    if (!l.marcas.contains(marca))
        l.marcas << marca;
}

// CalcularLinha may leave early, so a new calculated field must be cleared here too or it would
// keep its old value. The sale and wholesale prices survive because they may have been typed.
void limparCalculo(LinhaDaNota &l)
{
    const Currency caVenda = l.caVenda, caAtac = l.CaPrecoAtac;
    const LinhaDaNota vazia;
    l.newcustlq = l.newcustlqmd = l.Vlrfrete = l.newcustlqfr = l.newcustlqfrmd = l.CredFrete = l.VlrSubst = l.VlrSufr =
        l.CredIcms = l.VlrNotificacao = l.baseit = l.CaCusto = l.newcustomd = l.totsemmarg = l.totsemmargatac =
            l.VlrIcmVnd = l.TribFed = l.VlrCstOper = l.CaLucroReal = l.calclucroatac = l.Total = vazia.Total;
    l.caVenda = caVenda;
    l.CaPrecoAtac = caAtac;
    l.calculada = false;
    // MultiplicadorZero stays, since AplicarMultiplicador sets and removes it.
    l.marcas.removeAll(Marcas::SubstituicaoSemBase);
    l.marcas.removeAll(Marcas::CustoZero);
    l.marcas.removeAll(Marcas::MediaSemBase);
}

// totnf = P − desonerado − desconto − P × PIS/COFINS %, + ST, despesas, IPI;
// an invoice's XML states its own.
Currency totalDaNota(const CabecalhoDaNota &h)
{
    if (h.valoresDoDocumento)
        return h.totnf;
    const Currency p = h.totpro + h.TotalProSub;
    // PIS/COFINS is taken on the products before the discount: 1000,00 with 100,00 off at 5 %
    // loses 50,00, not 45,00.
    return p - h.vICMSDeson - h.vlDesc - Percentual(p, h.piscofins) + h.substrib + h.despesas + h.vlIPI;
}

// "Frete%": the freight's share of the note total with "FOB", 0 with
// "CIF"; on a zero total 0 and the header marked.
void percentualDeFrete(CabecalhoDaNota &h)
{
    h.Percfrete = Currency();
    h.freteSemTotal = false;
    if (!h.fob)
        return;
    if (h.totnf.isZero()) {
        // The mark is set just when there is freight to share; no freight on a zero total is no
        // problem.
        h.freteSemTotal = !h.vlFre.isZero();
        return;
    }
    // Entered as the text of the value with two decimals.
    h.Percfrete = Proporcao(h.vlFre, Cem, h.totnf).roundedHalfAwayFromZero(2);
}

} // namespace

// Multiplies before dividing, so a × b / c is rounded once.
Currency Proporcao(Currency a, Currency b, Currency c)
{
    if (c.isZero())
        throw Error(QStringLiteral("Divisão por zero no cálculo de custos da nota."));
    return deRaw(dividir(__int128(a.raw()) * b.raw(), c.raw()));
}

Currency Percentual(Currency a, Currency p)
{
    return Proporcao(a, p, Cem);
}

Currency DescontoUnitario(const CabecalhoDaNota &h, const LinhaDaNota &l)
{
    // A discount percentage on the line takes precedence over its share of the header discount.
    if (l.DescCom > Currency())
        return Percentual(l.valcmp, l.DescCom);
    const Currency total = h.totpro + h.TotalProSub;
    // Discounts already given on lines are taken off before sharing. With 100,00 of discount,
    // 40,00 of it on lines, and products of 1000,00, a unit price of 50,00 gets 60 × 50 / 1000 =
    // 3,00.
    const Currency rateado = h.vlDesc - h.descontoNosItens;
    if (total.isZero() || rateado <= Currency())
        return Currency();
    return Proporcao(rateado, l.valcmp, total);
}

void CalcularLinha(const CabecalhoDaNota &h, LinhaDaNota &l, const OpcoesDoCalculo &o)
{
    limparCalculo(l);
    const Currency tp = h.totpro, ts = h.TotalProSub;
    const Currency produtos = tp + ts;
    // Leaving here, or on a purchase value that isn't positive, keeps the cleared results and
    // calculada false.
    if (produtos <= Currency())
        return;
    const Currency d = DescontoUnitario(h, l);
    if (l.valcmp <= Currency())
        return;
    l.calculada = true;

    const Currency e1 = Proporcao(h.despesas, l.valcmp, produtos);
    // The header rate wins over the line's when it is positive.
    const Currency r = h.piscofins > Currency() ? h.piscofins : l.desc_pisconf;
    // The option drops PIS/COFINS and the aliqnf part but not the discount. A value of 100,00 with
    // 10,00 off, at 5 % and 10 %, nets 100 - 10 - 4,50 - 9 = 76,50.
    const Currency p = o.naoConsiderarDescontos ? Currency() : Percentual(l.valcmp - d, r);
    const Currency i = o.naoConsiderarDescontos ? Currency() : Percentual(l.valcmp - d, l.aliqnf);
    const Currency n = l.valcmp - d - p - i;
    l.newcustlq = n;
    l.newcustlqmd = media(l.CustLqMd, l.sldatual, l.qtSol2, n, l);

    const Currency q = l.IcmsNtf.isZero() ? h.icmsNtf : l.IcmsNtf;
    l.CredIcms = l.icms_l > Currency() ? Percentual(n, q) : Currency();

    Currency s;
    // Tax substitution applies to lines with pagimp "N": 30,00 of it, v of 10,00 and a base of
    // 100,00 give 3,00. The equality test avoids a zero divisor, and a positive perc_ST on the
    // line replaces the shared value.
    const Currency v = l.valcmp - Percentual(l.valcmp, h.piscofins);
    if (ts > Currency() && l.pagimp == u"N") {
        if (ts == d)
            marcar(l, Marcas::SubstituicaoSemBase);
        else
            s = Proporcao(h.substrib, v, ts - d);
    }
    if (l.perc_ST > Currency() && l.pagimp == u"N")
        s = Percentual(v, l.perc_ST);
    l.VlrSubst = s;

    // Second expenses and freight are shared over the net value plus substitution, so s must be
    // settled by now.
    const Currency e2 = h.totnf > Currency() ? Proporcao(h.despesas2, n + s, h.totnf) : Currency();
    const Currency f = h.Percfrete > Currency() ? Percentual(n + s, h.Percfrete) : Currency();
    l.Vlrfrete = f;
    l.newcustlqfr = n + f;
    l.newcustlqfrmd = media(l.CustLqFrMd, l.sldatual, l.qtSol2, n + f, l);
    const Currency k = h.credfre > Currency() ? Percentual(f, h.credfre) : Currency();
    l.CredFrete = k;
    const Currency u = Percentual(n + s, h.suframa);
    l.VlrSufr = u;
    const Currency q2 = l.IcmsNtf > Currency() ? l.IcmsNtf : h.icmsNtf;
    const Currency t = l.pagimp == u"S" ? Percentual(n, q2) : Currency();
    l.VlrNotificacao = t;
    l.baseit = l.valcmp - Percentual(l.valcmp, l.aliqnf) - Percentual(l.valcmp, h.piscofins);
    // Unit cost before any margin. The ICMS and freight credits aren't taken off here; they enter
    // the profit below.
    l.CaCusto = l.ipi + n + e1 + s + u + f + t + e2;
    l.newcustomd = media(l.custoMd, l.sldatual, l.qtSol2, l.CaCusto, l);
    l.totsemmarg = l.totsemmargatac = l.CaCusto;
    // While a price is being edited the typed values stay; otherwise a cost of 80,00 with a 25 %
    // margin sells at 100,00.
    if (!o.editandoPreco) {
        l.caVenda = l.CaCusto + Percentual(l.CaCusto, l.margem);
        l.CaPrecoAtac = l.CaCusto + Percentual(l.CaCusto, l.margematac);
    }

    const bool tributada = l.pagimp == u"S";
    const Currency federais = tributada ? h.impRenda : h.impRenda - o.PisCofins;
    // Deductions on the normal sale are figured on the minimum price, so precomin must be set
    // before the call; the wholesale ones use CaPrecoAtac.
    const Currency vi = Percentual(l.precomin, l.icms_l);
    const Currency tf = Percentual(l.precomin, federais);
    const Currency op = Percentual(l.precomin, h.custoop);
    const Currency cs = Percentual(l.precomin, h.contSocial);
    l.VlrIcmVnd = vi;
    l.TribFed = tf;
    l.VlrCstOper = op;
    const Currency wi = Percentual(l.CaPrecoAtac, l.icms_l);
    const Currency wt = Percentual(l.CaPrecoAtac, federais);
    const Currency wo = Percentual(l.CaPrecoAtac, h.custoop);
    const Currency ws = Percentual(l.CaPrecoAtac, h.contSocial);
    const Currency credito = h.fob ? k : Currency();
    // A line without ICMS gets neither the ICMS credit nor the freight credit.
    if (l.icms_l <= Currency()) {
        l.CaLucroReal = l.precomin - tf - op - cs;
        l.calclucroatac = l.CaPrecoAtac - wi - wt - wo - ws;
    } else {
        l.CaLucroReal = l.precomin - vi - tf - op - cs + credito + l.CredIcms;
        l.calclucroatac = l.CaPrecoAtac - wi - wt - wo - ws + credito + l.CredIcms;
    }
    l.Total = l.QtSol * l.valcmp;

    // The cost comes off, and profits become percentages, just for a positive line total;
    // otherwise they stay as sale amounts less deductions.
    if (l.Total > Currency()) {
        l.CaLucroReal -= l.CaCusto;
        l.calclucroatac -= l.CaCusto;
        // The same profit reads differently by base: 20,00 on a cost of 80,00 and a price of
        // 100,00 is 25 % over cost but 20 % over price.
        if (o.lucroSobreCusto) {
            if (l.CaCusto.isZero()) {
                marcar(l, Marcas::CustoZero);
                l.CaLucroReal = l.calclucroatac = Currency();
            } else {
                l.CaLucroReal = Proporcao(l.CaLucroReal, Cem, l.CaCusto);
                l.calclucroatac = Proporcao(l.calclucroatac, Cem, l.CaCusto);
            }
        } else if (l.precomin > Currency()) {
            l.CaLucroReal = Proporcao(l.CaLucroReal, Cem, l.precomin);
            if (l.CaPrecoAtac > Currency())
                l.calclucroatac = Proporcao(l.calclucroatac, Cem, l.CaPrecoAtac);
        }
    }
}

void CalcularTotais(CabecalhoDaNota &h)
{
    const Currency p = h.totpro + h.TotalProSub;
    if (p.isZero())
        return;
    // Must precede percentualDeFrete, which divides by this total.
    h.totnf = totalDaNota(h);
    // Each products total less its share of the discount, in one exact step:
    // a share figured through a percentage cut to four places leaves the
    // base a fraction of a cent off (1,00 off 789,00 gave 788,0003).
    if (!h.valoresDoDocumento) {
        h.baseCalc = h.totpro - Proporcao(h.totpro, h.vlDesc, p);
        h.BCOutras = h.TotalProSub - Proporcao(h.TotalProSub, h.vlDesc, p);
    }
    if (h.pesobr > Currency())
        h.vlAva = Proporcao(h.vlFre, Um, h.pesobr);
    percentualDeFrete(h);
    if (h.vICMSDeson > Currency())
        h.credicms = Currency();
}

void AplicarMinimo(NotaDeEntrada &nota, const OpcoesDoCalculo &o)
{
    CabecalhoDaNota &h = nota.cabecalho;
    h.totnf = totalDaNota(h);
    if (h.pesobr > Currency())
        h.vlAva = Proporcao(h.vlFre, Um, h.pesobr);
    if (h.vICMSDeson > Currency())
        h.credicms = Currency();
    percentualDeFrete(h);
    for (LinhaDaNota &l : nota.linhas) {
        // Set before CalcularLinha, which reads it for the profit: 100,00 with AdicDesc 5 gives
        // 95,00.
        l.precomin = l.preco - Percentual(l.preco, h.AdicDesc);
        CalcularLinha(h, l, o);
    }
}

void AplicarPercentualDeFrete(CabecalhoDaNota &h, Currency percentualAnterior)
{
    h.totnf = totalDaNota(h);
    // An untouched percentage must not rewrite the freight, because it holds two decimals: 10,00
    // on 300,00 shows 3,33 %, which would turn back into 9,99.
    if (h.Percfrete == percentualAnterior)
        return;
    h.vlFre = Percentual(h.totnf, h.Percfrete);
    if (h.pesobr > Currency())
        h.vlAva = Proporcao(h.vlFre, Um, h.pesobr);
    if (h.vICMSDeson > Currency())
        h.credicms = Currency();
}

// Changes just the rate; costs follow when CalcularLinha next runs.
void AplicarNotificacao(NotaDeEntrada &nota)
{
    for (LinhaDaNota &l : nota.linhas)
        if (l.pagimp == u"S")
            l.IcmsNtf = nota.cabecalho.icmsNtf;
}

void AplicarMultiplicador(LinhaDaNota &l, Currency mult)
{
    // A line that came without its values before the multiplier (a branch's
    // transfer) stands for its own quantity and price under the one it has:
    // an empty base made its quantity the multiplier alone.
    if (l.OldQtde.isZero())
        l.OldQtde = QuantidadeAntesDoMultiplicador(l);
    if (l.OldCompra.isZero())
        l.OldCompra = CompraAntesDoMultiplicador(l);
    // Assigned after the base values are filled, since those are derived with the previous
    // multiplier.
    l.mult = mult;
    const Currency base = l.OldQtde.isZero() ? Um : l.OldQtde;
    l.QtSol = base * mult;
    // OldCompra is kept, so a later non-zero multiplier brings the price back.
    if (mult.isZero()) {
        marcar(l, Marcas::MultiplicadorZero);
        l.valcmp = Currency();
        return;
    }
    l.marcas.removeAll(Marcas::MultiplicadorZero);
    // Quantity times price is preserved apart from rounding: 2 at 120,00 with multiplier 12
    // becomes 24 at 10,00.
    l.valcmp = Proporcao(l.OldCompra, Um, mult);
}

namespace {
bool convertida(const LinhaDaNota &l)
{
    return !l.mult.isZero() && l.mult != Um;
}
} // namespace

Currency QuantidadeAntesDoMultiplicador(const LinhaDaNota &l)
{
    if (!convertida(l))
        return l.QtSol;
    // The stored value is preferred because dividing back may round.
    return l.OldQtde.isZero() ? Proporcao(l.QtSol, Um, l.mult) : l.OldQtde;
}

Currency CompraAntesDoMultiplicador(const LinhaDaNota &l)
{
    if (!convertida(l))
        return l.valcmp;
    return l.OldCompra.isZero() ? l.valcmp * l.mult : l.OldCompra;
}

void QuantidadeDigitada(LinhaDaNota &l, Currency quantidade)
{
    l.QtSol = quantidade;
    // Keeps the base in step with the typed quantity, or the next multiplier change would start
    // from the old one.
    l.OldQtde = l.mult.isZero() ? quantidade : Proporcao(quantidade, Um, l.mult);
}

void CompraDigitada(LinhaDaNota &l, Currency valor)
{
    l.valcmp = valor;
    l.OldCompra = l.mult.isZero() ? valor : valor * l.mult;
}

void LancarPrecos(const CabecalhoDaNota &h, LinhaDaNota &l, const OpcoesDoCalculo &o, bool modoPreco,
                  Currency vendaAtual)
{
    // This first pass supplies the cost that the margins or prices below are derived from.
    CalcularLinha(h, l, o);
    const auto minimoDe = [&h](Currency preco) {
        return h.AdicDesc <= Currency() ? preco : preco - Percentual(preco, h.AdicDesc);
    };
    if (l.precomin.isZero() || l.preco != vendaAtual)
        l.precomin = l.preco - Percentual(l.preco, h.AdicDesc);
    // The inverse of the pricing below: 100,00 over a cost of 80,00 gives 125 - 100 = 25 %.
    if (modoPreco) {
        // Margins follow typed prices; without a cost there is no margin.
        l.margem = l.totsemmarg.isZero() ? Currency() : Proporcao(l.preco, Cem, l.totsemmarg) - Cem;
        l.margematac = l.totsemmargatac.isZero() ? Currency() : Proporcao(l.precoatac, Cem, l.totsemmargatac) - Cem;
    } else if (l.calculada) {
        // Skipped when the line couldn't be calculated, so a cleared cost doesn't wipe its prices.
        l.preco = l.CaCusto + Percentual(l.CaCusto, l.margem);
        l.precoatac = l.CaCusto + Percentual(l.CaCusto, l.margematac);
    }
    if (l.preco != vendaAtual)
        l.precomin = minimoDe(l.preco);
    // A quantity of at least one makes the line total positive, which the profit percentages of
    // the final pass need.
    if (l.QtSol <= Currency())
        l.QtSol = Um;
    CalcularLinha(h, l, o);
}

Currency TotalDosItens(const NotaDeEntrada &nota)
{
    // Relies on the lines having been calculated; one that couldn't be adds zero.
    Currency t;
    for (const LinhaDaNota &l : nota.linhas)
        t += l.Total;
    return t;
}

QList<ParcelaDaNota> MontarParcelas(Currency total, int parcelas, int intervalo, const QDate &primeiro,
                                    const QString &titulo, const QString &numnf, const QString &portador)
{
    if (parcelas < 1 || parcelas > 64)
        throw Error(QStringLiteral("O número de parcelas deve estar entre 1 e 64."));
    if (intervalo < 0 || intervalo > 64)
        throw Error(QStringLiteral("O intervalo de dias deve estar entre 0 e 64."));
    if (!primeiro.isValid())
        throw Error(QStringLiteral("Data inválida"));
    // Cents are cut, not rounded, and the last instalment takes the rest: 100,00 in 3 gives 33,33,
    // 33,33 and 33,34.
    const Currency cada = (total / qint64(parcelas)).truncated(2);
    QList<ParcelaDaNota> out;
    for (int k = 1; k <= parcelas; ++k) {
        ParcelaDaNota p;
        p.cdtit = titulo;
        p.seqtit = QStringLiteral("%1/%2").arg(k).arg(parcelas);
        // The first falls on the given date; an interval of 0 puts them all on that day.
        p.ventit = primeiro.addDays(qint64(k - 1) * intervalo);
        p.valtit = k < parcelas ? cada : total - cada * qint64(parcelas - 1);
        p.numnf = numnf;
        p.cdpor = portador;
        out << p;
    }
    return out;
}

} // namespace vx::stock
