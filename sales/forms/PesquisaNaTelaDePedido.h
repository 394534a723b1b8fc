#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/entry/PesquisaDeItensDoPedido.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx {
class Session;
}

namespace vx::sales {

class ParteDaEntrada;
class ParteDaGrade;

// The item search of the order screen: a description or manufacturer typed
// in the entry row, its first page of results in the grid, the refinements
// of the last description search and the next pages. A failed search is
// told as what it is, never as "not found".
class PesquisaNaTelaDePedido
{
public:
    struct Fontes
    {
        std::function<Session &()> conexao;                    // the screen's lookup connection
        std::function<pedidos::ContextoDaConsulta()> contexto; // the company, rights and customer of the lookup
        std::function<QStringList()> filtro;                   // the user's item filter lines
        std::function<bool()> ordenarPorSaldo;                 // "Ordenar por saldo": the free balance first
    };
    enum class Desfecho {
        Nada,          // nothing to search, or the search failed (and was told)
        NaoEncontrado, // the search found nothing
        Mostrados,     // the results are in the grid, the first one highlighted
    };

    PesquisaNaTelaDePedido(ParteDaEntrada &entrada, ParteDaGrade &grade, pedidos::ResultadosDaPesquisa &resultados,
                           Fontes fontes);

    // Enter on an empty field repeats the field's last search.
    Desfecho Pesquisar(pedidos::CampoDaPesquisa campo);
    // The last description search again with one more condition; what was
    // found is shown, also when nothing was.
    void Refinar(pedidos::RefinamentoDaPesquisa refinamento, const QString &texto);
    // Past the last result: the next page, its first row highlighted.
    void Mais();
    // An empty search field takes its last search text back, selected.
    void RetomarTexto(QLineEdit *campo);
    // The text of the field's last search, as it was typed.
    QString Anterior(const QLineEdit *campo) const;
    // A new order: the last order's description search is neither repeated
    // by Enter nor brought back by the arrow, nor refined; the
    // manufacturer's last search stays.
    void NovoPedido() { m_descricaoAnterior.clear(); }
    // The highlighted result while the grid shows them.
    const pedidos::ItemDaConsulta *Atual() const;

private:
    bool primeiraPagina(pedidos::PedidoDePesquisa pedido);
    QString &anterior(const QLineEdit *campo);

    ParteDaEntrada &m_entrada;
    ParteDaGrade &m_grade;
    pedidos::ResultadosDaPesquisa &m_resultados;
    Fontes m_fontes;
    QString m_descricaoAnterior, m_fabricanteAnterior;
};

} // namespace vx::sales
