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
    // for an item sold without stock, a service, or a quote), or a product on the order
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

    // The row an admitted item becomes, at one unit and its practised price
    // (the offered one on the chosen price table, the promotional one when
    // lower), its original prices kept.
    struct RegrasDaLinha
    {
        int empresaLogada = 0;
        bool verFabricante = false;        // the manufacturer shown
        bool daPesquisa = false;           // taken from the search results
        bool abaixoDaEmbalagem = false;    // AUTVENDABXQTEEMB "S"
        bool observacaoNaVenda = false;    // OBSITEMNAVENDA "S"
        // The chosen price table's factor on the offered price (1 where the
        // company offers the customer's last price).
        Decimal fatorDaTabela = Decimal::fromInt(1);
    };
    static ItemDoPedido linha(const ItemDaConsulta &q, const RegrasDaLinha &regras);

private:
    const PedidoEmDigitacao &m_pedido;
    bool m_permiteDuplicar;
    bool m_orcamento;
};

// The item details panel of the row being typed: its prices, stock and
// note; `alteracao` names a price change the register recorded (empty: the
// panel's note stays as it is).
struct PainelDoItem
{
    QString precomin, precoven, saldo, precopromo, custo, atacado, obs, alteracao;
    QString entrada; // "Qtde Entrada:", the purchase value of the last entry
    // The last goods receipt (date and quantity), the last price change,
    // the expected arrival (date and quantity: only while the last receipt
    // is older than a week before it), barcode, fiscal classification,
    // factory reference, details and unit weight; " - " where nothing is known.
    QString dataEntrada, saldoEntrada, ultAltPreco, prvChe, qtdChe, barras, clasfis, codDoFab, defat, peso;

    static PainelDoItem de(const ItemDoPedido &linha, const ItemDaConsulta &q);
};

} // namespace vx::sales::pedidos
