#pragma once

#include "core/procedures/Parameters.h"
#include "core/procedures/StockLedger.h"
#include "core/util/Clock.h"

#include <memory>

namespace vx {
class Session;
class Transaction;
class TT_ITPDC;
class TT_PDC;
}

// The single writer of t_itpdc, the item lines of a goods receipt, with the
// table's rules inside it: a confirmed line written adds its quantity to the
// attended quantity of the purchase order; a line deleted from a confirmed
// receipt with an invoice number, whose CFOP moves stock, takes the quantity
// out of stock again with a return movement and lowers the order's attended
// quantity.
namespace vx::procedures {

// A goods receipt planned in memory and written at once: its header
// (stp_InsertPDC), its item lines with their rule and the stock movements the
// receipt books, in two round trips: the header, with the products locked and
// their balances read, then the lines, the purchase order's attended
// quantities and the stock in one batch. The records are the caller's and
// must outlive the plan; they receive the keys the table gives them.
class ReceiptPlan
{
public:
    // With a header, the plan's lines belong to it: their NRREQ becomes the
    // receipt's number. Without one, they are lines of receipts written
    // before, as their NRREQ says.
    explicit ReceiptPlan(TT_PDC *header = nullptr);
    ~ReceiptPlan();
    ReceiptPlan(const ReceiptPlan &) = delete;
    ReceiptPlan &operator=(const ReceiptPlan &) = delete;

    void line(TT_ITPDC &line);
    // A line already stored (its REGISTRO), written again whole: what it
    // adds to the purchase order's attended quantity changes from what the
    // stored row added to what it adds now.
    void update(TT_ITPDC &line);
    // A movement booked with the receipt, under the stock ledger's rules.
    void stock(const StockMovement &movement);
    // Writes the plan in the caller's transaction; once.
    void write(Session &session);
    // The same, ending `transaction` (the caller's, open on `session`) with
    // the last writes: on PostgreSQL the COMMIT travels with them. A failure
    // undoes the transaction and throws.
    void write(Session &session, Transaction &transaction);

private:
    void write(Session &session, Transaction *commit);

    struct Data;
    std::unique_ptr<Data> d;
};

// Writes the line (its key comes back into the record) and returns the key.
int GravarItemDoRecebimento(Session &session, TT_ITPDC &line);

// Deletes line `registro`; refuses a line that does not exist.
void ExcluirItemDoRecebimento(Session &session, int registro, const Clock &clock = SystemClock::instance());

// Deletes entry note @nrreq of receiving company @cdemp (both texts holding
// numbers, refused otherwise): every line of the note through the rule of
// the lines above, so a confirmed note's stock goes back out, then its
// header, all in one savepoint of the caller's transaction. A note that does
// not exist is refused. Returns the lines deleted.
int stp_ExcluiNFDeEntrada(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());

} // namespace vx::procedures
