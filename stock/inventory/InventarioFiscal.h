#pragma once

// The inventory a company declares for a date (the year's last day as a
// rule): computed from the stock movements or from the invoices, reviewed,
// saved under its date, completed with the branches' inventories. Rows of
// a company without a date are its working set: the last computation not
// yet saved. Every write here runs whole in one transaction, so a failure
// keeps the inventory that was there before.

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock::inventario {

struct LinhaDoInventario
{
    int cditem = 0;
    QString deitem, undven;
    Currency valcmp, saldoant, entradas, saidas, saldo, qtde;
    QDateTime data;
    QString st; // "A" computed, "S" imported from a SPED file
    int empitem = 0;
    QString barcodeit, clasfis, codcst;

    Currency total() const { return saldo * valcmp; }
};

struct TotaisDoInventario
{
    Currency antes, compra, venda, total;
    int itens = 0;
};
TotaisDoInventario Totalizar(const QList<LinhaDoInventario> &linhas);

enum class BaseDoCalculo { MovimentacaoDeEstoque, NotasFiscais };

bool ExisteInventarioSalvo(Session &s, int cdemp, const QDate &data);

// Replaces the company's working set by a new computation through the whole
// day `data` (and, with `sobrepor`, drops the inventory saved for that date
// first), then returns the rows with a positive balance, by description.
QList<LinhaDoInventario> CalcularInventario(Session &s, int cdemp, const QDate &data, BaseDoCalculo base,
                                            bool sobrepor, const Clock &relogio);

// The inventory saved for `data`, or the working set (its rows with a
// positive balance) when there is no date; by description.
QList<LinhaDoInventario> AbrirInventario(Session &s, int cdemp, const std::optional<QDate> &data);

// A product added by hand: its register in the logged company (or in the
// company 1 when the logged company has none), valued at its average net
// cost when it has one, else its cost; its balance is the inventory
// company's balance after its last movement up to the end of the date.
// Throws vx::Error when the product is not registered.
LinhaDoInventario ProdutoParaOInventario(Session &s, int cditem, int empresaLogada, int cdemp, const QDate &data,
                                         const Clock &relogio);

// Stores the rows as the company's inventory of `data`: the saved rows of
// that date are replaced when there are some, else the working set goes.
void SalvarInventario(Session &s, int cdemp, const QDate &data, const QList<LinhaDoInventario> &linhas);

// Adds into the company's inventory of `data` the inventories of that date
// of its branches (companies whose head office it is), in code order: the
// quantities of a product it holds are summed; a product it lacks is copied
// once, with the quantities of every branch that has it (none is lost). A
// company that saved nothing for the date is left as it is.
void SomarComDepositos(Session &s, int cdemp, const QDate &data);

} // namespace vx::stock::inventario
