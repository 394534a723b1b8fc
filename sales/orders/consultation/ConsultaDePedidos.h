#pragma once

#include "core/dm/ModeloPaginado.h"
#include "core/util/Currency.h"
#include "sales/orders/consultation/ClausulaDaConsulta.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::consulta {

// Where a page ends: the sort values of its last row, so the next page
// starts right after it however many rows come before.
struct ChaveDaPagina
{
    QVariant texto; // decli or deven for the orders by customer or salesperson
    qint64 nrven = 0;
    qint64 autocod = 0;
};

// The figures of a consultation, from one aggregate over the same clause as
// the list. Order totals and profit are added rounded to cents (half away
// from zero) row by row, as the grid's walk did; the down payments, items
// totals and discounts unrounded.
struct TotaisDaConsulta
{
    Currency abe, efe, canc, descagr, lr;
    Currency entradas;              // down payments of the open orders
    Currency subTotal, descontos;   // items totals and discounts of the counted orders
    qint64 pedidos = 0, naoCancelados = 0;
    qint64 avaliacoes[6] = {0, 0, 0, 0, 0, 0}; // by rating 0 (or none) to 5

    Currency EmAberto() const { return abe - entradas; }
    Currency Total() const;
    // "0,00" when no order counts.
    Currency TicketMedio() const;
    // The share of a rating in percent, "0" with no rows.
    double Percentual(int avaliacao) const;
};

// The general order consultation's list: its statement over the orders and
// their customer, salesperson, payment type and condition, in pages read by
// key (no per-row subqueries; the columns the screen fills later come back
// as constants), and its figures.
class ConsultaDePedidos
{
public:
    explicit ConsultaDePedidos(Session &session);

    // The named columns of a row, in order.
    static const QStringList &Colunas();
    static int Coluna(const QString &nome);

    // The list read a page at a time by key: the named columns in order
    // (sorted by customer or salesperson, the text key "vx_chave" after
    // them), each page completed with "QtdePagamentos" (the order's cash
    // entries, by number and company) and, for an order paid by one entry,
    // "cdtpg_cx" (its payment type); its totals are the figures' aggregate.
    static ConsultaPaginada Paginada(const Clausula &clausula, OrdemDaLista ordem, bool somarVendedorLoja = false);
    // The figures from the single row of Paginada's totals.
    static TotaisDaConsulta TotaisDe(const QVariantList &linha);

    // Up to `quantidade` rows after `depois` (from the first when empty).
    QList<QVariantList> Pagina(const Clausula &clausula, OrdemDaLista ordem, const std::optional<ChaveDaPagina> &depois,
                               int quantidade);
    static ChaveDaPagina ChaveDe(const QVariantList &linha, OrdemDaLista ordem);

    TotaisDaConsulta Totais(const Clausula &clausula, bool somarVendedorLoja);

    // The real profit of exactly the listed orders, from the billing view:
    // sold less returned, less operating cost, federal taxes, cost, ICMS
    // and PIS/COFINS, plus the ICMS credit, each term rounded to cents.
    Currency LucroReal(const Clausula &clausula);

private:
    Session &m_session;
};

} // namespace vx::sales::consulta
