#pragma once

#include "sales/orders/entry/ConsultaDeItensDoPedido.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// Which field the search text came from, and the refinement of the last
// description search.
enum class CampoDaPesquisa { Descricao, Fabricante };
enum class RefinamentoDaPesquisa { Nenhum, Observacao, Fabricante };

struct PedidoDePesquisa
{
    CampoDaPesquisa campo = CampoDaPesquisa::Descricao;
    // The text the prefix rules read, as typed (leading blanks and "#"
    // kept): the field for a search, the last description search for a
    // refinement.
    QString regras;
    // The text the parameters are made of (the field as it stands).
    QString texto;
    RefinamentoDaPesquisa refinamento = RefinamentoDaPesquisa::Nenhum;
    QString textoDoRefinamento;
    // The user's item filter lines, read by the one filter grammar.
    QStringList filtro;
    bool ordenarPorSaldo = true;      // "Ordenar por saldo": the largest free balance first
    int tamanhoDaPagina = 50;
    int pagina = 0;                   // counted from 0
};

// The description and manufacturer searches of the order screen and their
// two refinements, a page at a time: active items passing the filter lines
// and the company condition, and the text condition the first characters
// choose — a word begins the description or the barcode; one leading blank
// finds it anywhere in the description, factory code or observation; two
// leading blanks anywhere in the manufacturer; "#" the old code or the
// factory code. In the description search a text without letters that does
// not begin with a blank is first looked up as a code, and the items of
// that item's description are listed. Every typed text and filter value is
// a bound parameter; a filter line outside the grammar is refused, and a
// database error raises vx::Error (it is never "not found"). The rows come
// with the columns of the item lookup, by free balance or by description
// (invoice description in that mode), the code breaking ties so that pages
// follow each other.
class PesquisaDeItensDoPedido
{
public:
    explicit PesquisaDeItensDoPedido(Session &conexao) : m_conexao(conexao) {}

    QList<ItemDaConsulta> Pagina(const PedidoDePesquisa &pedido, const ContextoDaConsulta &c);
    // The statement of a page, as it is run.
    BatchStatement Comando(const PedidoDePesquisa &pedido, const ContextoDaConsulta &c);

private:
    Session &m_conexao;
};

// The search under way on the order screen: its request, the pages read so
// far and whether the last one was short (nothing more to read).
class ResultadosDaPesquisa
{
public:
    // Starts the request over at its first page; the results are replaced.
    void Comecar(Session &conexao, const PedidoDePesquisa &pedido, const ContextoDaConsulta &c);
    // Reads the next page onto the results: the row of its first item; none
    // when the search had ended or the page came empty.
    std::optional<int> Mais(Session &conexao, const ContextoDaConsulta &c);

    const QList<ItemDaConsulta> &itens() const { return m_itens; }
    // The result of a row; none out of the list.
    const ItemDaConsulta *item(int linha) const;
    bool ultimo(int linha) const { return linha == int(m_itens.size()) - 1; }

private:
    PedidoDePesquisa m_pedido;
    QList<ItemDaConsulta> m_itens;
    bool m_fim = false;
};

} // namespace vx::sales::pedidos
