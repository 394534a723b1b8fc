/*
 * Turns the company's rates and the rows of a service invoice into the rows' taxes and the
 * header's totals. The rates come from AliquotasDaNotaDeServico; CalcularItem applies them to one
 * row, and AtualizarTotaisNFSe runs it on each row before adding up and rounding. Taxes are
 * rounded per row first, so the header adds amounts already in cents. The discounts and other
 * withholdings of the header are inputs that must be set before the totals are computed.
 */
#include "fiscal/nfse/emissao/TotaisDaNotaDeServico.h"

#include "core/util/Numbers.h"
#include "core/util/Rounding.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

bool regimeE(const QString &regFisc, QStringView sigla)
{
    return regFisc.trimmed().compare(sigla, Qt::CaseInsensitive) == 0;
}

Currency centavos(Currency valor) { return valor.roundedHalfAwayFromZero(2); }

Currency positivo(Currency valor) { return valor > Currency() ? valor : Currency(); }

const Currency cem = Currency::fromInt(100);

} // namespace

Currency AliquotasDaNotaDeServico::AliquotaISSEmpresa() const
{
    // A company rate of 0 or below counts as not set and gives way to the default; a negative
    // default ends as 0.
    Currency r = m_empresa.aliqIss;
    if (r <= Currency())
        r = m_empresa.aliqIssPadrao;
    return r >= Currency() ? r : Currency();
}

bool AliquotasDaNotaDeServico::CalculaPisCofins() const
{
    return m_empresa.pisCofins > Currency() && !regimeE(m_empresa.regFisc, u"SN");
}

Currency AliquotasDaNotaDeServico::AliquotaPIS() const
{
    if (!CalculaPisCofins())
        return {};
    const Currency p = m_empresa.pisCofins;
    const Currency pisDoLucroReal = *Currency::parseInvariant(u"1.65");
    const Currency pisDoPresumido = *Currency::parseInvariant(u"0.65");
    const Currency combinadaDoPresumido = *Currency::parseInvariant(u"3.65");
    if (regimeE(m_empresa.regFisc, u"LR"))
        return std::min(p, pisDoLucroReal);
    // A combined 3.65 splits into 0.65 and 3.00, and 9.25 into 1.65 and 7.60. The minimum keeps
    // PIS within the combined rate: 0.50 gives 0.50 of PIS and leaves 0 for COFINS.
    return std::min(p, p <= combinadaDoPresumido ? pisDoPresumido : pisDoLucroReal);
}

Currency AliquotasDaNotaDeServico::AliquotaCOFINS() const
{
    if (!CalculaPisCofins())
        return {};
    return positivo(m_empresa.pisCofins - AliquotaPIS());
}

bool RetemISS(const std::optional<QString> &retIssDoCliente, const QString &retIssDaNota, bool retissSN)
{
    // A loaded customer settles the matter even with a blank flag, which means no withholding; the
    // invoice's own "S" is then not consulted.
    if (retIssDoCliente)
        return retIssDoCliente->trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
    if (!retIssDaNota.trimmed().isEmpty())
        return retIssDaNota.trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
    return retissSN;
}

Currency PercentualEmCentavos(Currency base, Currency taxa)
{
    // raw · raw is in 10^-8 units of the product; a hundredth of it, in cents,
    // is the product over 10^8.
    const __int128 produto = static_cast<__int128>(base.raw()) * taxa.raw();
    // For 100.00 at 1.65 percent, the raws 1000000 and 16500 multiply to 16500000000, which gives
    // 165 cents, or raw 16500. The 128-bit product keeps large amounts from overflowing before the
    // division.
    const __int128 cents = rounding::divHalfAway<__int128>(produto, rounding::pow10<__int128>(8));
    return Currency::fromRaw(qint64(cents * 100));
}

void CalcularItem(ItemDaNotaDeServico &item, const AliquotasDaNotaDeServico &aliquotas, bool retemIss)
{
    const Currency taxa = item.aliqIss > Currency() ? item.aliqIss : aliquotas.AliquotaISSEmpresa();
    const Currency bruto = item.preco * item.qtde;
    // The net is the gross less the discount exactly; the percent is only shown.
    Currency liquido = bruto;
    item.perdesc = Currency();
    // The guard avoids dividing by zero; without a positive gross, the net stays equal to the
    // gross.
    if (bruto > Currency()) {
        item.perdesc = item.descInc * cem / bruto;
        liquido = bruto - item.descInc;
    }
    item.bcPisCofins = centavos(liquido);
    item.vlrLiq = centavos(liquido);
    // Deductions lower the ISS base but not the PIS and COFINS base. Two units at 50.00 with a
    // discount of 10.00 and deductions of 20.00 give a net of 90.00 and an ISS base of 70.00; at 5
    // percent the ISS is 3.50, while PIS at 0.65 percent of 90.00 is 0.585, rounded to 0.59.
    item.baseCalculo = positivo(centavos(item.vlrLiq - item.dedPerm));
    item.vlrIss = positivo(PercentualEmCentavos(item.baseCalculo, taxa));
    item.pis = PercentualEmCentavos(item.bcPisCofins, aliquotas.AliquotaPIS());
    item.cof = PercentualEmCentavos(item.bcPisCofins, aliquotas.AliquotaCOFINS());
    // These three are cleared on each row, so their header totals come out as 0 as well.
    item.ir = item.csll = item.inss = Currency();
    item.issRet = retemIss ? item.vlrIss : Currency();
    item.totpro = bruto;
}

bool ItemSemValor(const ItemDaNotaDeServico &item) { return item.qtde.isZero() || item.preco.isZero(); }

void AtualizarTotaisNFSe(CabecalhoDaNotaDeServico &cab, std::vector<ItemDaNotaDeServico> &itens,
                         const AliquotasDaNotaDeServico &aliquotas, bool retemIss)
{
    // The header shows the company's rate even when a row was taxed at its own.
    cab.aliqNfs = aliquotas.AliquotaISSEmpresa();
    cab.retIss = retemIss ? u"S"_s : u"N"_s;
    Currency servicos, base, iss, pis, cof, ir, inss, csll, issRet;
    for (ItemDaNotaDeServico &i : itens) {
        CalcularItem(i, aliquotas, retemIss);
        servicos += i.totpro;
        base += i.baseCalculo;
        iss += i.vlrIss;
        pis += i.pis;
        cof += i.cof;
        ir += i.ir;
        inss += i.inss;
        csll += i.csll;
        issRet += i.issRet;
    }
    const auto r = [](Currency v) { return RoundTo5(-2, positivo(v)); };
    cab.vlServ = RoundTo5(-2, servicos);
    cab.base = r(base);
    cab.vlrIss = r(iss);
    cab.pis = r(pis);
    cab.cof = r(cof);
    cab.ir = r(ir);
    cab.inss = r(inss);
    cab.csll = r(csll);
    cab.issRet = retemIss ? r(issRet) : Currency();
    // Must follow the five taxes above, and the net total below needs this sum and the withheld
    // ISS already in place.
    cab.retFed = r(cab.pis + cab.cof + cab.ir + cab.inss + cab.csll);
    cab.catotalNota = r(cab.vlServ - cab.descInc - cab.descCond);
    cab.vlnf = r(cab.vlServ - cab.retFed - cab.outRet - cab.issRet - cab.descInc - cab.descCond);
}

Currency TotalDaNotaSemArredondar(const CabecalhoDaNotaDeServico &cab)
{
    return cab.vlServ - cab.descInc - cab.descCond;
}

} // namespace vx::nfse
