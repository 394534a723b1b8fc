#pragma once

// Shared by the procedures' implementations; not part of the interface.

#include "core/procedures/Parameters.h"
#include "core/procedures/SqlSupport.h"

#include <optional>

namespace vx::procedures {

// What the receivable rules take from a sale header.
struct SaleFacts
{
    bool found = false;
    Currency total;
    Currency fee;           // the delivery fee (VLR_ACRESC), kept beside the total and paid with it
    QDateTime emission;
    QString orderNumber;
    QVariant user;
};

// The instalments of a sale (stp_insTitPorVend) in two steps, so that a sale
// plan sends what they read with its own reads and their rows with its own
// writes: the payment type, the customer's due day, the company, the payment
// term and, unless the plan writes it, the sale are read in one batch; the
// title number and the rows go in the other.
class SaleReceivables
{
public:
    explicit SaleReceivables(const Parameters &in);

    const Arguments &arguments() const { return m_args; }
    // The sale as the caller is about to write it, instead of reading it.
    void useSale(const SaleFacts &sale);

    void addReads(sql::Batch &reads);
    // Figures the instalments from what the reads gave; refuses (with the
    // procedure's messages) what the procedure refuses, before anything is
    // written.
    void read(const sql::Batch &reads);
    // The title number and the rows; `nrven` is the value of column NRVEN
    // (the sale number, or the expression of the number the batch takes).
    void addWrites(const Dialect &dialect, sql::Batch &writes, const QVariant &nrven);
    // The same rows figured by PostgreSQL inside the writes, for a sale the
    // caller is about to write (useSale) and without addReads: the payment
    // type, the customer's due day, the company and the payment term are
    // read by the statement that writes the titles, which refuses, with
    // read()'s messages, what read() refuses.
    void addServerWrites(sql::Batch &writes, const QVariant &nrven);
    qint64 titleNumber(const sql::Batch &writes) const;

private:
    Arguments m_args;
    std::optional<SaleFacts> m_known;
    int m_typeRead = -1, m_dueDayRead = -1, m_companyRead = -1, m_saleRead = -1, m_termRead = -1;
    QList<QVariantList> m_rows;
    sql::BatchCounter m_title;
};

} // namespace vx::procedures
