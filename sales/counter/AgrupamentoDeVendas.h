#pragma once

#include "core/procedures/Parameters.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::sales {

// The customer whose open orders are grouped.
struct ClienteDoAgrupamento
{
    int cdcli = 0;
    int cdemp = 0;          // the customer's company
    QString nome;
    QString portador;       // PORTCLI
};

// The search of the grouping window; an empty box adds no condition.
struct FiltroDoAgrupamento
{
    int cdcli = 0;
    int cdemp = 0;
    std::optional<QDate> de, ate;
    int cdfpg = 0;
    QString cdobra;
    int pedido = 0;
    bool porRequisicao = false;   // `pedido` is the customer's requisition number
    int vendedor = 0;             // only this seller's orders (0: every seller's)
    // `cdcli` is the customer of the work sites: the orders of any of its
    // work sites, whoever their own customer is.
    bool porClienteDaObra = false;
};

struct PedidoAgrupavel
{
    int nrven = 0;
    int cdemp = 0;
    QDateTime emissao;
    QString vendedor;
    QString condicao;
    Currency total;
};

// A list line in fixed columns: the number right-aligned in 6, the date
// "dd/mm/yy", the seller (18 characters) in 22, the condition (15) in 18,
// the total right-aligned in 14 and the company right-aligned in 2.
QString LinhaDaCautela(const PedidoAgrupavel &pedido);
// The order number of a list line: its first 7 characters; 0 when none.
int PedidoDaLinha(const QString &linha);
// "( 101, 102, 105,  0)": the note's text of the grouped orders.
QString ListaDePedidos(const QList<int> &pedidos);

// A user who is not an administrator groups at most this many orders.
inline constexpr int MaximoDeCautelas = 30;

struct TotaisDoAgrupamento
{
    Currency itens, desconto, total, comven;
};

// Where ticked orders go: their own customers and their work sites, each
// with the work site's customer (0 when the site is not registered). An
// order without a work site counts as one with an empty code.
struct ObraDoAgrupamento
{
    QString cdobra;
    int cdcli = 0;
};
struct DestinoDosPedidos
{
    QList<std::pair<int, int>> clientes;   // (CDCLI_V, EMPCLI)
    QList<ObraDoAgrupamento> obras;
};

// One item of the ticked orders: its sale line's values as the new sale's
// item writer takes them, and what the items page shows.
struct ItemAgrupado
{
    procedures::Parameters linha;
    int registro = 0;   // the sale line's key (REGISTRO)
    int nrven = 0;
    int cditem = 0;
    QString descricao, und, marca;
    Currency qtde, precven, precpra;
};

// The reads of the grouping window ("Agrupar Pendências"), every value
// bound; the seller's password goes through the program's one password
// check and its attempt brake, never into a statement.
class AgrupamentoDeVendas
{
public:
    AgrupamentoDeVendas(Session &session, ControleDeTentativas *tentativas);

    std::optional<ClienteDoAgrupamento> Cliente(int cdcli);
    // True when the typed password is the seller's; a wrong one counts
    // against the seller's attempts (vx::Error while the brake holds).
    bool SenhaDoVendedor(int cdven, const QString &senha);
    // Open orders, newest number first.
    QList<PedidoAgrupavel> Pedidos(const FiltroDoAgrupamento &filtro);
    // Open orders of the customer that another seller took.
    int PedidosDeOutrosVendedores(int cdcli, int cdven);
    // The ticked orders of the customer: their totals, or in destination
    // mode their items at list price: the products' value (itens), the
    // discount of the lines and the net value (total), as the new sale
    // records them.
    TotaisDoAgrupamento Totais(const QList<int> &pedidos, int cdcli, int cdemp, bool destino);
    // Their active lines that are not raw materials.
    QList<ItemAgrupado> Itens(const QList<int> &pedidos, int cdcli, int cdemp);
    // An item edited on the items page written back to its sale line: the
    // description, the quantity and the price charged, while its order is
    // still open. vx::Error with the reason otherwise; nothing is written.
    void GravarItem(const ItemAgrupado &item);
    // The customers and work sites of the open orders among `pedidos`.
    DestinoDosPedidos Destino(const QList<int> &pedidos);

    // The lists of the windows, "000 - DESCRIÇÃO" ordered by description:
    // the restricted payment conditions, the salespeople, every payment
    // type; and the companies' codes.
    QStringList Condicoes();
    QStringList Vendedores();
    QStringList TiposDePagamento();
    QList<int> Empresas();

private:
    Session &m_session;
    ControleDeTentativas *m_tentativas;
};

// What the confirmation ("Confirmar nova venda") writes.
struct NovaVendaAgrupada
{
    int empresa = 0;              // the logged company
    int cdcli = 0, empcli = 0;    // the new sale's customer
    // The grouped orders' own customer (the destination mode's saved one);
    // the same as the new sale's otherwise.
    int cliDosPedidos = 0, empcliDosPedidos = 0;
    bool destino = false;         // items at their list price
    int cdfpg = 0, cdtpg = 0, cdven = 0;
    QString observacao;
    TotaisDoAgrupamento totais;
    QString codusu;               // the logged user
    QString usuarioDoStatus;      // the status bar's user
    QString hostname, ip;
    QString portador;             // the customer's bearer
    QList<int> pedidos;
    QList<ItemAgrupado> itens;
    QDateTime agora;
};

struct VendaAgrupada
{
    int nrven = 0;
    int titulos = 0;              // instalments of the new sale's title
};

// The new sale in one transaction: header, the grouping's note, items, the
// orders' payments copied, the orders cancelled and pointed at it, their
// open titles cancelled unless an active invoice stands on their sale, its
// titles when the type asks (one number from the title counter, the last
// instalment taking the remainder), the requisitions marked and the
// margins. A failure at any step raises vx::Error and nothing is written;
// a grouping whose items total 0 is refused before anything is written.
VendaAgrupada GravarVendaAgrupada(Session &session, const NovaVendaAgrupada &venda,
                                  const Clock &clock = SystemClock::instance());

// What the grouping's printout shows.
struct ImpressaoDoAgrupamento
{
    QString empresa;              // the status bar's company
    int nrven = 0;
    int cdcli = 0;
    QString nomeDoCliente;
    QString condicao;             // the condition entry
    QString listaDePedidos;
    QStringList linhasDosPedidos; // the ticked list lines
    QList<ItemAgrupado> itens;
    QString subtotal, desconto, total; // as the totals show them
};
// The text printer's lines (DC2, SI and SO as their control characters).
QStringList LinhasDaImpressaoDoAgrupamento(const ImpressaoDoAgrupamento &d);

} // namespace vx::sales
