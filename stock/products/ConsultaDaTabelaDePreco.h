#pragma once

// The price table consultation without widgets: the products a price table
// lists, on the logged company's price source, and the table price of each;
// the table's dot-matrix printout. Nothing here writes.

#include "core/dm/PrecoDeTabela.h"
#include "core/util/Currency.h"
#include "stock/products/ProdutoDoCadastro.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// The table consultation prices its rows by the same rule as the counter.
using vx::PrecoDeTabela;

struct FiltroDaTabela
{
    int empresa = 1; // the logged company: products exclusive to another are left out
    CidadesDoCadastro cidades;
    std::optional<qint64> grupo, subgrupo;
    QString fabricante, descricao;
    bool mostrarSemSaldo = true;
    bool atacado = false; // the wholesale price as the base
    Currency taxa;
    bool acrescimo = true;
};

struct ProdutoDaTabela
{
    qint64 cditem = 0;
    QString deitem, undven, mrcitem, degru;
    Currency qtembitem, preco, precomin, precoatac, sldatual, precoTab;
    QVariant ultcmp;
};

// The listed products in description and manufacturer order, each with its
// table price.
QList<ProdutoDaTabela> ProdutosDaTabela(Session &session, const FiltroDaTabela &filtro);

struct CabecalhoDaTabela
{
    QString tabela;  // the chosen table's entry, empty for none
    QString empresa; // the main form's company text
    QString grupo;   // the chosen group's entry, empty for all
    QDate validade;
};
// Pages of 51 products, each with its heading, rule, validity and form feed.
QStringList TabelaMatricial(const QList<ProdutoDaTabela> &produtos, const CabecalhoDaTabela &cabecalho);

} // namespace vx::stock
