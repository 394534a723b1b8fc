#pragma once

#include "core/db/Batch.h"
#include "core/util/VendrixForward.h"
#include "registers/customers/iItens.h"

#include <QString>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace vx::registers {

// How the text of a product search is compared.
enum class TipoDePesquisa {
    // The item code ("POR CÓDIGO"); text that is not a number finds nothing.
    PorCodigo,
    // The barcode ("POR CÓD. DE BARRAS"), after the scale-label rule
    // (RegraDeItemPesado).
    PorCodigoDeBarras,
    // The item code or the barcode, as typed (no scale-label rule): one scan
    // whatever the cashier keyed in.
    PorCodigoOuBarras,
    // The first of an ordered list of places (Alternativas) that holds the
    // product: the counter's scan, whose fallbacks run inside one statement.
    PorAlternativas,
};

// One place where a search may find its product.
enum class CampoDaAlternativa {
    Codigo,                      // the item code
    CodigoAntigo,                // the former code (oldcod above 0)
    CodigoDeBarras,              // the barcode
    CodigoDeBarrasForaDaBalanca, // the barcode of an item flagged as no scale label (NAOVEMBALANCA "S")
};

struct AlternativaDePesquisa
{
    CampoDaAlternativa campo = CampoDaAlternativa::Codigo;
    QVariant valor;
};

// One product search of the selling screens. The caller fills it from the
// main-form context; nothing in it becomes SQL text.
struct PesquisaDeItemVenda
{
    int ibgematriz = 0;   // IBGE city code of the head office
    int ibgeemplog = 0;   // IBGE city code of the logged company
    int cdtab = 1;        // price table whose rate is read (txTab)
    int cdven = 0;        // seller whose commission is read
    TipoDePesquisa TipoPesquisa = TipoDePesquisa::PorCodigo;
    QString Pesquisa;     // the code or barcode; blanks around it do not count
    int EmpresaSaldo = 0; // company whose stock is the local balance
    QString NomePc;       // station whose fiscal-printer codes apply (t_ecfCST)
    // Only items that may go negative (NEGATIVO "S") or have local stock.
    bool SomenteDisponiveis = false;
    // LERBARRASMOD2 of the logged company is "S".
    bool LerBarrasMod2 = false;
    // The moment whose promotions count; none: the server's clock.
    QDateTime agora;
    // PorAlternativas: tried in this order; among the items of one place the
    // highest code wins (the last one registered).
    QList<AlternativaDePesquisa> Alternativas;
    // Columns the caller reads after the product's own, written by the
    // calling code over the statement's aliases: i (t_itens), g (group),
    // cs (tax situation), cf (classification), sl (local balance).
    QStringList ColunasAdicionais;
};

// The scale-label rule: a trimmed text longer than 10 characters starting
// with "20" carries the product in characters 2 to 5 (LerBarrasMod2) or 2 to
// 7; anything else is returned trimmed and unchanged.
QString RegraDeItemPesado(const QString &Pesquisa, bool LerBarrasMod2);

// The product statement of a search with its bound values, for a caller that
// sends it together with other statements in one round trip
// (Session::runBatch). It yields at most one row: when several items match
// (one barcode on two items) the lowest item code wins. Prices and costs come
// from the item, or from the city price list (t_custocid) of `ibgeemplog`
// when that differs from `ibgematriz`; an item without a row there is not
// found.
BatchStatement ComandoDoItemVenda(const Dialect &dialect, const PesquisaDeItemVenda &pesquisa);
// The same, its text built once per shape of the search and kept by the
// session (the counter scans with a handful of shapes).
BatchStatement ComandoDoItemVenda(Session &session, const PesquisaDeItemVenda &pesquisa);

// The product of a result row of ComandoDoItemVenda (columns in the order of
// the statement); an empty row gives the empty product (cditem 0).
std::shared_ptr<iItens> ItemDaLinha(const QVariantList &linha);

// Runs the search in one statement. Not found: an object whose cditem is 0.
// Database failures raise DbError.
std::shared_ptr<iItens> PesquisarItemVenda(Session &session, const PesquisaDeItemVenda &pesquisa);

// The product with code `cditem`, local stock of `empresaLogada`.
std::shared_ptr<iItens> CarregarItemVenda(Session &session, int ibgematriz, int ibgeemplog, int cdtab, int cditem,
                                          int cdven, const QString &NomePc, int empresaLogada);

} // namespace vx::registers
