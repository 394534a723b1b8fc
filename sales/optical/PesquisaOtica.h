#pragma once

#include "sales/optical/PrecoDoCliente.h"

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::otica {

// What the typed text searches: the column compared and its LIKE pattern.
struct CondicaoDaPesquisa
{
    enum class Campo { Descricao, Marca, Fabricante, CodigoAntigo };
    Campo campo = Campo::Descricao;
    QString padrao;
};

// Two leading blanks search the brand anywhere, one the manufacturer code
// anywhere, "/" or "#" the old code exactly, anything else the beginning of
// the description.
CondicaoDaPesquisa InterpretarPesquisa(const QString &texto);

// One result of the search, with the customer's price worked out.
struct ItemDaPesquisa
{
    qint64 cditem = 0;
    qint64 empitem = 0;
    QString deitem, unditem, marca, codDoFab, codcst, obsitem, endest, negativo, pedcomplSN, promocao;
    qint64 cdgru = 0;
    Currency embalagem;                  // units per package
    PrecosDoItem precos;
    Currency precoDoCliente, precoMinimo;
    Currency precomin;                   // the item's own minimum price
    Currency percom, comlinha, perccomgru;
    Currency aliq;
    Currency saldoGeral, saldoLocal, reservado;
    qint64 locEst = 0;
    Currency valcmp, pesobr, custo, precoatac;
    QDate prvCheg;
    Currency qtdePrvChe;
    QDate dataUltEnt;                    // the last receipt
    QDate datalt;                        // the latest recorded price change, none when never changed
    // Free local stock: the local balance less what open orders hold.
    Currency disponivelLocal() const { return saldoLocal - reservado; }
};

enum class OrdemDaPesquisa { Descricao, Saldo };

struct PedidoDePesquisa
{
    QString texto;
    int empresa = 1;                      // the logged company: stock and open orders
    QString tabcli;                       // the customer's price column
    QDate hoje;
    OrdemDaPesquisa ordem = OrdemDaPesquisa::Descricao;
    bool complementos = false;            // item complements on: ordered by DEFAT
    int pagina = 0;                       // pages of `porPagina` rows, from 0
    int porPagina = 100;
};

// The active items that match, in one statement (the quantity held by open
// orders a grouped join), one page at a time; every typed value a parameter.
QList<ItemDaPesquisa> PesquisarItens(Session &s, const PedidoDePesquisa &p);

// The item by code or barcode (a text longer than 6 characters is a barcode
// only) among active items, whatever company it is reserved to; none when
// not found.
QList<ItemDaPesquisa> ItemPeloCodigo(Session &s, const QString &codigo, int empresa, const QString &tabcli,
                                     const QDate &hoje);

} // namespace vx::sales::otica
