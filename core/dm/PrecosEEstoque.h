#pragma once

#include "core/procedures/Parameters.h"
#include "core/procedures/ProductMerge.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vx {

class Dialect;
class Session;

// One stock movement of one product through stpAjustaSaldoEst, in the
// caller's transaction: obs is cut to 100 characters and obsit to 255, each
// then trimmed; everything else goes as given.
void AjustaSaldoEstoque(Session &session, procedures::Parameters movimento,
                        const Clock &clock = SystemClock::instance());

// A finished product's figures as t_itens holds them.
struct PrecosDoProduto
{
    Currency custo;
    Currency valcmp;
    Currency preco;
    Currency precomin;
    Currency precoatac;
    Currency margem;     // mark-up of the sale price on cost, percent
    Currency margematac; // mark-up of the wholesale price on cost, percent
};

// The product's new figures when `quantidade` units of a raw material go
// into it and the raw material's cost and purchase value change: cost and
// purchase value move by the quantity times the change, the sale and
// wholesale prices are the new cost with their mark-ups (to cents, half away
// from zero), the minimum price keeps its discount below the sale price. A
// product whose old sale price is 0 keeps its minimum price.
PrecosDoProduto RecalcularPeloCustoDaMateriaPrima(const PrecosDoProduto &produto, Currency quantidade,
                                                  Currency compraAnterior, Currency custoAnterior,
                                                  Currency novaCompra, Currency novoCusto);

// AlterarPreçoDoProdAcab and its forwarder AlterarPrecoDoProdAcab are one
// name here (both overloads).
// Reprices, in the caller's transaction, every product made in house
// (ItProdSN "S") whose formula uses raw material `matPrima` of company
// `cdEmpMP`, by the rule above with the formula's quantities summed; the
// raw material itself and products whose quantities sum to 0 are left.
// Returns the number of products repriced.
int AlterarPrecoDoProdAcab(Session &session, qint64 matPrima, qint64 cdEmpMP, Currency compraAntMP,
                           Currency custoAntMP, Currency novoCompraMp, Currency novoCustoMP,
                           const Clock &clock = SystemClock::instance());

// The price change of a raw material (old value first in each pair).
struct TAltPrecos
{
    qint64 CDItem = 0;
    qint64 EmpItem = 0;
    double Compra = 0, NewCompra = 0;
    double Custo = 0, NewCusto = 0;
    double Preco = 0, NewPreco = 0;
    double PrecoMin = 0, NewPrecoMin = 0;
    double PrecoAtac = 0, NewPrecoAtac = 0;
};

// Scales, in the caller's transaction, the five price columns of every
// product whose formula uses the raw material by each pair's change
// (column × (1 ± |new − old| / old), to four decimals); a pair that did not
// change, or whose old value is 0, leaves its column. Only these columns and
// the change stamp are written. Returns the number of products changed.
int AlterarPrecoDoProdAcab(Session &session, const TAltPrecos &alteracao,
                           const Clock &clock = SystemClock::instance());

// One entry of a product's price history: who changed which product's
// prices, when, from what to what (old value first in each pair).
struct AlteracaoDePrecos
{
    qint64 cdemp = 0; // the company logged in
    qint64 cditem = 0, empitem = 0;
    Currency oldprc, newprc, oldprcmin, newprcmin, oldvalcmp, newvalcmp, oldprecoatac, newprecoatac, oldcusto,
        newcusto;
    QDateTime datalt;
    QString usuario;               // kept to its first 30 characters
    std::optional<qint64> cdibge;  // the city of the prices; none for none
};

// One entry of a product's price history (stp_AltPrcIt's inputs), in the
// caller's transaction.
void GravarAlteracaoDePrecos(Session &session, const procedures::Parameters &alteracao);
// The same for many products at once, in the given order: a few statements
// whatever their number (on PostgreSQL one per 500 entries, its columns as
// arrays; on SQLite multi-row inserts of one text for every full run).
void GravarAlteracoesDePrecos(Session &session, const QList<procedures::Parameters> &alteracoes);
void GravarAlteracoesDePrecos(Session &session, const QList<AlteracaoDePrecos> &alteracoes);

// The columns of the database's tables that hold a product's code, as the
// table definitions mark them.
QList<procedures::ProductCodeColumn> ColunasDoCodigoDoProduto(const Dialect &dialect);

// Merges product `oldcditem` into `newcditem` through stp_unificaitens, over
// every table of the database, in the caller's transaction: references and
// balances move to the new product, the old one is removed. Two equal codes,
// or a product that is not registered, are refused and change nothing.
void UnificarCodigoDeProdutos(Session &session, qint64 oldcditem, qint64 newcditem,
                              const Clock &clock = SystemClock::instance());

} // namespace vx
