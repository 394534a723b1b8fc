/*
 * Keeps the counter's sale in memory: lines, payments, complements and the header's running
 * amounts. Adding a line stores its product at the same index of a parallel list, and cancelling
 * only marks the line, so number n stays index n - 1 in both lists. Subtotals are summed afresh
 * from the uncancelled lines, while the minimum-price total is adjusted on adding and cancelling.
 * The header's totals are filled in only by the step before the save.
 */
#include "sales/counter/VendaDoPdv.h"

#include "core/util/Error.h"
#include "core/util/Numbers.h"

namespace vx::sales {

VendaDoPdv::VendaDoPdv()
    : m_multiplicador(MultiplicadorPadrao())
{
}

QString VendaDoPdv::MultiplicadorPadrao()
{
    return QStringLiteral("1,000");
}

int VendaDoPdv::linhasAtivas() const
{
    int n = 0;
    for (int i = 0; i < m_itens.quantidade(); ++i)
        n += m_itens.linha(i).cancelado ? 0 : 1;
    return n;
}

Currency VendaDoPdv::subtotal() const
{
    Currency s;
    for (int i = 0; i < m_itens.quantidade(); ++i)
        if (!m_itens.linha(i).cancelado)
            s += m_itens.linha(i).Total;
    return s;
}

Currency VendaDoPdv::totalAPagar() const
{
    return subtotal() - m_cab.VDESC_V + m_cab.VLR_ACRESC;
}

// The point goes as a thousands separator before parsing: "1.250,5" becomes "1250,5". The error
// quotes the text as typed, not the stripped copy.
Currency VendaDoPdv::quantidadePendente() const
{
    QString t = m_multiplicador.trimmed();
    t.remove(u'.');
    const auto q = Currency::parse(t);
    if (!q)
        throw Error(QStringLiteral("Quantidade inválida: \"%1\". Informe a quantidade com vírgula decimal, "
                                   "por exemplo *2,5.")
                        .arg(m_multiplicador));
    return *q;
}

// The line and its product must be appended together, since cancelling finds the minimum price by
// the line's index. The price is cut before the line is built, but TOTNF_V uses the product's own
// minimum price: 2 units at a minimum of 3,50 add 7,00.
int VendaDoPdv::AdicionarItem(const ProdutoDaLinha &produto, Currency preco, Currency quantidade, int cdven,
                              int cdemp)
{
    const int n = m_itens.quantidade();
    const Currency cortado = TruncaCentavos(preco);
    m_itens.AddItemPDV(n + 1, produto.cditem, produto.deitem, cortado.toDouble(), quantidade.toDouble(),
                       produto.undven, cdven, cdemp, -1);
    m_produtos.push_back(produto);
    m_cab.TOTNF_V += quantidade * produto.precomin;
    return n + 1;
}

void VendaDoPdv::AdicionarPagamento(int cdtpg, const QString &descricao, Currency valor, int parcelas)
{
    m_pagamentos.AddPagPDV(cdtpg, descricao, valor.toDouble(), parcelas);
}

void VendaDoPdv::LimparPagamentos()
{
    m_pagamentos.DeleteAll();
}

bool VendaDoPdv::cancelada(int numero) const
{
    return numero >= 1 && numero <= m_itens.quantidade() && m_itens.linha(numero - 1).cancelado;
}

// Both checks come before the first change, so a refused call leaves the sale as it was. The
// return value is the total that has just left the subtotal.
Currency VendaDoPdv::CancelarItem(int numero)
{
    if (numero < 1 || numero > m_itens.quantidade())
        throw Error(QStringLiteral("Item não encontrado!"));
    const ListaDeLinhas::Linha &l = m_itens.linha(numero - 1);
    if (l.cancelado)
        throw Error(QStringLiteral("O item %1 já está cancelado!").arg(numero));
    // Copied before the line is marked, because `l` refers into the list itself.
    const Currency total = l.Total;
    m_cab.TOTNF_V -= Currency::fromDouble(l.qtd) * m_produtos.at(size_t(numero - 1)).precomin;
    m_itens.cancelarItem(numero - 1);
    m_complementos.removeIf([numero](const ComplementoDaLinha &c) { return c.ITEM == numero; });
    return total;
}

QList<ComplementoDaLinha> VendaDoPdv::ComplementosDaLinha(int numero) const
{
    QList<ComplementoDaLinha> out;
    for (const ComplementoDaLinha &c : m_complementos)
        if (c.ITEM == numero)
            out << c;
    return out;
}

Currency VendaDoPdv::QuantidadeDoItemNaLista(int cditem) const
{
    Currency q;
    for (int i = 0; i < m_itens.quantidade(); ++i) {
        const ListaDeLinhas::Linha &l = m_itens.linha(i);
        if (!l.cancelado && l.cditem == cditem)
            q += Currency::fromDouble(l.qtd);
    }
    return q;
}

// The discount must already be set, and TOTPRO_V comes first because the next two values read it.
// A subtotal of 200 with a discount of 10 gives TOTVEN_V 190 and PDESC_V 5. The delivery fee is
// not part of TOTVEN_V.
void VendaDoPdv::PreencherCabecalhoVenda(int cdcli, int empcli, int cdemp, int cdven, const QString &codusu,
                                        Currency pagoEmDinheiro)
{
    m_cab.CDCLI_V = cdcli;
    m_cab.EMPCLI = empcli;
    m_cab.STATUS_V = QStringLiteral("A");
    m_cab.TOTPRO_V = subtotal();
    m_cab.TOTVEN_V = m_cab.TOTPRO_V - m_cab.VDESC_V;
    // Without a subtotal there is no share to speak of: 0 %.
    m_cab.PDESC_V = m_cab.TOTPRO_V.isZero() ? Currency() : m_cab.VDESC_V / m_cab.TOTPRO_V * 100;
    m_cab.CDEMP_V = cdemp;
    m_cab.CDVEN_V = cdven;
    m_cab.CODUSU_V = codusu;
    m_cab.VLRPGDINH = pagoEmDinheiro;
}

std::optional<Currency> VendaDoPdv::ValorParaRecarga(Currency totalRecebido) const
{
    if (m_cab.VDESC_V <= Currency())
        return std::nullopt;
    return totalAPagar() - totalRecebido;
}

void VendaDoPdv::limpar()
{
    m_cab = CabecalhoDoPdv{};
    m_itens.DeleteAll();
    m_pagamentos.DeleteAll();
    m_produtos.clear();
    m_complementos.clear();
    m_multiplicador = MultiplicadorPadrao();
}

} // namespace vx::sales
