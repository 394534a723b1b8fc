#pragma once

#include "sales/orders/exchange/GravacaoDaTroca.h"

#include "core/util/Error.h"

#include <QStringList>

#include <optional>

namespace vx::sales::trocas {

// One item of the source order with what can still come back of it.
struct ItemDoPedidoDeOrigem
{
    qint64 registro = 0, cditem = 0, empitem = 1, cdemp = 0, cdgru = 0;
    QString deitem, unditem, marca, codcst;
    Currency vendida, restante, preco, perdes, precven, precmin;
    // The unit price net of the line's discount.
    Currency precoLiquido() const { return preco * (Currency::fromInt(1) - perdes / 100); }
};

// A row the exchange list refuses: the message, the entry field the typing
// goes back to, whether the entry fields are emptied first, and the price
// the price field then offers (a row of the list refused its price gets
// its limit back).
class RecusaDaLinha : public Error
{
public:
    enum class Campo { Tipo, Codigo, Quantidade, Preco, Pedido };
    RecusaDaLinha(const QString &mensagem, Campo campo, bool limpar = false,
                  std::optional<Currency> preco = std::nullopt)
        : Error(mensagem), m_campo(campo), m_limpar(limpar), m_preco(preco)
    {
    }
    Campo campo() const { return m_campo; }
    bool limpar() const { return m_limpar; }
    const std::optional<Currency> &preco() const { return m_preco; }

private:
    Campo m_campo;
    bool m_limpar;
    std::optional<Currency> m_preco;
};

// The exchange being put together on the exchange screen: the source
// order's items with their returnable quantities, the rows brought back
// ("E") and taken ("S"), every check of a row with its message, and the
// totals of both sides. Nothing is written here.
class ListaDaTroca
{
public:
    struct Regras
    {
        qint64 empresa = 0;             // the logged company
        bool trocaPorPedido = false;    // TROCPORPED "S": a source order is required
        bool abaixoDoMinimo = false;    // the right to sell below the minimum price
    };
    ListaDaTroca(Session &session, Regras regras);

    // The source order by number: not cancelled, of any company; its items
    // of the logged company with what remains to return (sold less the
    // rows returned, by product and product company, in the exchanges made
    // from it that are not cancelled). A blank number is refused when a
    // source order is required.
    void AbrirPedido(const QString &numero);
    qint64 pedido() const { return m_pedido; }
    qint64 clienteDoPedido() const { return m_cliente; }
    const QList<ItemDoPedidoDeOrigem> &itensDoPedido() const { return m_itens; }

    // The line of the source order picked from its list: the reference of
    // its product's price and price limit while that product is typed;
    // another product takes its own first line.
    void EscolherLinhaDoPedido(qint64 registro) { m_linhaEscolhida = registro; }

    // The price offered for a product: for a returned row of a source order
    // its net price there (0 when the order has no such product), else the
    // product's list price.
    Currency PrecoSugerido(const QString &tipo, qint64 cditem) const;

    // The balance of the product in the warehouse less its open
    // reservations there; whether it may go negative (services always may).
    struct Saldo
    {
        Currency disponivel;
        bool podeNegativo = false;
    };
    Saldo SaldoDisponivel(qint64 cditem, qint64 empitem, qint64 cdemp) const;

    // Adds the row, or replaces the quantity and price of the row of the
    // same product and type. Raises RecusaDaLinha with the screen's message
    // when a check refuses it; the list is then as before. What the posting
    // removed comes back, one message per row.
    QStringList Adicionar(const QString &tipo, qint64 cdemp, qint64 cditem, Currency qtde, Currency preco);
    void Remover(int linha);
    // A row's price or warehouse edited in the list: the warehouse must be
    // a company ("Empresa/Depósito inválido!!!"); the row is posted again
    // (a price below the minimum goes up to it without the right).
    void Alterar(int linha, Currency preco, qint64 cdemp);
    // The row's observation as typed (trimmed, in capitals): the first 60
    // characters in `obs`, the next 200 in `obs2`, so that none is lost.
    void Observar(int linha, const QString &texto);
    // Whether `cdemp` is a company or warehouse of the register.
    bool EmpresaValida(qint64 cdemp) const;
    // The warehouses a row may name, the logged company first: for a
    // returned row the other companies at the logged one's address (postal
    // code and number) that are not replicas and, with `mesmoLugar` (the
    // right to return to the warehouse it left) and a source order, the
    // warehouses of its items; for a taken row with `vercd` the distribution
    // centres (CD "S") that are not replicas, without it every company when
    // `listaAberta`, else none more.
    QList<qint64> Depositos(const QString &tipo, bool mesmoLugar, bool vercd, bool listaAberta) const;
    // Every item of the source order returned with its remaining quantity;
    // what the posting removed, one message per row.
    QStringList DevolverTodos();
    // Before concluding: each taken row above the available balance is cut
    // to it; one message per row cut.
    QStringList ConferirSaldos();

    const QList<LinhaDaTroca> &linhas() const { return m_linhas; }
    Lados lados() const { return LadosDaTroca(m_linhas); }

private:
    struct Produto
    {
        bool existe = false;
        qint64 empitem = 1, cdgru = 0;
        QString deitem, unditem, marca, codcst;
        Currency preco, precmin, custo, compra, percom;
    };
    Produto produto(qint64 cditem) const;
    const ItemDoPedidoDeOrigem *itemDoPedido(qint64 cditem) const;
    void postar(LinhaDaTroca &linha) const;
    QStringList depoisDePostar(const LinhaDaTroca &postada);

    Session &m_session;
    Regras m_regras;
    qint64 m_pedido = 0, m_cliente = 0, m_linhaEscolhida = 0;
    QList<ItemDoPedidoDeOrigem> m_itens;
    QList<LinhaDaTroca> m_linhas;
};

} // namespace vx::sales::trocas
