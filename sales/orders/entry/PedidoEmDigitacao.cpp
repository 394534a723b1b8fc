/*
 * Holds the order being typed in memory, along with the number parsing, formatting and conversion
 * its values need. Each row carries two numbers: `item` is its position, which links it to its raw
 * materials and shifts on removal, while `registro` comes from a counter and stays with the row.
 * Prices and quantities remain exact decimals until a total is turned into Currency.
 */
#include "sales/orders/entry/PedidoEmDigitacao.h"

#include "core/util/Exibicao.h"
#include "core/util/Numbers.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

std::optional<Decimal> LerNumeroDigitado(const QString &texto)
{
    QString t = texto.trimmed();
    // Points go before the comma becomes one, otherwise the decimal separator would be removed
    // too. "1.234,5" becomes 1234.5, while "12.50" reads as 1250. The steps below complete ",5" to
    // 0.5 and "12," to 12.
    t.remove(u'.');
    if (t.isEmpty() || t.count(u',') > 1)
        return std::nullopt;
    t.replace(u',', u'.');
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    if (t.endsWith(u'.'))
        t.chop(1);
    return Decimal::parse(t);
}

QString FormatarNumero(Decimal valor, int casas)
{
    const QString plano = valor.toString(casas);
    const bool negativo = plano.startsWith(u'-');
    QString inteiro = negativo ? plano.mid(1) : plano;
    QString fracao;
    if (const qsizetype p = inteiro.indexOf(u'.'); p >= 0) {
        fracao = inteiro.mid(p + 1);
        inteiro.truncate(p);
    }
    // Inserting from the right keeps the remaining positions valid: 1234567 gets points at 4 and
    // then at 1, giving 1.234.567.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    QString s = inteiro;
    if (!fracao.isEmpty())
        s += u',' + fracao;
    // A value that rounds to zero loses its sign, so -0.001 at two places shows "0,00".
    return negativo && valor.rounded(casas) != Decimal() ? u'-' + s : s;
}

QString FormatarQuantidade(Decimal valor)
{
    return SemZerosNoFim(FormatarNumero(valor, 2));
}

Decimal DeMoeda(Currency valor) { return Decimal::fromCurrency(valor); }

Currency ParaMoeda(Decimal valor) { return valor.toCurrency(); }

Decimal DecimalDoBanco(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return Decimal();
    if (valor.typeId() == QMetaType::Double)
        return Decimal::fromDouble(valor.toDouble());
    // Text that does not parse also gives zero, so callers cannot tell it from a null column.
    return Decimal::parse(valor.toString().trimmed()).value_or(Decimal());
}

QVariant MomentoParaOBanco(const QDateTime &momento) { return momento.toString(u"yyyy-MM-dd HH:mm:ss"_s); }

Currency ItemDoPedido::Total() const
{
    // The cut comes before the conversion because ParaMoeda rounds to four places: 3.333333 × 3 is
    // 9.999999 and gives 9.99, where converting first would reach 10.00.
    return ParaMoeda((precpra_iv * qtdeSol_iv).truncated(2));
}

// Each call overwrites the stored originals, so it belongs before any conversion or discount
// touches the prices.
void ItemDoPedido::GuardarPrecosOriginais()
{
    precmin_ivOriginal = precmin_iv;
    precpra_ivoriginal = precpra_iv;
    precven_ivoriginal = precven_iv;
    precopromooriginal = precopromo;
    custo_ivoriginal = custo_iv;
    precoatacoriginal = precoatac;
}

ItemDoPedido &PedidoEmDigitacao::novoItem()
{
    // After the second of three rows is removed, the next one gets `registro` 4 but `item` 3.
    m_registro = m_itens.isEmpty() ? 1 : m_registro + 1;
    ItemDoPedido novo;
    novo.registro = m_registro;
    novo.item = int(m_itens.size()) + 1;
    m_itens.append(novo);
    // The reference points into the list, so it must not be used after rows are added or removed.
    return m_itens.last();
}

void PedidoEmDigitacao::remover(int indice)
{
    if (indice < 0 || indice >= m_itens.size())
        return;
    const int item = m_itens.at(indice).item;
    // The removed row's raw materials go before the renumbering; otherwise those of the next row,
    // moved down to the same number, would mix with them.
    removerMateriasPrimas(item);
    m_itens.removeAt(indice);
    for (ItemDoPedido &i : m_itens)
        if (i.item > item)
            --i.item;
    for (MateriaPrimaDaLinha &m : m_materiasPrimas)
        if (m.item > item)
            --m.item;
}

QList<MateriaPrimaDaLinha> PedidoEmDigitacao::materiasPrimasDoItem(int item) const
{
    QList<MateriaPrimaDaLinha> r;
    for (const MateriaPrimaDaLinha &m : m_materiasPrimas)
        if (m.item == item)
            r << m;
    return r;
}

void PedidoEmDigitacao::removerMateriasPrimas(int item)
{
    m_materiasPrimas.removeIf([item](const MateriaPrimaDaLinha &m) { return m.item == item; });
}

int PedidoEmDigitacao::indiceDoRegistro(int registro) const
{
    for (int i = 0; i < m_itens.size(); ++i)
        if (m_itens.at(i).registro == registro)
            return i;
    return -1;
}

bool PedidoEmDigitacao::contemItem(int cditem) const
{
    for (const ItemDoPedido &i : m_itens)
        if (i.cditem_iv == cditem)
            return true;
    return false;
}

bool PedidoEmDigitacao::contemDescricao(const QString &descricao) const
{
    for (const ItemDoPedido &i : m_itens)
        if (i.deitem_iv.trimmed() == descricao.trimmed())
            return true;
    return false;
}

void PedidoEmDigitacao::limpar()
{
    m_cabecalho = CabecalhoDoPedido();
    m_itens.clear();
    m_materiasPrimas.clear();
    m_veiculo = TT_VEICULOS();
    m_referencias.clear();
    m_registro = 0;
}

} // namespace vx::sales::pedidos
