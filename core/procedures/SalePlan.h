#pragma once

#include "core/procedures/Parameters.h"
#include "core/util/Clock.h"

#include <QList>

#include <memory>

namespace vx {
class Session;
class Transaction;
}

namespace vx::procedures {

// What writing a sale plan gave back, in the order the rows were added.
struct WrittenSale
{
    qint64 nrven = 0;           // the new sale's number; 0 for rows of a sale written before
    QList<qint64> items;        // registro of each item row (StpGravaItem's @MAXITSVEN)
    QList<qint64> requisitions; // registro of each requisition line
    qint64 nrtit = 0;           // title number of the receivables; 0 when none were planned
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
    // WrittenSale::items.
    int item(const Parameters &in);
    // A requisition line, with Stp_insitsrqv's inputs; returns its place in
    // WrittenSale::requisitions.
    int requisition(const Parameters &in);
    // The receivables, with stp_insTitPorVend's inputs; once per plan.
    SalePlan &receivables(const Parameters &in);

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

    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace vx::procedures
