#pragma once

#include "sales/counter/GravacaoDoPdv.h"
#include "sales/counter/PagamentoDoPdv.h"
#include "sales/counter/TabelaDePreco.h"
#include "sales/counter/VendaDoPdv.h"

#include "core/util/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {
class iItens;
struct PesquisaDeItemVenda;
}

namespace vx::sales {

// A product as the counter sells it: the line's data, its costing, its
// prices and stock.
struct ItemDoPdv
{
    ProdutoDaLinha produto;
    CusteioDoProduto custeio;
    Currency precoatac;
    Currency qtembitem;
    Currency saldoLocal;
    bool negativo = false;     // may go below zero
    QString locfotitem;        // picture path or address
    QString barcodeit;
    bool naovembalanca = false; // its barcode starts like a scale label but is none
    // Complements are picked when it is sold (abrircomp "S"): at most
    // `maxcomp` of the products of group `grupocomp`.
    bool abrircomp = false;
    int grupocomp = 0, maxcomp = 0;
    // The product for sale as the customers area's loader fills it (the
    // station's fiscal-printer code, the table's rate, the balances).
    std::shared_ptr<const registers::iItens> vendido;
};

// Where the counter sells: the city codes of the head office and of the
// logged company (another city sells by the city price list), the station
// whose fiscal-printer codes apply (the printer of "cfl.sys") and the price
// table whose rate the products get.
struct LocalDoPdv
{
    int ibgematriz = 0;
    int ibgeemplog = 0;
    QString NomePc;
};

// The counter's reads, each one round trip, each product row read once per
// opening of the counter (a code that matches nothing is remembered too).
// The resolution of a scan and the product's sale data are one statement:
// the fallbacks are ordered inside it and every branch is an index lookup.
class ConsultasDoPdv
{
public:
    ConsultasDoPdv(Session &session, int empresa, QDateTime agora, LocalDoPdv local = {});

    // A code typed: the product of that code, else the one whose former
    // code it is.
    std::optional<ItemDoPdv> PorCodigo(qint64 codigo);
    // A barcode: the product with that barcode (the highest code when
    // several share it).
    std::optional<ItemDoPdv> PorBarras(const QString &barras);
    // A scale label: a product flagged as not scale-labelled whose barcode
    // is the label, else the label's code digits as a code or former code,
    // else a product whose barcode is the label.
    std::optional<ItemDoPdv> PorEtiqueta(const QString &etiqueta, const QString &codigo);
    // The product of a code, from the cache.
    std::optional<ItemDoPdv> Item(int cditem);

    // The price table the products are sold with from now on: their price
    // and minimum price get its rate. The products read before are read
    // again under the new table.
    void definirTabelaDePreco(const TabelaDePreco &tabela);
    const TabelaDePreco &tabelaDePreco() const { return m_tabela; }

    // The salesperson of a code with the name; none when there is none.
    struct Vendedor
    {
        VendedorDoPdv regra;
        QString nome;
    };
    std::optional<Vendedor> ObterVendedor(int cdven);

    // The customer's credit: credits less debits, settled rows left out,
    // negative when the debits exceed the credits; 0 without credits.
    Currency SaldoDoCliente(int cdcli, int empcli);
    // Active payment types, ordered by description.
    QList<TipoDePagamento> TiposDePagamento();
    QList<FaixaDeMarkup> FaixasDeMarkup();
    // The user's open register in the company (the last one), 0 when none.
    int CaixaAberto(const QString &codusu);
    // Whether a sale with the terminal's id is in the database.
    bool VendaGravada(const QString &idTerminal);
    // The customer's name and document.
    struct Cliente
    {
        int cdcli = 0, cdemp = 0;
        QString nome, documento, tipo;
        bool atacado = false;
    };
    std::optional<Cliente> ObterCliente(int cdcli);
    // The customer's main and delivery address columns.
    EntregaDoCliente ObterEntregaDoCliente(int cdcli);

    // The raw materials of a product's formula for its description, and
    // those of a complement (every formula row of its product).
    QList<MateriaPrimaDoItem> MateriasPrimas(int cditem, const QString &deitem, int empitem);
    QList<MateriaPrimaDoItem> MateriasPrimasDoComplemento(int cdcmp);
    // The counter's: the complement's formula of that description.
    QList<MateriaPrimaDoItem> MateriasPrimasDoComplemento(int cdcmp, const QString &descricao);

private:
    std::optional<ItemDoPdv> lerProduto(registers::PesquisaDeItemVenda pesquisa);
    void lerMateriasPrimas(ItemDoPdv &item);
    QList<MateriaPrimaDoItem> lerFormula(const QString &condicao, const QVariantList &valores);

    Session &m_session;
    int m_empresa;
    QDateTime m_agora;
    LocalDoPdv m_local;
    QHash<int, std::optional<ItemDoPdv>> m_itens;
    QHash<int, std::optional<Vendedor>> m_vendedores;
    TabelaDePreco m_tabela;
};

} // namespace vx::sales
