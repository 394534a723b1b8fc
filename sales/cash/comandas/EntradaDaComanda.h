#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales {

// A complement picked for an entered row.
struct ComplementoDaEntrada
{
    int cdcmp = 0;       // the complement's product
    QString descricao;
};

// One row of the item entry, in memory until the launch writes it.
struct LinhaDaEntrada
{
    int Item = 0;          // entry number, given when the row is completed
    int cditem = 0;
    QString deitem;
    Currency qtde;
    Currency preco;
    int cdven = 0;
    QString deven;
    QString obsitem;
    Currency precomin, precoatac, saldo;
    bool negativo = false; // may be sold without stock
    int empitem = 0;
    QString MatPrima;      // "N" once completed; a row without it is still pending
    QList<ComplementoDaEntrada> complementos;
};

// The entry list of the tab screen: completed rows with their complements.
// Entry numbers only go up, so a removed row's number is never given again
// and complements always belong to one row.
class EntradaDaComanda
{
public:
    // Completes a pending row: its attendant must be set ("Não esqueça de
    // definir o atendente" otherwise, vx::Error, the row stays pending); a
    // quantity of 0 or less drops it (0 comes back). Returns the entry number.
    int Completar(LinhaDaEntrada linha);
    void AdicionarComplementos(int item, const QList<ComplementoDaEntrada> &complementos);
    // Removes a completed row with its complements.
    void Remover(int item);
    void Limpar();

    const QList<LinhaDaEntrada> &linhas() const { return m_linhas; }
    int quantidade() const { return int(m_linhas.size()); }

private:
    QList<LinhaDaEntrada> m_linhas;
    int m_proximo = 1;
};

// QuantidadeDisponivel: the quantity of a request against the row's balance;
// `mensagem` gets the stock message when the balance falls short.
Currency QuantidadeDisponivel(Currency pedida, Currency saldo, bool negativo, int cditem, const QString &deitem,
                              QString *mensagem);

// The user's three price rights.
struct DireitosDePreco
{
    bool alterarPrecos = false;       // "Pedido de Vendas - Alterar Preços"
    bool alterarParaCima = false;     // "Pedido de Vendas - Alterar Preços pra Cima"
    bool abaixoDoMinimo = false;      // "Pedido Vendas - Abaixo prço mínimo"

    bool precoEditavel() const { return alterarPrecos || alterarParaCima; }
};

// The price a typed price becomes: below the minimum without the right it
// is the minimum, or the list price when that is above the minimum and 0.
Currency PrecoAceito(Currency digitado, Currency precomin, Currency preco, const DireitosDePreco &direitos);

enum class TipoDePesquisa { Descricao, Codigo, Barras };
// A letter: by description; fewer than 7 characters: by code; else by barcode.
TipoDePesquisa TipoDaPesquisa(const QString &texto);

// One product of a search, with the promotion price already applied.
struct ProdutoPesquisado
{
    int cditem = 0;
    QString deitem;
    Currency preco, precomin, precoatac;
    Currency qtde;          // the stock the search shows
    bool negativo = false;
    int empitem = 0;
};

// The three product searches of the item entry; an empty list when nothing
// matches. A code that is no whole number finds nothing.
QList<ProdutoPesquisado> PesquisarProduto(Session &session, const QString &texto, int empresa, const QDateTime &agora);

} // namespace vx::sales
