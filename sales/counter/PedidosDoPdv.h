#pragma once

#include "sales/counter/VendaDoPdv.h"

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vx {
class Session;
}

namespace vx::sales {

// An open order of the sales desk as the counter's order lookup lists it.
struct PedidoDaConsulta
{
    qint64 autocod = 0;
    int nrven = 0;
    QString cliente;        // the order's identification name, else the customer's
    QString vendedor;
    QDateTime emissao;
    Currency totpro, vdesc, acrescimo, totven;
    QString tipo;           // payment type
    QString condicao;       // payment condition
    int cdemp = 0, cdven = 0, cdcli = 0, empcli = 0;
    bool troca = false;     // an exchange pre-sale (TROCREQ "S")
    QString suframa;
    QString ufCliente;
};

// One line of the highlighted order: a sale line, or for an exchange the
// goods that came back (their stock movements).
struct ItemDoPedido
{
    int cditem = 0;
    int empitem = 0;
    QString cest, ncm, descricao, und;
    Currency peso, qtde, preco, desconto, total;
    QString codcst, cfop;
    Currency aliquota;
    QString barras, st;
};

// The reads of the counter's order lookup, every value bound.
class ConsultaDePedidos
{
public:
    ConsultaDePedidos(Session &session, const Clock &clock = SystemClock::instance());

    // The open orders of the company issued in the last ten days, newest
    // number first; orders of the "cautela" condition left out when one is
    // given (> 0).
    QList<PedidoDaConsulta> EmAberto(int cdemp, int semCondicao = 0);
    // The open order of that number, of any date.
    std::optional<PedidoDaConsulta> PorNumero(int cdemp, int nrven);
    // The active lines of an order (only of active products when asked),
    // or the exchanged goods of an exchange; CFOP and rate by whether the
    // customer is in the company's state.
    QList<ItemDoPedido> Itens(const PedidoDaConsulta &pedido, const QString &ufEmpresa,
                              bool somenteProdutosAtivos = false);
    // The CFOP and ICMS rate of a tax situation inside or outside the state.
    std::pair<QString, Currency> CfopDoCst(const QString &codcst, bool dentroDoEstado);
    // The product's tax situation, NCM and CEST corrected from the items
    // grid, in one statement; the order's own lines are not touched.
    // Returns the rows changed.
    int CorrigirProduto(int cditem, int cdemp, const QString &codcst, const QString &clasfis, const QString &cest);

private:
    QList<PedidoDaConsulta> pedidos(const QString &condicao, const QVariantList &valores);
    Session &m_session;
    const Clock &m_clock;
};

// An answer of the lookup's input boxes read as a number; none for a text
// that is not one (the screen says so instead of failing the query).
std::optional<int> NumeroDaResposta(const QString &resposta);

// One line of an order to import.
struct LinhaDoPedido
{
    qint64 registro = 0;
    int cditem = 0;
    int cdemp = 0;          // CDEMP_IV: the line's stock company
    int empitem = 0;
    QString deitem, unditem, codcst;
    Currency qtde;
    Currency precpra;       // the price the order sells at
};

// An order read for the counter: its header as the sale's, its active
// lines that are not raw materials, and what was received for it before.
struct PedidoParaImportar
{
    CabecalhoDoPdv cabecalho;
    QList<LinhaDoPedido> linhas;
    Currency jaRecebido;
    QString cpfDoCliente;
    bool encontrado() const { return cabecalho.AUTOCOD_V > 0; }
};

// The order of row `autocod` with its lines of its own company (an order
// number that another company uses too is not mixed in).
PedidoParaImportar CarregarPedido(Session &session, qint64 autocod);

// The order into the sale: the header, then one sale line per order line
// (the product refreshed from `produto` when it is still registered, the
// price the order's cut to whole cents). Nothing is loaded for an order
// without lines. Returns the number of lines loaded.
int ImportarPedido(VendaDoPdv &venda, const PedidoParaImportar &pedido,
                   const std::function<std::optional<ProdutoDaLinha>(int cditem)> &produto, int cdven);

// One sale line per order (or quote) line, in their order: the product
// refreshed from `produto` when it is still registered, the line's own
// description, unit and tax situation where the product has none, the
// price cut to whole cents. Returns the number of lines added.
int AdicionarLinhasDoPedido(VendaDoPdv &venda, const QList<LinhaDoPedido> &linhas,
                            const std::function<std::optional<ProdutoDaLinha>(int cditem)> &produto, int cdven);

// The notices of an imported order after the last item's text: the
// customer's credit and what was received before, each only when above 0.
QString AvisosDoPedido(const QString &texto, Currency saldo, Currency jaRecebido);

} // namespace vx::sales
