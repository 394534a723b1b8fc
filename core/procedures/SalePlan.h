#pragma once

#include "core/procedures/Parameters.h"
#include "core/procedures/SaleInputs.h"
#include "core/util/Clock.h"
#include "core/util/VendrixForward.h"

#include <QList>
#include <QPair>
#include <QVariant>

#include <functional>
#include <memory>

namespace vx::procedures {

namespace sql {
class Batch;
}

// A refusal of a sale's writing as the cashier reads it: its reason, then
// that nothing of the sale was stored, in the words every such refusal
// shares: "<reason>: nada foi gravado.", or "<reason> Nada foi gravado."
// after a reason that is a sentence of its own (it ends in a full stop).
QString saleRefusal(const QString &reason);
// Those words alone, for a part of the writing that words its own
// refusals (the stock a sale moves).
QString nothingOfTheSaleWritten();

// What writing a sale plan gave back, in the order the rows were added.
struct WrittenSale
{
    qint64 nrven = 0;           // the new sale's number; 0 for rows of a sale written before
    QList<qint64> items;        // registro of each item row (StpGravaItem's @MAXITSVEN)
    QList<qint64> requisitions; // registro of each requisition line
    qint64 nrtit = 0;           // title number of the receivables; 0 when none were planned
    qint64 rowCounter = 0;      // the number saleRowCounter() took for the sale row; 0 when none
};

// A sale planned in memory and written at once: its header (stpCabVenda),
// items (StpGravaItem), stock requisition lines with their movements and
// balances (Stp_insitsrqv) and receivables (stp_insTitPorVend), under the
// rules of those procedures called one after the other in the order the rows
// were added, in two round trips. The first reads what the rules need and
// locks the products; the second writes every row in a few multi-row
// statements. The sale number is taken in the second, just before the rows
// that carry it, so that terminals selling at once wait on the counter for
// the shortest time. A screen adds rows as the cashier enters them and writes
// the plan when the sale closes; nothing reaches the database before write().
// Inputs are converted to the procedures' declared types, and refused, as
// they are added.
class SalePlan
{
public:
    explicit SalePlan(const Clock &clock = SystemClock::instance());
    ~SalePlan();
    SalePlan(const SalePlan &) = delete;
    SalePlan &operator=(const SalePlan &) = delete;

    // A new sale, with stpCabVenda's inputs. The plan's items, requisition
    // lines and receivables then belong to it: their sale number (@nrven_iv,
    // @nrven_V, @nrven) is the one the header gets, whatever they say, and
    // the receivables are of the sale's company.
    SalePlan &header(const Parameters &in);
    // A sale item, with StpGravaItem's inputs; returns its place in
    // WrittenSale::items. `rowValues` are columns of the item's row that
    // the procedure does not take (a column it does take is given this
    // value instead), written with the row; every item of a plan names the
    // same columns there.
    using RowValues = QList<QPair<QString, QVariant>>;
    int item(const Parameters &in, const RowValues &rowValues = {});
    // The same with the inputs in their declared types.
    int item(SaleItemInputs in, const RowValues &rowValues = {});
    // The new sale's item rows carry the sale row's AUTOCOD_V.
    SalePlan &itemsCarrySaleRow();
    // Columns of the new sale's row that stpCabVenda does not take (its last
    // values), written with the row; a column it does take is given this
    // value instead. The rules still see the header's inputs. Once per plan.
    SalePlan &saleRowValues(const RowValues &values);
    // A column of the new sale's row that takes the next number of a counter
    // of its own (a day's tickets), taken right after the sale's number and
    // written with the row (one write of the row, not an insert and an
    // update); WrittenSale::rowCounter gives it back. Once per plan.
    SalePlan &saleRowCounter(const QString &column, const QString &counter);
    // A requisition line, with Stp_insitsrqv's inputs; returns its place in
    // WrittenSale::requisitions.
    int requisition(const Parameters &in);
    int requisition(RequisitionInputs in);
    // The receivables, with stp_insTitPorVend's inputs; once per plan.
    SalePlan &receivables(const Parameters &in);
    // Rows of other tables that belong to the sale (payments, delivery
    // address, the sale row's last values): `add` puts their statements in
    // the second round trip, after the sale's own rows, given the sale's
    // number as a cell value (an expression of that batch for a new sale).
    // Called once, in the order they were added; `written` reads back what
    // they wrote after the batch ran.
    using MoreRows = std::function<void(const Dialect &, sql::Batch &, const QVariant &nrven)>;
    using MoreRowsWritten = std::function<void(const sql::Batch &)>;
    SalePlan &alsoWrite(MoreRows add, MoreRowsWritten written = {});

    // Writes the plan in the caller's transaction (and refuses to run without
    // one). What a rule refuses (an unknown product, a payment term without
    // instalments, a sale that does not exist) is refused before anything is
    // written. A plan is written once.
    WrittenSale write(Session &session);
    // The same, ending `transaction` (the caller's, open on `session`) with
    // the writes: on PostgreSQL the COMMIT travels with them, so that a sale
    // takes two round trips from BEGIN to COMMIT. A failure undoes the
    // transaction and throws.
    WrittenSale write(Session &session, Transaction &transaction);

private:
    WrittenSale write(Session &session, Transaction *commit);
    void refuseOtherRowColumns(const RowValues &rowValues) const;
    int addItem(Arguments &&args, const QVariant &givenQuantity, const RowValues &rowValues);
    int addRequisition(const Arguments &args);

    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace vx::procedures
