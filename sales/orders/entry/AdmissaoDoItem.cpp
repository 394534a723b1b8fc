#include "sales/orders/entry/AdmissaoDoItem.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

namespace {
const QString JaNaLista = u"Este item ja encontra-se na lista."_s;
}

QString AdmissaoDoItem::recusa(const ItemDaConsulta &q) const
{
    if (q.negativoDoItem.trimmed() != u"S" && !(q.qtdeSol > Decimal()) && !m_orcamento)
        return u"Não existe saldo em estoque!"_s;
    if (!pedeComplemento(q) && !m_permiteDuplicar && m_pedido.contemItem(q.cditem))
        return JaNaLista;
    return {};
}

int AdmissaoDoItem::maximoDoComplemento(const QString &deitem)
{
    return std::max(0, 59 - int(deitem.trimmed().size()));
}

QString AdmissaoDoItem::complementoAceito(const QString &digitado, const QString &deitem)
{
    return digitado.toUpper().trimmed().left(maximoDoComplemento(deitem));
}

QString AdmissaoDoItem::recusaDoComplemento(const QString &deitem, const QString &complemento) const
{
    if (!m_permiteDuplicar && m_pedido.contemDescricao(deitem.trimmed() + u' ' + complemento))
        return JaNaLista;
    return {};
}

std::optional<Decimal> AdmissaoDoItem::pesoDoCodigo(const QString &qtde)
{
    if (qtde == u"0,00")
        return std::nullopt;
    const Decimal peso = LerNumeroDigitado(qtde).value_or(Decimal());
    if (!(peso > Decimal()))
        return std::nullopt;
    return peso;
}

} // namespace vx::sales::pedidos
