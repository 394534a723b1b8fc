#pragma once

#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// A product sold with another (t_itagreg), as "ITENS SUGERIDOS PARA ESTA
// VENDA" lists it: its balance in the logged company and over all of
// them, and the quantity to suggest, which starts as 1 in the list after a
// typed row and as the balance over all companies in the others.
struct ItemAssociado
{
    int cditem = 0, empitem = 0;   // the product sold
    int cditagr = 0, empitagr = 0; // the one suggested with it
    QString deitem;
    Decimal preco, qtemb, saldo, sldatual, qtde;
    bool marcado = false;
    Decimal total() const { return preco * qtde; }
};

// Which price a list shows: the suggested product's cost (the list after a
// typed row, only products with a general balance above 0) or its table
// price (the lists for the suggested products, with no balance condition).
enum class ListaDeAssociados { PeloCusto, PelaTabela };

// The products associated with `cditem` of `empitem`, balances in `cdemp`
// (the logged company), by the suggested product's company. One statement.
QList<ItemAssociado> ItensAssociados(Session &session, int cdemp, int cditem, int empitem, ListaDeAssociados lista);

// The suggestion line of a marked product: code in 8 digits, a blank, its
// company in 3, a blank and the quantity as "0000,0000" ("-0000,0000"
// below 0).
QString LinhaDoItemAssociado(const ItemAssociado &item);

// The marks of the list: Space switches one and the running total follows.
class SelecaoDeAssociados
{
public:
    explicit SelecaoDeAssociados(QList<ItemAssociado> itens) : m_itens(std::move(itens)) {}
    const QList<ItemAssociado> &itens() const { return m_itens; }
    // Switches the row's mark; the total gains or loses price × quantity.
    void alternar(int linha);
    // A typed quantity changes the row, never its mark.
    void definirQuantidade(int linha, Decimal qtde);
    Decimal total() const { return m_total; }
    QStringList linhasMarcadas() const;

private:
    QList<ItemAssociado> m_itens;
    Decimal m_total;
};

} // namespace vx::sales::pedidos
