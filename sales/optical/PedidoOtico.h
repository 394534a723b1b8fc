#pragma once

#include "sales/optical/PesquisaOtica.h"

#include "core/util/Currency.h"

#include <QList>
#include <QString>

namespace vx::sales::otica {

// One item row of the order being typed.
struct LinhaOtica
{
    qint64 cdemp = 0;        // the store that supplies it
    qint64 cditem = 0;
    qint64 empitem = 0;
    QString deitem, marca, codDoFab, unditem, codcst, obs, endest;
    QString locEst;          // the stock row's number, as text
    QString status;          // the item's mark for selling without stock ("N": may not)
    QString entimed;         // "S": delivered at once
    QString prodProm;
    qint64 cdgru = 0;
    Currency embalagem;      // units per package
    Currency percom;         // item commission %
    Currency comgru, comlinha; // group and line commission %
    Currency precmin, precven, precpra, perdes;
    Currency quantidade;
    Currency pesobr;         // gross weight of one unit
    Currency valcmp;         // purchase value
    Currency saldoLocal, saldoGeral, precoatac;

    // Quantity and price each rounded to two decimals, then multiplied.
    Currency total() const;
};

// What the rules of adding an item need to know of the user and company.
struct RegrasDaInclusao
{
    int empresa = 1;                  // the logged company
    bool verFabricante = false;       // right "Pedido de Vendas - Ver fabricante"
    bool verTodosOsSaldos = false;    // right "Ver todos os saldos do Estoque na Tela de  Vendas"
    bool complementos = false;        // the company's items carry their complement in the note
};

// A store's share of a requisition between stores.
struct SolicitacaoDaLoja
{
    qint64 cdemp = 0;
    Currency saldo;       // the store's free stock
    Currency sol;         // what the user asked of it
    Currency precoatac;
};

// The order's amounts, as the bottom panel shows them.
struct TotaisOticos
{
    Currency totpro, vdesc, pdesc, acresc, entrada, total;
    Currency pesovol, comvenG, comvenL, comvenI;
};

// The order held in memory while it is typed: its rows and the amounts
// derived from them. Nothing reaches the database before it is recorded.
class PedidoOtico
{
public:
    const QList<LinhaOtica> &linhas() const { return m_linhas; }
    const TotaisOticos &totais() const { return m_totais; }
    bool vazio() const { return m_linhas.isEmpty(); }

    // The row an item becomes; an empty message when it was added, else the
    // refusal (already on the order, no stock).
    QString incluirPeloCodigo(const ItemDaPesquisa &item, const RegrasDaInclusao &r);
    // From the search: an item that takes a complement gets `complemento`
    // after its description, cut so that both fit 60 characters.
    QString incluirDaPesquisa(const ItemDaPesquisa &item, const RegrasDaInclusao &r, const QString &complemento = {});
    // Why an item may not be added, by its code or from the search (already
    // on the order, no stock); empty when it may. The requisition between
    // stores asks it before showing its dialog.
    QString recusaDaInclusao(const ItemDaPesquisa &item, const RegrasDaInclusao &r, bool daPesquisa,
                             const QString &complemento = {}) const;
    // From a multiple selection: items already on the order are skipped.
    void incluirVarios(const QList<ItemDaPesquisa> &itens, const RegrasDaInclusao &r);
    // One row per store of the requisition dialog; stores asked for nothing
    // add nothing. `daPesquisa` rows take the store's wholesale price, and
    // an item that takes a complement carries `complemento` in each row.
    void incluirRequisicao(const ItemDaPesquisa &item, const QList<SolicitacaoDaLoja> &lojas, const RegrasDaInclusao &r,
                           bool daPesquisa, const QString &complemento = {});
    // The description an item with complement would get.
    static QString DescricaoComComplemento(const QString &descricao, const QString &complemento);
    // "Máximo N letras" of the complement's input box.
    static int EspacoDoComplemento(const QString &descricao);

    // Quantity of a row; capped to the local stock for an item that may not
    // be sold beyond it, with the message returned. A zero quantity removes
    // the row.
    QString definirQuantidade(int linha, Currency quantidade);
    void definirPreco(int linha, Currency preco);
    // The package, the gross weight of one unit and the row's discount %,
    // typed in the grid.
    void definirEmbalagem(int linha, Currency embalagem);
    void definirPeso(int linha, Currency pesobr);
    void definirDescontoDaLinha(int linha, Currency perdes);
    void definirEntrega(int linha, const QString &entimed);
    void removerLinha(int linha);
    // "Voltar ao preço normal": every row back to the price it had when added.
    void voltarAoPrecoNormal();
    // The rows of a recorded order (importar_itens); totals are left as they were.
    void substituirLinhas(const QList<LinhaOtica> &linhas);
    void limpar();

    // The discount as a value: the percentage follows from it (3 decimals for
    // the value). The discount as a percentage: the value follows; refused
    // with "Desconto não autorizado!" above a positive `limite` for a
    // non-administrator (the percentage stays, as typed). The value sets the
    // discount of the current row (`linhaAtual`) only; the other rows keep theirs.
    void descontoPorValor(Currency valor, int linhaAtual);
    QString descontoPorPercentual(Currency percentual, Currency limite, bool administrador);
    // The refusal of the order's discount percentage above the limit (0 = no
    // limit) for a user who is no administrator; empty when it may be given.
    QString recusaDoDesconto(Currency limite, bool administrador) const;
    // A discount above the products' total would leave the order below zero;
    // empty when the discount fits in the products.
    QString recusaDoTotal() const;
    void definirAcrescimo(Currency valor);
    void definirEntrada(Currency valor);
    // Products, discount, total, weight and commissions from the rows.
    void recalcular();

private:
    LinhaOtica linhaDoItem(const ItemDaPesquisa &item, const RegrasDaInclusao &r) const;
    bool temCodigo(qint64 cditem) const;
    bool temDescricao(const QString &descricao) const;
    static bool semSaldo(const ItemDaPesquisa &item, const RegrasDaInclusao &r);

    QList<LinhaOtica> m_linhas;
    TotaisOticos m_totais;
};

// The message of a quantity above the stock of the store.
QString MensagemDeSaldo(Currency saldo);

} // namespace vx::sales::otica
