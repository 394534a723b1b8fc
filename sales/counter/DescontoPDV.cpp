/*
 * Works out a discount on a counter sale, given as an amount or a percentage, and whether it needs
 * authorization. Typed text goes through LerValor and ConferirValor, the limit checks compare the
 * resulting total with a floor taken from TOTNF_V, and Calcular yields the figures that Aplicar
 * stores in the sale.
 */
#include "sales/counter/DescontoPDV.h"

#include "core/entities/TT_VENDAS.h"
#include "core/util/Error.h"

namespace vx::sales {

namespace {

const Currency Cem = Currency::fromInt(100);

// `valor` less `percentual` percent of it.
Currency menosPercentual(Currency valor, Currency percentual)
{
    return valor - valor * percentual / Cem;
}

} // namespace

DescontoPDV::DescontoPDV(const Venda &venda, Tipo tipo, Currency descmaxDoCaixa, bool podeVenderAbaixoDoMinimo)
    : m_venda(venda), m_tipo(tipo), m_descmaxDoCaixa(descmaxDoCaixa), m_podeAbaixoDoMinimo(podeVenderAbaixoDoMinimo)
{
}

Currency DescontoPDV::LerValor(const QString &texto)
{
    const QString t = texto.trimmed();
    // Only digits, the decimal comma and thousands points: a sign or a
    // slash would be dropped silently and change what was asked.
    bool soNumero = !t.isEmpty();
    for (QChar c : t)
        soNumero = soNumero && (c.isDigit() || c == u',' || c == u'.');
    const std::optional<Currency> v = soNumero ? Currency::parse(t) : std::nullopt;
    if (!v)
        throw Error(QStringLiteral("Informe o desconto como um número, por exemplo 5,00."));
    return *v;
}

// Both limits are inclusive, so a discount of 100 percent or of the whole TOTPRO_V passes.
void DescontoPDV::ConferirValor(Currency D) const
{
    if (D.isNegative())
        throw Error(QStringLiteral("Informe o desconto como um número, por exemplo 5,00."));
    if (m_tipo == Tipo::Percentual ? D > Cem : D > m_venda.TOTPRO_V)
        throw Error(QStringLiteral("O desconto não pode ser maior que o valor da venda!"));
}

Currency DescontoPDV::TotalPedido(Currency D) const
{
    return m_tipo == Tipo::Valor ? m_venda.TOTPRO_V - D : menosPercentual(m_venda.TOTPRO_V, D);
}

Currency DescontoPDV::PisoDoCaixa() const
{
    return menosPercentual(m_venda.TOTNF_V, m_descmaxDoCaixa);
}

// With TOTNF_V and TOTPRO_V at 200.00 and a 10 percent limit the floor is 180.00: a discount of
// 20.00 lands on it and passes, 25.00 needs authorization unless the user may go below the
// minimum.
bool DescontoPDV::PrecisaDeAutorizacao(Currency D) const
{
    return PisoDoCaixa() > TotalPedido(D) && !m_podeAbaixoDoMinimo;
}

// Both sides are rounded to cents before comparing. For 99.99 with a 15 percent limit the floor
// 84.9915 becomes 84.99, so a discount of 15.00 is accepted; unrounded it would fail.
bool DescontoPDV::DentroDoLimiteDoAutorizador(Currency D, double descmaxDoAutorizador) const
{
    const Currency novo = (m_tipo == Tipo::Valor ? m_venda.ValordaVenda - D : menosPercentual(m_venda.ValordaVenda, D))
                              .roundedHalfAwayFromZero(2);
    const Currency piso =
        menosPercentual(m_venda.TOTNF_V, Currency::fromDouble(descmaxDoAutorizador)).roundedHalfAwayFromZero(2);
    return !(novo < piso);
}

DescontoPDV::Resultado DescontoPDV::Calcular(Currency D) const
{
    Resultado r;
    if (m_tipo == Tipo::Valor) {
        // A sale value of zero would divide by zero, so the percentage stays 0.
        r.PDESC_V = m_venda.ValordaVenda.isZero() ? Currency() : D * Cem / m_venda.ValordaVenda;
        r.VDESC_V = D;
    } else {
        r.PDESC_V = D;
        // Fractions of a cent are dropped, not rounded: 7.5 percent of 19.99 is 1.49.
        r.VDESC_V = (D * m_venda.ValordaVenda / Cem).truncated(2);
    }
    r.DESCONTOCX = r.VDESC_V;
    r.TOTVEN_V = m_venda.TOTPRO_V - r.VDESC_V + m_venda.VLR_ACRESC;
    return r;
}

QString DescontoPDV::TextoSolicitado(Currency D) const
{
    // Same truncation as in Calcular, so the amount shown equals the VDESC_V that would be stored.
    const Currency valor = m_tipo == Tipo::Valor ? D : (m_venda.ValordaVenda * D / Cem).truncated(2);
    return QStringLiteral("R$ ") + valor.toString(2, false);
}

void DescontoPDV::Aplicar(const Resultado &r, TT_VENDAS &venda)
{
    venda.SetPDESC_V(r.PDESC_V);
    venda.SetVDESC_V(r.VDESC_V);
    venda.SetDESCONTOCX(r.DESCONTOCX);
    venda.SetTOTVEN_V(r.TOTVEN_V);
}

} // namespace vx::sales
