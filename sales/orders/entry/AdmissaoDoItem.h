#pragma once

#include "sales/orders/entry/ConsultaDeItensDoPedido.h"
#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QString>

#include <optional>

namespace vx::sales::pedidos {

// Whether an item found by its code may become a row of the order: its
// stock, a product already on the order, and the complement typed after the
// description of an item that asks for one.
class AdmissaoDoItem
{
public:
    // `permiteDuplicar`: PermiteDuplicarItem "S"; `orcamento`: the order is a quote.
    AdmissaoDoItem(const PedidoEmDigitacao &pedido, bool permiteDuplicar, bool orcamento)
        : m_pedido(pedido), m_permiteDuplicar(permiteDuplicar), m_orcamento(orcamento)
    {
    }

    // The message refusing the item, empty when it may enter: no stock (but
    // for an item sold without stock, or a quote), or a product on the order
    // already (unless it asks for a complement, or the configuration allows
    // more), whatever the length of its code.
    QString recusa(const ItemDaConsulta &q) const;
    static bool pedeComplemento(const ItemDaConsulta &q) { return q.pedcomplSN.trimmed() == u"S"; }
    // The complement goes after the description, within its 60 letters.
    static int maximoDoComplemento(const QString &deitem);
    static QString complementoAceito(const QString &digitado, const QString &deitem);
    // The description with its complement already on the order: refused too.
    QString recusaDoComplemento(const QString &deitem, const QString &complemento) const;
    // The weight read from a scale code ("0,00": none).
    static std::optional<Decimal> pesoDoCodigo(const QString &qtde);

private:
    const PedidoEmDigitacao &m_pedido;
    bool m_permiteDuplicar;
    bool m_orcamento;
};

} // namespace vx::sales::pedidos
